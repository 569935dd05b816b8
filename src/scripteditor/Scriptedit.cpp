// The script editor window.
#include "scripteditor/Scriptedit.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QDockWidget>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>

#include "session/EditorState.h"
#include "gamedata/GameFolder.h"
#include "gamedata/ScriptLibrary.h"
#include "gamedata/Text.h"
#include "script/Debugger.h"
#include "script/Game.h"
#include "script/ScriptText.h"
#include "script/TestRun.h"
#include "script/WorldWatch.h"
#include "scripteditor/Dbug.h"
#include "scripteditor/ScriptTextEdit.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/GameMenu.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/SavePrompt.h"
#include "session/WindowGeometry.h"

// The player of a step-through run: what waits for him is asked through the dialog seam.
class DialogPlayer : public DebugPlayer {
 public:
  explicit DialogPlayer(Dialogs& d) : d_(d) {}
  // Called before the player is asked, so that he sees which line waits for him.
  std::function<void()> BeforeAsking = [] {};
  void Message(const std::string& text) override {
    BeforeAsking();
    d_.Message(ToQString(text), QStringLiteral("Nachricht"), Dialogs::Icon::Information);
  }
  std::string TextInput(const std::string& title, const std::string& defaultText) override {
    BeforeAsking();
    const std::optional<QString> a =
        d_.Input(ToQString(title), QStringLiteral("Eingabe"), ToQString(defaultText));
    return a ? ToBytes(*a) : std::string();
  }
  int Choose(const std::string& title, const std::vector<std::string>& entries,
             bool escAllowed) override {
    BeforeAsking();
    QStringList items;
    for (const std::string& e : entries) items << ToQString(e);
    const std::optional<int> a =
        d_.Choose(QStringLiteral("Auswahl"), ToQString(title), items, escAllowed);
    return a ? *a : -1;
  }

 private:
  Dialogs& d_;
};

namespace {
constexpr int kMargin = 4;
constexpr int kListWidth = 165;
constexpr int kButtonHeight = 25;
}  // namespace

