// The script workbench in Scriptedit, driven as a user does: highlighting, the debug list's
// way back to the script lines, the step-through run with its state pane and breakpoints, and
// a run that leaves the editor's data and the game's files as they were.
#include <QDockWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>

#include "support/WorkspaceFixture.h"
#include "gamedata/AssetFiles.h"
#include "script/Debugger.h"
#include "scripteditor/Dbug.h"

namespace {

namespace fs = std::filesystem;

using Scripts = std::map<std::string, std::string>;

// The sample game as "testgame", with extra scripts, opened in script mode.
struct Workbench : Session {
  explicit Workbench(const Scripts& scripts) {
    // The tests work on a copy in the temporary game folder, so their scripts and runs do not
    // touch the sample game in the source tree. The extra scripts are written before the game is
    // opened, so that they are there when it is read.
    fs::copy(fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia", GameDir(),
             fs::copy_options::recursive);
    for (const auto& [name, text] : scripts) Write(name, text);
    OpenTestGame();
    main().modeEntries[4]->trigger();
    // Forgets the dialogs recorded while opening the game and changing the mode. Tests compare the
    // complete list of messages and would otherwise see these too.
    dialogs.Clear();
  }
  Scriptedit& w() { return script(); }
  void Choose(const QString& name) {
    // Selecting the row takes the same way as a user's choice in the list. A name that is not in
    // the list leaves the selection as it was.
    for (int i = 0; i < w().scriptList->count(); ++i)
      if (w().scriptList->item(i)->text() == name) w().scriptList->setCurrentRow(i);
  }
  // The value the pane shows for name, and whether it is marked as changed.
  std::pair<QString, bool> Pane(const QString& name) {
    const auto items = w().stateList->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) return {"<none>", false};
    return {items[0]->text(1), items[0]->data(0, Qt::UserRole).toBool()};
  }
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> out;
    // The keys are paths relative to the game folder and the values whole file contents, so
    // comparing two of these maps reveals added, removed and changed files alike. dir.Read gets
    // the path relative to the temporary folder instead, hence the second relative().
    for (const auto& e : fs::recursive_directory_iterator(GameDir()))
      if (e.is_regular_file()) out[fs::relative(e.path(), GameDir()).string()] = dir.Read(
          fs::relative(e.path(), dir.path()).string());
    return out;
  }
};

// The foreground colour the highlighter gave the character at pos of line (0-based).
QColor ColourAt(ScriptTextEdit* t, int line, int pos) {
  // A syntax highlighter puts its colours into the block's layout and leaves the document's
  // character formats alone, so they have to be read from there.
  const QTextBlock b = t->document()->findBlockByNumber(line);
  // A range covers start up to but not including start + length. Where no range matches, the
  // result is an invalid QColor, which the test below uses as "not highlighted".
  for (const QTextLayout::FormatRange& r : b.layout()->formats())
    if (pos >= r.start && pos < r.start + r.length) return r.format.foreground().color();
  return {};
}

TEST(Workbench, HighlightingFollowsTheInterpretersSplitting) {
  Workbench s(Scripts{});
  ScriptTextEdit* t = s.w().scriptText;
  // Positions count from 0 after C++ has resolved the escapes. In the first line the quote is at
  // 4, the bracket at 5 and the backslash at 9; in the third the reference runs from 3 to 19 and
  // the 5 stands at 23.
  t->setPlainText("MSG \"[a] \\ b\"\nMSG 'hallo'\nIF [data party,1,HP]\\>\\5\n' Kommentar");
  const QColor command(0, 0, 160), quoted(0, 128, 0), reference(160, 80, 0),
      frame(128, 0, 128), number(0, 128, 128), comment(110, 110, 110);
  EXPECT_EQ(ColourAt(t, 0, 0), command);
  EXPECT_EQ(ColourAt(t, 0, 5), quoted) << "a bracket inside quotes is text";
  EXPECT_EQ(ColourAt(t, 0, 9), quoted) << "so is a backslash";
  EXPECT_EQ(ColourAt(t, 1, 4), QColor()) << "an apostrophe after a command is no comment";
  EXPECT_EQ(ColourAt(t, 2, 0), frame);
  EXPECT_EQ(ColourAt(t, 2, 3), reference);
  EXPECT_EQ(ColourAt(t, 2, 19), reference) << "the reference runs to its bracket";
  EXPECT_EQ(ColourAt(t, 2, 23), number);
  EXPECT_EQ(ColourAt(t, 3, 3), comment);
}

