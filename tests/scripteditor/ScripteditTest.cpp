// Scriptedit and the "Script Debug" window driven as a user does: choosing, typing, saving,
// creating and deleting scripts, the text box's own undo, and the test run's lines.
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/WorkspaceFixture.h"
#include "scripteditor/Dbug.h"

namespace {

// Files hold CR LF, while the text box gives its text with plain LF. That is why the tests compare
// Scripts[i].Text and Read() with \r\n, but toPlainText() with \n.
const std::string kA = "BEGIN\r\nSAVING ON\r\nEND";
const std::string kB = "BEGIN\r\nSAVING OFF\r\nEND";

// A game with the scripts a.skr, autoexec.skr, b.skr and sub\\c.skr (rows 0 to 3), opened in
// script mode.
struct ScriptSession : Session {
  // The files must be there before OpenTestGame(), which fills the lists from the folder.
  // karte.map is there so that a list other than the scripts' has an entry to count. Clearing the
  // dialogs last lets each test count its calls from zero.
  ScriptSession() {
    Write("a.skr", kA);
    Write("b.skr", kB);
    Write("sub/c.skr", "BEGIN\r\nEND");
    Write("karte.map", "x");
    OpenTestGame();
    main().modeEntries[4]->trigger();
    dialogs.Clear();
  }
  Scriptedit& w() { return script(); }
  // Rows count from 0, but SelIndex and game.Scripts count from 1: Choose(2) picks b.skr, which is
  // SelIndex 3. With nothing chosen the row is -1 and SelIndex is 0. Any question about unsaved
  // edits comes up during this call, so yesNoAnswers has to be filled before it.
  void Choose(int row) { w().scriptList->setCurrentRow(row); }
  // Types at the end of the line that holds `after`, as a user does with End and Enter.
  void TypeLineAfter(const QString& after, const QString& line) {
    QPlainTextEdit* t = w().scriptText;
    t->setFocus();
    // The search runs from the top of the document, so the first match decides the line. When
    // nothing matches, the ASSERT leaves only this helper: the failure is recorded, but the
    // calling test goes on.
    QTextCursor c = t->document()->find(after);
    ASSERT_FALSE(c.isNull());
    c.movePosition(QTextCursor::EndOfLine);
    t->setTextCursor(c);
    QTest::keyClick(t, Qt::Key_Return);
    Type(t, line);
  }
  // Key by key, also letters beyond ASCII.
  static void Type(QWidget* t, const QString& text) {
    for (QChar ch : text) {
      // The key code is 0 and the letter travels as the event's text, which is what the box
      // inserts. So ü or ß needs no key of its own. sendEvent delivers at once, so the text is
      // complete when Type returns.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(t, &press);
    }
  }
  QStringList DebugLines() {
    QStringList r;
    // Asks for the window without making it, so a test that has run nothing yet gets an empty list
    // and leaves no window behind.
    Dbug* d = w().DebugWindowIfAny();
    if (!d) return r;
    for (int i = 0; i < d->lineList->count(); ++i) r << d->lineList->item(i)->text();
    return r;
  }
};

TEST(Scriptedit, ChoosingWithoutEditsAsksNothingAndShowsTheText) {
  ScriptSession s;
  ASSERT_EQ(s.w().scriptList->count(), 4);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "");
  s.Choose(2);
  EXPECT_EQ(s.editor.SelIndex, 3);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "BEGIN\nSAVING OFF\nEND");
  EXPECT_EQ(s.w().scriptList->toolTip(), "b.skr");
  EXPECT_FALSE(s.editor.Modified) << "showing a text is no edit";
  s.Choose(3);
  EXPECT_EQ(s.editor.SelIndex, 4);
  EXPECT_EQ(s.w().scriptList->toolTip(), "sub\\c.skr");
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

TEST(Scriptedit, ChoosingAfterEditsAsksAndNoRestoresTheFileText) {
  ScriptSession s;
  s.Choose(0);
  s.TypeLineAfter("SAVING ON", "WAIT 1");
  EXPECT_TRUE(s.editor.Modified);
  // Typing reaches the game's copy of the script at once, already with CR LF; only the file waits
  // for a save. This is why answering No has to put the old text back into Scripts[1].
  EXPECT_EQ(s.game.Scripts[1].Text, "BEGIN\r\nSAVING ON\r\nWAIT 1\r\nEND");
  s.dialogs.yesNoAnswers = {false};
  s.Choose(2);
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie das Skript abspeichern?"});
  EXPECT_EQ(s.game.Scripts[1].Text, kA) << "No drops the edits";
  EXPECT_EQ(s.Read("a.skr"), kA);
  EXPECT_EQ(s.editor.SelIndex, 3);
  EXPECT_FALSE(s.editor.Modified);
}