Scriptedit::Scriptedit(Editor& e) : QMainWindow(nullptr), e_(e) {
  setObjectName("Scriptedit");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  client = new QWidget(this);
  client->setObjectName("Client");
  setCentralWidget(client);
  client->installEventFilter(this);

  fileMenu = BuildFileMenu(menuBar()->addMenu(QStringLiteral("Datei")), EditorWindow::Scriptedit);
  scriptMenu = menuBar()->addMenu(QStringLiteral("Skript"));
  scriptMenu->setObjectName("SkriptMnu");
  testEntry = scriptMenu->addAction(QStringLiteral("Testen"));
  testEntry->setObjectName("testmnu");
  connect(testEntry, &QAction::triggered, this, [this] { OnTestChosen(); });
  auto addDebugAction = [this](const char* name, const QString& text, const QKeySequence& key,
                               void (Scriptedit::*handler)()) {
    QAction* a = scriptMenu->addAction(text);
    a->setObjectName(name);
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  runEntry = addDebugAction("runmnu", QStringLiteral("Ausführen"), QKeySequence(Qt::Key_F5),
                          &Scriptedit::OnRunChosen);
  stepEntry = addDebugAction("stepmnu", QStringLiteral("Einzelschritt"),
                           QKeySequence(Qt::Key_F10), &Scriptedit::OnStepChosen);
  breakpointEntry = addDebugAction("breakmnu", QStringLiteral("Haltepunkt setzen/entfernen"),
                            QKeySequence(Qt::Key_F9), &Scriptedit::OnBreakpointChosen);
  stopEntry = addDebugAction("stopmnu", QStringLiteral("Anhalten"),
                           QKeySequence(Qt::SHIFT | Qt::Key_F5), &Scriptedit::OnStopChosen);
  stopEntry->setEnabled(false);
  gameMenu = BuildGameMenu(e, menuBar(), this);

  const QSize clientSize = DesignedClientSize(7275, 4785);
  const int clientH = clientSize.height() - menuBar()->sizeHint().height();
  const int buttonW = (kListWidth - kMargin) / 2;

  newButton = new QPushButton(QStringLiteral("Neu"), client);
  newButton->setObjectName("Command1");
  newButton->setGeometry(kMargin, kMargin, buttonW, kButtonHeight);
  connect(newButton, &QPushButton::clicked, this,
          [this] { CreateNewAsset(e_, AssetKind::Script); });

  deleteButton = new QPushButton(QStringLiteral("Lösch."), client);
  deleteButton->setObjectName("Command2");
  deleteButton->setGeometry(kMargin + buttonW + kMargin, kMargin, buttonW, kButtonHeight);
  connect(deleteButton, &QPushButton::clicked, this, [this] { OnDeleteClicked(); });

  scriptList = new QListWidget(client);
  scriptList->setObjectName("List1");
  const int listTop = kMargin + kButtonHeight + kMargin;
  scriptList->setGeometry(kMargin, listTop, kListWidth, clientH - listTop - kMargin);
  // Setting the line from code chooses it too: the refresh selects SelIndex this way.
  connect(scriptList, &QListWidget::currentRowChanged, this, [this] { OnScriptChosen(); });

  scriptText = new ScriptTextEdit(client);
  scriptText->setObjectName("Text1");
  QFont mono(QStringLiteral("Fixedsys"), 9);
  mono.setStyleHint(QFont::TypeWriter);
  mono.setFixedPitch(true);
  scriptText->setFont(mono);
  scriptText->setLineWrapMode(QPlainTextEdit::NoWrap);
  scriptText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scriptText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scriptText->setGeometry(kMargin + kListWidth + kMargin, kMargin, 100, 100);
  connect(scriptText, &QPlainTextEdit::textChanged, this, [this] { OnTextEdited(); });
  scriptText->GutterClicked = [this](int line) { ToggleBreakpoint(line); };

  stateDock = new QDockWidget(QStringLiteral("Zustand"), this);
  stateDock->setObjectName("Zustand");
  stateDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  stateList = new QTreeWidget(stateDock);
  stateList->setObjectName("ZustandList");
  stateList->setColumnCount(2);
  stateList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
  // Values as long as a closing line or a script name stay whole; the pane scrolls sideways.
  stateList->header()->setStretchLastSection(false);
  stateList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  stateList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  stateDock->setWidget(stateList);
  addDockWidget(Qt::RightDockWidgetArea, stateDock);
  stateDock->hide();

  setMinimumWidth(scriptText->x() + 10);
  resize(clientSize);
  LayoutText();
  link_ = new ModeWindowLink(e, EditorWindow::Scriptedit, *this, this);
}

Scriptedit::~Scriptedit() {
  delete link_;  // the session's notices stop before any part of the window goes
  debugger_.reset();
  // The run state outlives the window; its sink must not point into a closed one.
  if (dbug_) e_.game.AddItem = nullptr;
}

void Scriptedit::LayoutText() {
  if (!scriptText) return;
  if (width() < scriptText->x() + 10) resize(scriptText->x() + 10, height());
  const int h = client->height() - 2 * kMargin;
  const int w = client->width() - kMargin - scriptText->x();
  scriptText->resize(std::max(0, w), std::max(0, h));
}

void Scriptedit::OnScriptChosen() {
  Game& g = e_.game;
  const int row = scriptList->currentRow();
  // The refresh empties the list before it fills it again: that is no choice of the user.
  if (e_.Refreshing && row < 0) return;
  if (row < 0) {
    e_.SelIndex = 0;
  } else {
    // A selection made by the refresh comes right after the library was read from the files,
    // so there is nothing unsaved to ask about.
    if (!e_.Refreshing && !AskSaveChanges(e_, false)) {
      // The edits could not be saved: they stay, and so does the script they belong to.
      const QSignalBlocker quiet(scriptList);
      scriptList->setCurrentRow(e_.SelIndex - 1);
      return;
    }
    // The run stands in the text that is about to go: its marks would fall on the other one.
    if (!e_.Refreshing && debugger_) OnStopChosen();
    const std::string line = ToBytes(scriptList->item(row)->text());
    int found = 0;
    for (int i = 1; i <= g.ScriptCount(); ++i)
      if (EqualsNoCase(g.Scripts[i].Name, line)) found = i;  // the last one wins
    if (found > 0) {
      e_.SelIndex = static_cast<Integer>(found);
      scriptList->setToolTip(ToQString(LowerCase(line)));
    }
  }
  e_.Modified = false;
  // A choice made by the refresh is shown by that refresh, which goes on to fill scriptText.
  if (!e_.Refreshing) e_.refreshPanels(true);
}

std::string Scriptedit::TextOfBox() const {
  const QString raw = scriptText->document()->toRawText();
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

void Scriptedit::OnTextEdited() {
  Game& g = e_.game;
  if (e_.Refreshing) return;
  if (e_.SelIndex > 0 && g.Scripts.Valid(e_.SelIndex)) g.Scripts[e_.SelIndex].Text = TextOfBox();
  e_.Modified = true;
}

void Scriptedit::OnDeleteClicked() {
  Game& g = e_.game;
  if (e_.SelIndex == 0 || !g.Scripts.Valid(e_.SelIndex)) {
    e_.Modified = false;
    return;
  }
  const std::string name = g.Scripts[e_.SelIndex].Name;
  if (!e_.dialogs.AskYesNo(QStringLiteral("Wollen sie den Skript ") + ToQString(name) +
                               QStringLiteral(" wirklich löschen?"),
                           QStringLiteral("Löschen?"), Dialogs::Icon::Question))
    return;
  DeleteScriptFile(g, e_.SelIndex);
  // A file that is gone already counts as deleted; one that is still there must not vanish
  // from the lists as if it were.
  if (AssetFileExists(g.GameRoot, name)) {
    e_.dialogs.Message(QStringLiteral("Fehler beim löschen des Skripts!"),
                       QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
    return;
  }
  e_.SelIndex = 0;
  ClearFileLists(g);
  FillFileLists(g, ".");
  e_.refreshPanels(false);
  e_.Modified = false;
}

Dbug& Scriptedit::DebugWindow() {
  if (!dbug_) {
    dbug_ = std::make_unique<Dbug>();
    Dbug* d = dbug_.get();
    e_.game.AddItem = [d](const std::string& line) { d->AddItem(ToQString(line)); };
    connect(d->lineList, &QListWidget::itemDoubleClicked, this,
            [this, d](QListWidgetItem* item) { DebugLineActivated(d->lineList->row(item)); });
  }
  return *dbug_;
}

void Scriptedit::OnTestChosen() {
  Dbug& d = DebugWindow();
  // What runs is what a save would write: the selected script's text, kept in step with the
  // box; with no script selected, the box itself.
  Game& g = e_.game;
  const std::string text =
      e_.SelIndex > 0 && g.Scripts.Valid(e_.SelIndex) ? g.Scripts[e_.SelIndex].Text : TextOfBox();
  TestRunScript(g, text, [&d] { d.ShowCleared(); }, &sources_);
  // Each line names the script line it came from; the texts stay the sentences.
  for (int row = 0; row < d.lineList->count() && row < static_cast<int>(sources_.size()); ++row) {
    const SentenceSource& src = sources_[static_cast<size_t>(row)];
    if (src.Line > 0) d.lineList->item(row)->setToolTip(QStringLiteral("Zeile %1").arg(src.Line));
  }
}

void Scriptedit::DebugLineActivated(int row) {
  if (row < 0 || row >= static_cast<int>(sources_.size()) || debugger_) return;
  const SentenceSource src = sources_[static_cast<size_t>(row)];
  Game& g = e_.game;
  if (!src.Called.empty()) {
    // The sentence of a RUNSCRIPT: the called script, chosen as a click on its name would,
    // with its first line selected.
    for (int i = g.ScriptCount(); i >= 1; --i) {
      if (!EqualsNoCase(TrimSpaces(g.Scripts[i].Name), TrimSpaces(src.Called))) continue;
      if (e_.SelIndex != i) {
        scriptList->setCurrentRow(i - 1);
        if (e_.SelIndex != i) return;  // the edits of the script left could not be saved
      }
      scriptText->SelectLine(FirstCommandLineNumber(g.Scripts[i].Text));
      return;
    }
    return;
  }
  if (src.Line > 0) scriptText->SelectLine(src.Line);
}

std::string Scriptedit::ShownScriptName() const {
  if (!shownCalled_.empty()) return shownCalled_;
  const Game& g = e_.game;
  return e_.SelIndex > 0 && g.Scripts.Valid(e_.SelIndex) ? g.Scripts[e_.SelIndex].Name
                                                      : std::string();
}

void Scriptedit::ShowBreakpoints() {
  std::set<int> lines;
  const std::string key = LowerCase(TrimSpaces(ShownScriptName()));
  for (const auto& [script, line] : breakpoints_)
    if (script == key) lines.insert(line);
  scriptText->SetBreakpoints(lines);
}

void Scriptedit::ToggleBreakpoint(int line) {
  if (line < 1) return;
  const auto key = std::make_pair(LowerCase(TrimSpaces(ShownScriptName())), line);
  if (!breakpoints_.erase(key)) breakpoints_.insert(key);
  if (debugger_) debugger_->SetBreakpoints(breakpoints_);
  ShowBreakpoints();
}

void Scriptedit::OnBreakpointChosen() { ToggleBreakpoint(scriptText->CursorLine()); }

void Scriptedit::StartDebugger() {
  Game& g = e_.game;
  if (!player_) player_ = std::make_unique<DialogPlayer>(e_.dialogs);
  const std::string text =
      e_.SelIndex > 0 && g.Scripts.Valid(e_.SelIndex) ? g.Scripts[e_.SelIndex].Text : TextOfBox();
  debugger_ = std::make_unique<ScriptDebugger>(g, *player_);
  debugger_->SetBreakpoints(breakpoints_);
  debugger_->Start(ShownScriptName(), text);
  // The run reads the text as it was started; edits wait until it is over.
  scriptText->setReadOnly(true);
  stopEntry->setEnabled(true);
  // The first pause marks what the run has changed since it started.
  lastValues_.clear();
  for (const WatchEntry& w : WatchWorld(debugger_->World(), false))
    lastValues_.emplace_back(w.Name, w.Value);
  lastCalls_ = 0;
  player_->BeforeAsking = [this] { ShowDebugState(); };
  stateDock->show();
}

void Scriptedit::OnRunChosen() {
  if (!debugger_) StartDebugger();
  // A run on its way goes on by itself.
  if (debugger_->state() == ScriptDebugger::State::Running) return;
  debugger_->Go(false);
  ContinueRun();
}

void Scriptedit::OnStepChosen() {
  if (!debugger_) StartDebugger();
  if (debugger_->state() == ScriptDebugger::State::Running) return;
  debugger_->Go(true);
  ContinueRun();
}

void Scriptedit::ContinueRun() {
  if (!debugger_ || inSlice_) return;
  inSlice_ = true;
  const bool more = debugger_->Slice();
  inSlice_ = false;
  if (more) {
    if (!sliceTimer_) {
      sliceTimer_ = new QTimer(this);
      sliceTimer_->setSingleShot(true);
      sliceTimer_->setInterval(0);
      connect(sliceTimer_, &QTimer::timeout, this, &Scriptedit::ContinueRun);
    }
    sliceTimer_->start();
    return;
  }
  ShowDebugState();
}

void Scriptedit::OnStopChosen() {
  if (!debugger_) return;
  debugger_->Stop();
  if (sliceTimer_) sliceTimer_->stop();
  // A slice that is asking the player ends by itself and shows the result.
  if (inSlice_) return;
  ShowDebugState();
}

void Scriptedit::ShowDebugState() {
  ScriptDebugger& d = *debugger_;
  const Game& w = d.World();
  const bool ended = d.state() == ScriptDebugger::State::Ended;
  // The script the run stands in: a called one is shown in the box while the run is in it.
  const std::string called = !ended && d.Depth() > 1 ? d.CurrentScript() : std::string();
  if (called != shownCalled_) {
    shownCalled_ = called;
    RefreshingGuard quiet(e_);
    if (called.empty())
      Refresh(true);
    else
      scriptText->setPlainText(ToQString(d.CurrentText()));
  }
  ShowBreakpoints();

  // The pane: the world by groups, each value changed since the last pause marked.
  stateList->clear();
  std::map<std::string, QTreeWidgetItem*> groups;
  std::vector<std::pair<std::string, std::string>> values;
  std::map<std::string, std::string> previous(lastValues_.begin(), lastValues_.end());
  QFont bold = stateList->font();
  bold.setBold(true);
  auto mark = [&](QTreeWidgetItem* item) {
    item->setFont(0, bold);
    item->setFont(1, bold);
    item->setBackground(0, QColor(255, 236, 150));
    item->setBackground(1, QColor(255, 236, 150));
    item->setData(0, Qt::UserRole, true);
  };
  auto groupItem = [&](const std::string& name) {
    QTreeWidgetItem*& item = groups[name];
    if (!item) {
      item = new QTreeWidgetItem(stateList, {ToQString(name)});
      item->setExpanded(true);
    }
    return item;
  };
  if (ended) {
    auto* result = new QTreeWidgetItem(stateList, {QStringLiteral("Ergebnis"),
                                                     ToQString(d.Result())});
    mark(result);
    // An error in a called script is found by its name and line.
    if (d.Code() != 0 && !d.Stopped())
      new QTreeWidgetItem(stateList, {QStringLiteral("Fehler"), ToQString(d.Error().Text())});
  } else {
    new QTreeWidgetItem(stateList, {QStringLiteral("Zeile"),
                                      QStringLiteral("%1 (%2)").arg(d.CurrentLine()).arg(
                                          ToQString(d.CurrentScript()))});
  }
  for (const WatchEntry& e : WatchWorld(w, false)) {
    auto* item = new QTreeWidgetItem(groupItem(e.Group), {ToQString(e.Name), ToQString(e.Value)});
    auto it = previous.find(e.Name);
    if (!lastValues_.empty() && (it == previous.end() || it->second != e.Value)) mark(item);
    values.emplace_back(e.Name, e.Value);
  }
  // The last screen operations; those since the last pause marked.
  const std::vector<ScreenCall>& calls = d.Calls();
  QTreeWidgetItem* screen = groupItem("Bildschirm");
  const size_t first = calls.size() > 12 ? calls.size() - 12 : 0;
  for (size_t i = first; i < calls.size(); ++i) {
    auto* item = new QTreeWidgetItem(
        screen, {QString::number(i + 1), ToQString(RecordingScreenOps::Format(calls[i]))});
    if (i >= lastCalls_) mark(item);
  }
  lastValues_ = std::move(values);
  lastCalls_ = calls.size();
  // The pane is narrow beside the text: a long value is whole in its tool tip.
  for (QTreeWidgetItemIterator it(stateList); *it; ++it)
    for (int c = 0; c < 2; ++c) (*it)->setToolTip(c, (*it)->text(c));

  if (ended) {
    EndDebugger();
  } else {
    scriptText->SetDebugLine(d.CurrentLine());
  }
}

void Scriptedit::EndDebugger() {
  debugger_.reset();
  scriptText->SetDebugLine(0);
  scriptText->setReadOnly(false);
  stopEntry->setEnabled(false);
  ShowBreakpoints();
}

bool Scriptedit::eventFilter(QObject* o, QEvent* ev) {
  if (o == client && ev->type() == QEvent::Resize) LayoutText();
  return QMainWindow::eventFilter(o, ev);
}

void Scriptedit::hideEvent(QHideEvent* ev) {
  QMainWindow::hideEvent(ev);
  // A minimized window is hidden by the window system; the run goes on.
  if (!ev->spontaneous() && debugger_ && debugger_->state() == ScriptDebugger::State::Running)
    OnStopChosen();
  // The debug window belongs to the script editor.
  if (!ev->spontaneous() && dbug_) dbug_->hide();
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
    scriptList->clear();
    scriptList->setCurrentRow(-1);
    for (int i = 1; i <= g.ScriptCount(); ++i) {
      scriptList->addItem(ToQString(g.Scripts[i].Name));
      // Names with folders are longer than the list is wide.
      scriptList->item(scriptList->count() - 1)->setToolTip(ToQString(g.Scripts[i].Name));
      if (i == e_.SelIndex) {
        // The window's choice handler runs as for a click; a refresh it makes ends with the
        // guard off, which this one keeps on.
        RefreshingGuard keep(e_);
        scriptList->setCurrentRow(i - 1);
      }
    }
  }
  if (e_.SelIndex < 1 || !g.Scripts.Valid(e_.SelIndex))
    scriptText->setPlainText({});
  else
    scriptText->setPlainText(ToQString(g.Scripts[e_.SelIndex].Text));
}