TEST(Workbench, DoubleClickOnASentenceSelectsItsLineAlsoInTheCalledScript) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\n' c\r\nA 1\r\nRUNSCRIPT \"u.skr\"\r\nEND"},
               {"u.skr", "' u\r\n\r\nBEGIN\r\nEND"}});
  s.Choose("t.skr");
  s.w().testEntry->trigger();
  Dbug* d = s.w().DebugWindowIfAny();
  ASSERT_NE(d, nullptr);
  // Ends the test before rows are accessed that may not exist.
  ASSERT_EQ(d->lineList->count(), 5);
  EXPECT_EQ(d->lineList->item(1)->text(), "Variable A wurd auf 1 gesetzt.") << "texts unchanged";
  EXPECT_EQ(d->lineList->item(1)->toolTip(), "Zeile 3");
  auto doubleClick = [&](int row) {
    QListWidgetItem* item = d->lineList->item(row);
    // The row has to be scrolled into view first, as the click position is computed from its
    // visible rectangle. The clicks go to the viewport, the widget that receives an item view's
    // mouse events.
    d->lineList->scrollToItem(item);
    const QPoint at = d->lineList->visualItemRect(item).center();
    QTest::mouseClick(d->lineList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d->lineList->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(1);
  EXPECT_EQ(s.w().scriptText->CursorLine(), 3);
  EXPECT_EQ(s.w().scriptText->textCursor().selectedText(), "A 1");
  // The RUNSCRIPT sentence leads into the called script, at its first line.
  doubleClick(2);
  EXPECT_EQ(s.w().scriptList->currentItem()->text(), "u.skr");
  EXPECT_EQ(s.w().scriptText->CursorLine(), 3);
  EXPECT_EQ(s.w().scriptText->textCursor().selectedText(), "BEGIN");
}

TEST(Workbench, SteppingShowsVariablesAndPartyAfterEachLine) {
  // Seven lines, and seven steps below. The marked line is the next to run, so after a step the
  // pane shows the effect of the line marked before it.
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nA 1\r\nADDCHARACTER 1\r\nCHANGE PARTY\\1\\HP\\7\r\n"
                         "MSG \"Hallo \" [data party,1,NAME]\r\nB [a]+1\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  w.stepEntry->trigger();
  EXPECT_TRUE(w.stateDock->isVisible());
  EXPECT_EQ(w.scriptText->DebugLine(), 2);
  EXPECT_EQ(s.Pane("A").first, "(leer)");
  w.stepEntry->trigger();
  EXPECT_EQ(w.scriptText->DebugLine(), 3);
  EXPECT_EQ(s.Pane("A"), (std::pair<QString, bool>{"1", true}));
  // Runs ADDCHARACTER. The new member's values appear, while A loses its mark because the marks
  // compare with the previous pause and not with the start.
  w.stepEntry->trigger();
  EXPECT_EQ(s.Pane("Party(1).NAME").first, "\"Alrik\"");
  EXPECT_EQ(s.Pane("Party(1).HP").first, "40");
  EXPECT_FALSE(s.Pane("A").second) << "unchanged since the last pause";
  w.stepEntry->trigger();
  EXPECT_EQ(s.Pane("Party(1).HP"), (std::pair<QString, bool>{"7", true}));
  // The message waits for the player: it is shown as the game would.
  w.stepEntry->trigger();
  EXPECT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Hallo Alrik"});
  // Runs "B [a]+1" with A = 1, which gives 2. The lower-case [a] reads the variable A.
  w.stepEntry->trigger();
  EXPECT_EQ(s.Pane("B").first, "2");
  // Runs END, after which the debugger is gone but the pane keeps the outcome under "Ergebnis".
  w.stepEntry->trigger();
  EXPECT_EQ(w.Debugger(), nullptr) << "the run has ended";
  EXPECT_EQ(s.Pane("Ergebnis").first, QString::fromUtf8("Script erfolgreich ausgeführt!"));
  EXPECT_FALSE(w.scriptText->isReadOnly());
  EXPECT_EQ(s.game.PartyCount(), 0) << "the editor's world is not the run's";
}

TEST(Workbench, AFightOfTheSampleGameStartsAndIsSteppedThrough) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nADDCHARACTER 1\r\nFIGHTINIT \"karten\\lichtung.map\"\r\n"
                         "ADDENEMY 8\r\nFIGHTSTART\r\nA [alldead]\r\nFIGHTEND\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  w.ToggleBreakpoint(6);
  w.runEntry->trigger();
  // The run has a game window's view, so the fighters find their places.
  ASSERT_NE(w.Debugger(), nullptr) << s.Pane("Ergebnis").first.toStdString();
  EXPECT_EQ(w.scriptText->DebugLine(), 6);
  EXPECT_EQ(s.Pane("FightRunning").first, "True");
  EXPECT_EQ(s.Pane("Enemies(1).NAME").first, "\"Grauwolf\"");
  w.stepEntry->trigger();
  EXPECT_EQ(s.Pane("A").first, "0") << "nobody has fallen";
  // No breakpoint follows, so this carries the run through FIGHTEND to the end.
  w.runEntry->trigger();
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("Ergebnis").first, QString::fromUtf8("Script erfolgreich ausgeführt!"));
}