TEST(Scriptedit, ChoosingAfterEditsWithYesWritesTheTypedText) {
  ScriptSession s;
  s.Choose(0);
  s.TypeLineAfter("SAVING ON", QString::fromUtf8("MSG \"Grüße\""));
  s.dialogs.yesNoAnswers = {true};
  s.Choose(2);
  // The file holds one byte per letter: ü is FC and ß is DF. The literal is split after \xDF
  // because the e that follows is a hex digit too and would be read as part of the escape.
  EXPECT_EQ(s.Read("a.skr"), "BEGIN\r\nSAVING ON\r\nMSG \"Gr\xFC\xDF" "e\"\r\nEND");
  EXPECT_EQ(s.editor.SelIndex, 3);
}

TEST(Scriptedit, ChoosingKeepsTheScriptWhoseEditsCouldNotBeSaved) {
  ScriptSession s;
  s.Choose(0);
  s.TypeLineAfter("SAVING ON", "WAIT 1");
  // A folder where the file was: the save must fail.
  std::filesystem::remove(s.GameDir() / "a.skr");
  // Opening a folder for writing fails with EISDIR, and the text for that error is the second half
  // of the message expected below.
  std::filesystem::create_directory(s.GameDir() / "a.skr");
  s.dialogs.yesNoAnswers = {true};
  s.Choose(2);
  EXPECT_EQ(s.dialogs.Texts("message"),
            std::vector<QString>{"Fehler beim speichern des Skripts!\n\n" + QString::fromLocal8Bit(std::strerror(EISDIR))});
  // The list has already moved to row 2 when the save fails, so both the row and SelIndex must go
  // back together. Otherwise the box would show one script while edits were stored under another.
  EXPECT_EQ(s.editor.SelIndex, 1);
  EXPECT_EQ(s.w().scriptList->currentRow(), 0);
  EXPECT_TRUE(s.editor.Modified);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "BEGIN\nSAVING ON\nWAIT 1\nEND") << "the edits stay";
}

TEST(Scriptedit, NewScriptTypedAndSavedReachesTheFileWithCrLf) {
  ScriptSession s;
  s.dialogs.inputAnswers = {QString("Mein Test")};
  QTest::mouseClick(s.w().newButton, Qt::LeftButton);
  // The typed name "Mein Test" becomes "mein test.skr": lower case, with the ending added. The
  // file is written at once with an empty BEGIN/END frame, before anything is typed.
  ASSERT_EQ(s.Read("mein test.skr"), "BEGIN\r\nEND");
  ASSERT_EQ(s.w().scriptList->currentItem()->text(), "mein test.skr");
  s.TypeLineAfter("BEGIN", "SAVING ON");
  // Drops the calls made while creating the script, so that the question and message checks below
  // see only the save.
  s.dialogs.Clear();
  s.dialogs.yesNoAnswers = {true};
  s.w().fileMenu.saveEntry->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie das Skript abspeichern?"});
  EXPECT_EQ(s.Read("mein test.skr"), "BEGIN\r\nSAVING ON\r\nEND");
  EXPECT_EQ(s.dialogs.Count("message"), 0);
}

TEST(Scriptedit, AnUntouchedTextIsSavedByteForByte) {
  // Line ends the box cannot show apart stay as they are until the text is edited.
  Session s;
  // Holds a lone LF, a lone CR, a CR LF and a no-break space. The box shows the three line ends
  // alike, so writing its text back would change the file even though nobody typed.
  const std::string odd = "BEGIN\nSAVING ON\rEND\r\n\xA0";
  s.Write("odd.skr", odd);
  s.OpenTestGame();
  s.main().modeEntries[4]->trigger();
  s.script().scriptList->setCurrentRow(1);  // after autoexec.skr
  ASSERT_EQ(s.editor.SelIndex, 2);
  s.dialogs.yesNoAnswers = {true};
  s.script().fileMenu.saveEntry->trigger();
  EXPECT_EQ(s.Read("odd.skr"), odd);
  // Once typed into, the whole text takes CR LF, and the no-break space stays one.
  s.script().scriptText->moveCursor(QTextCursor::End);
  QTest::keyClicks(s.script().scriptText, "x");
  // One typed letter turns all three line ends into CR LF. The A0 byte needs care because
  // toPlainText() returns a no-break space as an ordinary space.
  EXPECT_EQ(s.game.Scripts[2].Text, "BEGIN\r\nSAVING ON\r\nEND\r\n\xA0x");
}

