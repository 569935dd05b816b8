// The script editor window.
#include "scripteditor/Scriptedit.h"

#include <QCloseEvent>
#include <QFont>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "workspace/Editor.h"
#include "workspace/NewAsset.h"
#include "workspace/WindowGeometry.h"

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

  Datei = BuildFileMenu(e, this, menuBar()->addMenu(QStringLiteral("Datei")),
                        EditorWindow::Scriptedit);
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
  if (!e_.Ending) QuitProgram(e_);
}