TEST(Workbench, ALineWaitingForThePlayerIsMarkedWhileHeIsAsked) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nA 1\r\nADDCHARACTER 1\r\nA 2\r\nMSG \"Hallo\"\r\n"
                         "B 1\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  int lineWhileAsked = 0;
  QString paneWhileAsked;
  // Called while the message is open, in the middle of the run. Line and pane have to be read
  // here, because the mark is already gone when trigger() returns.
  s.dialogs.onCall = [&](const FakeDialogs::Call& c) {
    if (c.kind != "message") return;
    lineWhileAsked = w.scriptText->DebugLine();
    paneWhileAsked = s.Pane("A").first;
  };
  // Straight through: the pane is not left at the start while the message is open.
  w.runEntry->trigger();
  EXPECT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Hallo"});
  EXPECT_EQ(lineWhileAsked, 5);
  EXPECT_EQ(paneWhileAsked, "2");
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(w.scriptText->DebugLine(), 0) << "the mark goes with the run";
  // The second run shows the message too. Without the callback, the values noted in the first run
  // stay untouched.
  s.dialogs.onCall = nullptr;

  // The first pause marks what the run did before it; the pane shows long values whole.
  w.resize(700, 400);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.ToggleBreakpoint(4);
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("A"), (std::pair<QString, bool>{"1", true}));
  EXPECT_TRUE(s.Pane("Party(1).NAME").second);
  w.runEntry->trigger();
  const auto result = w.stateList->findItems("Ergebnis", Qt::MatchExactly);
  ASSERT_EQ(result.size(), 1);
  // The value column must be at least as wide as the result text in the pane's font, or the text
  // would be cut off.
  EXPECT_GE(w.stateList->header()->sectionSize(1),
            w.stateList->fontMetrics().horizontalAdvance(result[0]->text(1)));
}

TEST(Workbench, ABreakpointSetInTheGutterStopsTheRunThere) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nA 1\r\nA 2\r\nA 3\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  w.resize(900, 600);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ScriptTextEdit* t = w.scriptText;
  const QTextBlock line3 = t->document()->findBlockByNumber(2);
  // cursorRect needs a laid-out window, hence the wait above. Its y is used for the gutter, where
  // x = 5 lies within the clickable strip.
  const int y = t->cursorRect(QTextCursor(line3)).center().y();
  QTest::mouseClick(t->gutter, Qt::LeftButton, {}, QPoint(5, y));
  EXPECT_EQ(t->Breakpoints(), std::set<int>{3});
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  EXPECT_EQ(t->DebugLine(), 3);
  EXPECT_EQ(s.Pane("A").first, "1");
  w.runEntry->trigger();
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("A").first, "3");
  // F9 on the cursor's line takes the breakpoint away again.
  t->SelectLine(3);
  w.breakpointEntry->trigger();
  EXPECT_TRUE(t->Breakpoints().empty());
}

TEST(Workbench, ChoosingAnotherScriptEndsTheRunSoNoMarkStaysOnItsText) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nA 1\r\nA 2\r\nEND"}, {"u.skr", "BEGIN\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  w.stepEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  // The run is still paused in t.skr here, with its line marked in the editor.
  s.Choose("u.skr");
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(w.scriptText->DebugLine(), 0);
  EXPECT_FALSE(w.scriptText->isReadOnly()) << "the chosen script can be edited";
  // The file has CRLF line ends, while the editor's text uses a bare line feed.
  EXPECT_EQ(w.scriptText->toPlainText(), "BEGIN\nEND");
}