TEST(Scriptedit, TypingWithNoScriptSelectedStoresNothing) {
  ScriptSession s;
  s.w().scriptText->setFocus();
  QTest::keyClicks(s.w().scriptText, "BEGIN");
  EXPECT_TRUE(s.editor.Modified);
  // Scripts counts from 1, so the loop includes ScriptCount() itself.
  for (int i = 1; i <= s.game.ScriptCount(); ++i) EXPECT_NE(s.game.Scripts[i].Text, "BEGIN");
  s.w().fileMenu.saveEntry->trigger();
  EXPECT_EQ(s.dialogs.Count("question"), 0) << "no script is selected, so nothing is asked";
}

TEST(Scriptedit, TheTextBoxUndoesItsOwnTyping) {
  ScriptSession s;
  s.Choose(0);
  s.TypeLineAfter("SAVING ON", "WAIT 1");
  // The typed word and the new line are two steps, as in any text editor.
  QTest::keyClick(s.w().scriptText, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "BEGIN\nSAVING ON\n\nEND");
  QTest::keyClick(s.w().scriptText, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "BEGIN\nSAVING ON\nEND");
  // Undo changes the stored text just as typing does. If it changed only the box, a save would
  // still write the WAIT line.
  EXPECT_EQ(s.game.Scripts[1].Text, kA) << "the undone text is what would be saved";
  // Choosing another script starts its own history: nothing of the first one comes back.
  s.dialogs.yesNoAnswers = {false};
  s.Choose(2);
  QTest::keyClick(s.w().scriptText, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "BEGIN\nSAVING OFF\nEND");
}

TEST(Scriptedit, DeleteAsksAndRemovesTheFileFromEveryList) {
  ScriptSession s;
  s.Choose(2);
  s.dialogs.yesNoAnswers = {false};
  QTest::mouseClick(s.w().deleteButton, Qt::LeftButton);
  ASSERT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{
                QString::fromUtf8("Wollen sie den Skript b.skr wirklich löschen?")});
  EXPECT_EQ(s.dialogs.calls[0].title, QString::fromUtf8("Löschen?"));
  EXPECT_EQ(s.dialogs.calls[0].icon, Dialogs::Icon::Question);
  EXPECT_TRUE(s.Exists("b.skr")) << "No keeps it";
  EXPECT_EQ(s.editor.SelIndex, 3);

  s.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(s.w().deleteButton, Qt::LeftButton);
  EXPECT_FALSE(s.Exists("b.skr"));
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_FALSE(s.editor.Modified);
  ASSERT_EQ(s.w().scriptList->count(), 3);
  EXPECT_EQ(s.w().scriptList->item(1)->text(), "autoexec.skr");
  // The rows close up after the deletion: sub\c.skr moves from row 3 to row 2.
  EXPECT_EQ(s.w().scriptList->item(2)->text(), "sub\\c.skr");
  EXPECT_EQ(s.w().scriptList->currentRow(), -1);
  EXPECT_EQ(s.w().scriptText->toPlainText(), "");
  ASSERT_EQ(s.game.ScriptList.Count(), 3);
  EXPECT_EQ(s.game.MapList.Count(), 1) << "the other lists are filled again";

  // With nothing selected "Lösch." only clears the modified flag.
  s.editor.Modified = true;
  // The two delete questions from above are still recorded and would spoil the count of zero
  // below.
  s.dialogs.Clear();
  QTest::mouseClick(s.w().deleteButton, Qt::LeftButton);
  EXPECT_FALSE(s.editor.Modified);
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

TEST(Scriptedit, TestRunListsEachSentenceAndTheClosingLine) {
  struct Case {
    const char* name;
    QString text;
    QStringList lines;
  };
  // A run stops at its first error. In the last case HUPFEN gives the closing line, and END adds
  // none.
  const Case cases[] = {
      {"correct", "BEGIN\nSAVING ON\nEND",
       {"Scriptanfang gefunden", "Abspeichern wird erlaubt.", "Script wird beendet.",
        QString::fromUtf8("Script erfolgreich ausgeführt!")}},
      {"no BEGIN", "SAVING ON\nEND", {"Das Script hat keinen Anfang. BEGIN Befehl fehlt"}},
      {"empty", "", {"Das Script hat keinen Anfang. BEGIN Befehl fehlt"}},
      {"unknown command", "BEGIN\nSAVING OFF\nHUPFEN 3\nEND",
       {"Scriptanfang gefunden", "Abspeichern wird verboten.", "Unbekannter Befehl!"}},
  };
  ScriptSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No script is chosen here, so the run takes its text straight from the box.
    s.w().scriptText->setPlainText(c.text);
    s.w().testEntry->trigger();
    EXPECT_EQ(s.DebugLines(), c.lines) << "each run shows only its own lines";
  }
  Dbug* d = s.w().DebugWindowIfAny();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), "Script Debug");
  EXPECT_EQ(s.dialogs.calls.size(), 0u) << "the run does not ask to save";
}

