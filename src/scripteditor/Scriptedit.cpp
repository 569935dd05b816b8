// The script editor window.
#include "scripteditor/Scriptedit.h"

#include <QCloseEvent>
#include <QFont>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>

#include "gamedata/EditorState.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"
#include "gamedata/Text.h"
#include "script/Game.h"
#include "script/TestRun.h"
#include "scripteditor/Dbug.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/SavePrompt.h"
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
  connect(testmnu, &QAction::triggered, this, [this] { testmnu_Click(); });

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
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  List1 = new QListWidget(Client);
  List1->setObjectName("List1");
  const int listTop = kMargin + kButtonHeight + kMargin;
  List1->setGeometry(kMargin, listTop, kListWidth, clientH - listTop - kMargin);
  // Setting the line from code chooses it too: the refresh selects SelIndex this way.
  connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });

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
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });

  setMinimumWidth(Text1->x() + 10);
  resize(client);
  LayoutText();
  e.scriptedit = this;
}

Scriptedit::~Scriptedit() {
  // The run state outlives the window; its sink must not point into a closed one.
  if (dbug_) e_.game.AddItem = nullptr;
  if (e_.scriptedit == this) e_.scriptedit = nullptr;
}

void Scriptedit::LayoutText() {
  if (!Text1) return;
  if (width() < Text1->x() + 10) resize(Text1->x() + 10, height());
  const int h = Client->height() - 2 * kMargin;
  const int w = Client->width() - kMargin - Text1->x();
  Text1->resize(std::max(0, w), std::max(0, h));
}

void Scriptedit::List1_Click() {
  Game& g = e_.game;
  const int row = List1->currentRow();
  // The refresh empties the list before it fills it again: that is no choice of the user.
  if (g.Refreshing && row < 0) return;
  if (row < 0) {
    g.SelIndex = 0;
  } else {
    // A selection made by the refresh comes right after the library was read from the files,
    // so there is nothing unsaved to ask about.
    if (!g.Refreshing && !AskSaveChanges(e_, false)) {
      // The edits could not be saved: they stay, and so does the script they belong to.
      const QSignalBlocker quiet(List1);
      List1->setCurrentRow(g.SelIndex - 1);
      return;
    }
    const std::string line = ToBytes(List1->item(row)->text());
    int found = 0;
    for (int i = 1; i <= g.ScriptCount(); ++i)
      if (EqualsNoCase(g.Scripts[i].Name, line)) found = i;  // the last one wins
    if (found > 0) {
      g.SelIndex = static_cast<Integer>(found);
      List1->setToolTip(ToQString(LowerCase(line)));
    }
  }
  g.Modified = false;
  // A choice made by the refresh is shown by that refresh, which goes on to fill Text1.
  if (!g.Refreshing) e_.refreshPanels(true);
}

std::string Scriptedit::TextOfBox() const {
  const QString raw = Text1->document()->toRawText();
  std::string out;
  out.reserve(static_cast<size_t>(raw.size()) + 64);
  qsizetype start = 0;
  // The box keeps its lines apart with paragraph separators; a script file uses CR LF.
  for (qsizetype i = 0; i <= raw.size(); ++i) {
    const bool end = i == raw.size();
    if (!end && raw[i] != QChar(0x2029) && raw[i] != QChar(0x2028)) continue;
    out += ToBytes(raw.mid(start, i - start));
    if (!end) out += "\r\n";
    start = i + 1;
  }
  return out;
}

void Scriptedit::Text1_Change() {
  Game& g = e_.game;
  if (g.Refreshing) return;
  if (g.SelIndex > 0 && g.Scripts.Valid(g.SelIndex)) g.Scripts[g.SelIndex].Text = TextOfBox();
  g.Modified = true;
}

void Scriptedit::Command2_Click() {
  Game& g = e_.game;
  if (g.SelIndex == 0 || !g.Scripts.Valid(g.SelIndex)) {
    g.Modified = false;
    return;
  }
  const std::string name = g.Scripts[g.SelIndex].Name;
  if (!e_.dialogs.AskYesNo(QStringLiteral("Wollen sie den Skript ") + ToQString(name) +
                               QStringLiteral(" wirklich löschen?"),
                           QStringLiteral("Löschen?"), Dialogs::Icon::Question))
    return;
  DeleteScriptFile(g, g.SelIndex);
  // A file that is gone already counts as deleted; one that is still there must not vanish
  // from the lists as if it were.
  if (AssetFileExists(g.GameRoot, name)) {
    e_.dialogs.Message(QStringLiteral("Fehler beim löschen des Skripts!"),
                       QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
    return;
  }
  g.SelIndex = 0;
  ClearFileLists(g);
  FillFileLists(g, ".");
  e_.refreshPanels(false);
  g.Modified = false;
}

Dbug& Scriptedit::DebugWindow() {
  if (!dbug_) {
    dbug_ = std::make_unique<Dbug>();
    Dbug* d = dbug_.get();
    e_.game.AddItem = [d](const std::string& line) { d->AddItem(ToQString(line)); };
  }
  return *dbug_;
}

void Scriptedit::testmnu_Click() {
  Dbug& d = DebugWindow();
  // What runs is what a save would write: the selected script's text, kept in step with the
  // box; with no script selected, the box itself.
  Game& g = e_.game;
  const std::string text =
      g.SelIndex > 0 && g.Scripts.Valid(g.SelIndex) ? g.Scripts[g.SelIndex].Text : TextOfBox();
  TestRunScript(g, text, [&d] { d.ShowCleared(); });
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