TEST(Workbench, ARunLeavesTheEditorsDataAndEveryGameFileAsTheyWere) {
  Workbench s(Scripts{{"t.skr",
                "BEGIN\r\nLOADMAP \"karten\\eichenau.map\"\\ALLES\r\n"
                "CHANGE MAP\\2\\2\\TILE\\3\r\nFIGHTINIT \"karten\\lichtung.map\"\r\n"
                "ADDENEMY 8\r\nFIGHTEND\r\nLOADMAP \"karten\\lichtung.map\"\r\nEND"}});
  s.Choose("t.skr");
  Game& g = s.game;
  // Something loaded in the editor, so that a change would show.
  ASSERT_TRUE(LoadMap(g, "karten\\eichenau.map", true));
  // Copies of the loaded data, taken for comparison after the run. The script changes the map,
  // adds an enemy and loads another map, so a run working on the editor's own Game would differ
  // from them.
  const auto cellsBefore = g.MapCells;
  const std::string mapBefore = g.MapName, scriptBefore = g.Scripts[s.editor.SelIndex].Text;
  const auto charactersBefore = g.Characters;
  const auto itemsBefore = g.Items;
  s.editor.Modified = false;
  // Taken after the editor's own LoadMap, so that differences can come only from what follows.
  const auto filesBefore = s.Files();

  Scriptedit& w = s.w();
  // A breakpoint on all eight lines makes the run pause at each, so its state can be inspected
  // between any two commands.
  for (int line = 1; line <= 8; ++line) w.ToggleBreakpoint(line);
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  // The path is kept in a variable because the debugger no longer exists when the folder's removal
  // is checked.
  const fs::path overlay = w.Debugger()->OverlayFolder();
  EXPECT_TRUE(fs::exists(overlay));
  // The count bounds the loop: a run that does not advance fails the check after it instead of
  // hanging the test.
  for (int i = 0; i < 8 && w.Debugger(); ++i) {
    if (w.Debugger()->CurrentLine() == 5) {
      EXPECT_TRUE(fs::exists(overlay / "temp.tmp")) << "FIGHTINIT saved the world";
    }
    if (w.Debugger()->CurrentLine() == 8) {
      EXPECT_EQ(w.Debugger()->World().MapName, "karten\\lichtung.map");
    }
    w.runEntry->trigger();
  }
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("Ergebnis").first, QString::fromUtf8("Script erfolgreich ausgeführt!"));
  EXPECT_FALSE(fs::exists(overlay)) << "the overlay is removed";
  EXPECT_EQ(g.MapName, mapBefore);
  EXPECT_TRUE(g.MapCells == cellsBefore);
  EXPECT_TRUE(g.Characters == charactersBefore);
  EXPECT_TRUE(g.Items == itemsBefore);
  EXPECT_EQ(g.Scripts[s.editor.SelIndex].Text, scriptBefore);
  EXPECT_FALSE(s.editor.Modified);
  EXPECT_EQ(g.PartyCount(), 0);
  EXPECT_FALSE(g.FightMode);
  // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of the whole game
  // folder.
  EXPECT_TRUE(s.Files() == filesBefore) << "no game file was written";
  EXPECT_FALSE(s.Exists("temp.tmp"));
}

