// The script editor window.
#include "scripteditor/Scriptedit.h"

#include <QCloseEvent>
#include <QFont>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gamedata/EditorState.h"
#include "gamedata/ScriptLibrary.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/WindowGeometry.h"

namespace {
constexpr int kMargin = 4;
constexpr int kListWidth = 165;
constexpr int kButtonHeight = 25;
}  // namespace

Scriptedit::Scriptedit(Editor& e) : QMainWindow(nullptr), e_(e) {
  setObjectName("Scriptedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  Client = new QWidget(this);
  Client->setObjectName("Client");
  setCentralWidget(Client);
  Client->installEventFilter(this);

  Datei = BuildFileMenu(menuBar()->addMenu(QStringLiteral("Datei")), EditorWindow::Scriptedit);
  Skript = menuBar()->addMenu(QStringLiteral("Skript"));
  Skript->setObjectName("SkriptMnu");
  testmnu = Skript->addAction(QStringLiteral("Testen"));
  testmnu->setObjectName("testmnu");

  const QSize client = DesignedClientSize(7275, 4785);
  const int clientH = client.height() - menuBar()->sizeHint().height();
  const int buttonW = (kListWidth - kMargin) / 2;

  Command1 = new QPushButton(QStringLiteral("Neu"), Client);
  Command1->setObjectName("Command1");
  Command1->setGeometry(kMargin, kMargin, buttonW, kButtonHeight);
  connect(Command1, &QPushButton::clicked, this,
          [this] { CreateNewAsset(e_, AssetKind::Script); });

  Command2 = new QPushButton(QStringLiteral("Lösch."), Client);
  Command2->setObjectName("Command2");
  Command2->setGeometry(kMargin + buttonW + kMargin, kMargin, buttonW, kButtonHeight);

  List1 = new QListWidget(Client);
  List1->setObjectName("List1");
  const int listTop = kMargin + kButtonHeight + kMargin;
  List1->setGeometry(kMargin, listTop, kListWidth, clientH - listTop - kMargin);

  Text1 = new QPlainTextEdit(Client);
  Text1->setObjectName("Text1");
  QFont mono(QStringLiteral("Fixedsys"), 9);
  mono.setStyleHint(QFont::TypeWriter);
  mono.setFixedPitch(true);
  Text1->setFont(mono);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setGeometry(kMargin + kListWidth + kMargin, kMargin, 100, 100);

  setMinimumWidth(Text1->x() + 10);
  resize(client);
  LayoutText();
  e.scriptedit = this;
}

Scriptedit::~Scriptedit() {
  if (e_.scriptedit == this) e_.scriptedit = nullptr;
}

void Scriptedit::LayoutText() {
  if (!Text1) return;
  if (width() < Text1->x() + 10) resize(Text1->x() + 10, height());
  const int h = Client->height() - 2 * kMargin;
  const int w = Client->width() - kMargin - Text1->x();
  Text1->resize(std::max(0, w), std::max(0, h));
}

bool Scriptedit::eventFilter(QObject* o, QEvent* ev) {
  if (o == Client && ev->type() == QEvent::Resize) LayoutText();
  return QMainWindow::eventFilter(o, ev);
}

void Scriptedit::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) CloseRequested();
}

void Scriptedit::Refresh(bool keepLists) {
  Game& g = e_.game;
  if (!keepLists) {
    // The library is read again from the script files, in the order of the file list.
    RebuildScriptsFromList(g);
    List1->clear();
    List1->setCurrentRow(-1);
    for (int i = 1; i <= g.ScriptCount(); ++i) {
      List1->addItem(ToQString(g.Scripts[i].Name));
      if (i == g.SelIndex) {
        // The window's choice handler runs as for a click; a refresh it makes ends with the
        // guard off, which this one keeps on.
        RefreshingGuard keep(g);
        List1->setCurrentRow(i - 1);
      }
    }
  }
  if (g.SelIndex < 1 || !g.Scripts.Valid(g.SelIndex))
    Text1->setPlainText({});
  else
    Text1->setPlainText(ToQString(g.Scripts[g.SelIndex].Text));
}