TEST(Scriptedit, LeavingScriptModeHidesTheDebugWindowAndComingBackKeepsItClosed) {
  ScriptSession s;
  s.w().scriptText->setPlainText("BEGIN\nEND");
  s.w().testEntry->trigger();
  Dbug* d = s.w().DebugWindowIfAny();
  ASSERT_TRUE(d && d->isVisible());
  for (int mode : {0, 5, 3}) {
    SCOPED_TRACE(mode);
    s.w().modeEntries[mode]->trigger();
    EXPECT_FALSE(s.w().isVisible());
    EXPECT_FALSE(d->isVisible()) << "the debug window goes with its window";
    s.main().modeEntries[4]->trigger();
    // The entry in main() may not bring the script window back after each of these modes, so the
    // one in bla() is tried if it is still hidden.
    if (!s.w().isVisible()) s.bla().modeEntries[4]->trigger();
    ASSERT_TRUE(s.w().isVisible());
    EXPECT_FALSE(d->isVisible()) << "until the next test run";
    // Also opens the debug window again for the next pass, which needs it visible to show that
    // leaving hides it.
    s.w().testEntry->trigger();
    EXPECT_TRUE(d->isVisible());
  }
}

TEST(Scriptedit, TestRunRunsTheChosenScriptAsItWouldBeSaved) {
  ScriptSession s;
  s.Choose(0);
  s.TypeLineAfter("SAVING ON", "SAVING OFF");
  s.w().testEntry->trigger();
  EXPECT_EQ(s.DebugLines(),
            (QStringList{"Scriptanfang gefunden", "Abspeichern wird erlaubt.",
                         "Abspeichern wird verboten.", "Script wird beendet.",
                         QString::fromUtf8("Script erfolgreich ausgeführt!")}));
  EXPECT_EQ(s.Read("a.skr"), kA) << "the run saves nothing";
  EXPECT_TRUE(s.editor.Modified);
}

TEST(Dbug, AToolWindowHiddenAtFirstWhoseListFillsIt) {
  ScriptSession s;
  EXPECT_EQ(s.w().DebugWindowIfAny(), nullptr) << "made on first use";
  Dbug& d = s.w().DebugWindow();
  EXPECT_EQ(d.objectName(), "dbug");
  EXPECT_FALSE(d.isVisible());
  // The window types share bits, so the masked value must equal Qt::Tool. A plain window would
  // pass a mere test for common bits.
  EXPECT_EQ(d.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(d.lineList->isSortingEnabled());
  d.AddItem("zwei");
  d.AddItem("eins");
  EXPECT_EQ(d.lineList->item(1)->text(), "eins") << "lines keep their order";
  // A hidden widget gets its resize event only once shown, so the window must be visible before
  // the sizes are tried.
  d.show();
  for (QSize size : {QSize(500, 300), QSize(120, 90)}) {
    d.resize(size);
    QApplication::processEvents();
    EXPECT_EQ(d.lineList->geometry(), QRect(QPoint(0, 0), d.size()));
  }
}

}  // namespace

namespace {

TEST(Scriptedit, EveryScriptOfTheSampleGameTestRunsToTheEnd) {
  Session s;
  const auto sample = std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia";
  // The scripts run in a copy inside the session's folder, which must be filled before
  // OpenTestGame() reads it.
  std::filesystem::copy(sample, s.dir.path() / "games" / "testgame",
                        std::filesystem::copy_options::recursive);
  s.OpenTestGame();
  s.main().modeEntries[4]->trigger();
  QListWidget* list = s.script().scriptList;
  // Without this an empty list would skip the loop and the test would pass having run nothing.
  ASSERT_GT(list->count(), 10);
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(list->item(row)->text().toStdString());
    list->setCurrentRow(row);
    s.script().testEntry->trigger();
    QListWidget* lines = s.script().DebugWindow().lineList;
    ASSERT_GT(lines->count(), 2);
    EXPECT_EQ(lines->item(0)->text(), "Scriptanfang gefunden");
    EXPECT_EQ(lines->item(lines->count() - 1)->text(),
              QString::fromUtf8("Script erfolgreich ausgeführt!"));
  }
  // Moving on to the next row never asked to save, so neither showing nor running a script marks
  // it as modified.
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

}  // namespace