// Shows the window and makes it the active one, so that its shortcuts reach it.
void Activate(QWidget& w) {
  w.resize(700, 400);
  w.show();
  w.activateWindow();
  // ASSERT needs a function returning void and leaves just this helper. If the window does not
  // become active, the failure is recorded but the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(Workbench, AnhaltenAtABreakpointSaysTheRunWasStopped) {
  Workbench s(Scripts{{"t.skr", "BEGIN\r\nA 1\r\nA 2\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  Activate(w);
  w.ToggleBreakpoint(3);
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  // Sent as a key press and not through the menu entry, so the shortcut is tested too. That is why
  // the window had to be activated.
  QTest::keyClick(&w, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("Ergebnis").first, "Script in Zeile 3 angehalten.");
  EXPECT_EQ(s.Pane("A").first, "1") << "the line paused before did not run";
  EXPECT_FALSE(w.scriptText->isReadOnly());
}

// A script calling itself twice per level, 40 levels deep: it would run for ages without ever
// waiting. The run goes on from the event loop, so the window answers and Shift+F5 ends it.
TEST(Workbench, AnhaltenEndsAnEndlessRecursionWhileTheWindowStaysResponsive) {
  // A counts the level and B is a helper for the arithmetic. Each level below 40 calls the script
  // twice, which adds up to 2^40 - 1 calls, about a million million. The depth of 40 stays under
  // the limit of 100 nested scripts, so that error cannot end the run.
  const std::string x = "BEGIN\r\nB [a]\r\nA [b]+1\r\nIF [a]\\<\\40\r\nRUNSCRIPT \"x.skr\"\r\n"
                        "RUNSCRIPT \"x.skr\"\r\nENDIF\r\nB [a]\r\nA [b]-1\r\nEND";
  Workbench s(Scripts{{"x.skr", x}, {"t.skr", "BEGIN\r\nRUNSCRIPT \"x.skr\"\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  Activate(w);
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr) << "the run is on its way";
  // Unlike the short runs above, this one is not finished when trigger() returns.
  EXPECT_EQ(w.Debugger()->state(), ScriptDebugger::State::Running);
  EXPECT_TRUE(w.scriptText->isReadOnly());
  // A second F5 while it runs starts nothing new.
  w.runEntry->trigger();
  // Lets the event loop turn, so that the run gets on and reaches nested calls before the depth is
  // checked.
  QTest::qWait(50);
  ASSERT_NE(w.Debugger(), nullptr);
  EXPECT_GT(w.Debugger()->Depth(), 1);
  QTest::keyClick(&w, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(w.Debugger(), nullptr);
  // How far the run has come depends on the machine's speed, so the line number is left open.
  EXPECT_TRUE(s.Pane("Ergebnis").first.startsWith("Script in Zeile ")) << s.Pane("Ergebnis").first.toStdString();
  EXPECT_FALSE(w.scriptText->isReadOnly());
  // Gives a slice that might still be queued the chance to run before the last check.
  QTest::qWait(20);
  EXPECT_EQ(w.Debugger(), nullptr) << "no slice is left to run";
}

TEST(Workbench, LeavingScriptModeEndsARunOnItsWay) {
  const std::string x = "BEGIN\r\nB [a]\r\nA [b]+1\r\nIF [a]\\<\\40\r\nRUNSCRIPT \"x.skr\"\r\n"
                        "RUNSCRIPT \"x.skr\"\r\nENDIF\r\nB [a]\r\nA [b]-1\r\nEND";
  Workbench s(Scripts{{"x.skr", x}});
  s.Choose("x.skr");
  Scriptedit& w = s.w();
  Activate(w);
  w.runEntry->trigger();
  ASSERT_NE(w.Debugger(), nullptr);
  // Changing the mode hides the script window. The run must end with it, or it would go on with no
  // window to stop it from.
  w.modeEntries[0]->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_FALSE(w.scriptText->isReadOnly());
}

TEST(Workbench, AnErrorInACalledScriptIsShownWithItsNameAndLine) {
  Workbench s(Scripts{{"sub.skr", "BEGIN\r\nA 1\r\nTANZEN\r\nEND"},
                      {"t.skr", "BEGIN\r\nRUNSCRIPT \"sub.skr\"\r\nEND"}});
  s.Choose("t.skr");
  Scriptedit& w = s.w();
  w.runEntry->trigger();
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("Ergebnis").first, "Unbekannter Befehl!");
  EXPECT_EQ(s.Pane("Fehler").first, "Fehler in sub.skr, Zeile 3: Unbekannter Befehl!");
}

TEST(Workbench, ARecursionDeeperThanTheLimitEndsWithItsOwnMessage) {
  // There is no condition, so the first RUNSCRIPT goes ever deeper until the limit is hit. The
  // error has to end the whole run: if it ended just the innermost script, the second RUNSCRIPT of
  // each level would start the descent anew.
  Workbench s(Scripts{{"x.skr", "BEGIN\r\nRUNSCRIPT \"x.skr\"\r\nRUNSCRIPT \"x.skr\"\r\nEND"}});
  s.Choose("x.skr");
  Scriptedit& w = s.w();
  w.runEntry->trigger();
  EXPECT_EQ(w.Debugger(), nullptr);
  EXPECT_EQ(s.Pane("Ergebnis").first, "Zu viele verschachtelte Skripte (mehr als 100)!");
}

}  // namespace
