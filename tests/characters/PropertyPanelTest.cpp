// The property panel of the character and item editor: typing into the rows and their rules,
// the help texts and the choice lists, and the steps the edits make.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "characters/BlaeditFixture.h"
#include "characters/PictureColumn.h"
#include "characters/PropertyPanel.h"
#include "session/PictureBox.h"

TEST(PropertyPanel, TypingIntoRows) {
  BlaSession s;
  Game& g = s.game;
  s.Click(0);
  // HP above MaxHP raises MaxHP, and its row shows it while the HP row is still being typed.
  s.Type(1, "25", false);
  EXPECT_EQ(g.Characters[1].HP, 25);
  EXPECT_EQ(g.Characters[1].MaxHP, 25);
  EXPECT_EQ(s.b().properties->valueBoxes[2]->text(), "25");
  // Lowering MaxHP below HP lowers HP.
  s.Type(2, "8");
  EXPECT_EQ(g.Characters[1].HP, 8);
  EXPECT_EQ(s.b().properties->valueBoxes[1]->text(), "8");
  // Typed digit by digit, a maximum passes through small values on its way; the points it
  // pulled down on the way come back with the whole number.
  s.Type(1, "100");
  s.Type(2, "120", false);
  EXPECT_EQ(g.Characters[1].MaxHP, 120);
  EXPECT_EQ(g.Characters[1].HP, 100);
  EXPECT_EQ(s.b().properties->valueBoxes[1]->text(), "100");
  s.b().doodadSetChoice->setFocus(Qt::TabFocusReason);
  // A number beyond the Integer range is clamped, never wrapped; the row shows the stored value
  // once it loses the focus.
  s.Type(5, "70000", false);
  EXPECT_EQ(g.Characters[1].EP, 32767);
  EXPECT_EQ(s.b().properties->valueBoxes[5]->text(), "70000");
  s.b().doodadSetChoice->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s.b().properties->valueBoxes[5]->text(), "32767");
  // An emptied name is stored as "Namenlos" and shown so after the focus leaves.
  s.Type(0, "", false);
  EXPECT_EQ(g.Characters[1].Name, "Namenlos");
  EXPECT_EQ(s.b().properties->valueBoxes[0]->text(), "");
  s.b().doodadSetChoice->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s.b().properties->valueBoxes[0]->text(), "Namenlos");
  EXPECT_TRUE(s.editor.Modified);
  // Scrolled by three rows, box 0 is row 3 ("Magiepunkte").
  s.b().properties->rowScroll->setValue(3);
  EXPECT_EQ(s.b().properties->captions[0]->text(), "Magiepunkte");
  s.Type(0, "4");
  EXPECT_EQ(g.Characters[1].MP, 4);
  EXPECT_EQ(g.Characters[1].MaxMP, 4);
  EXPECT_EQ(s.b().properties->valueBoxes[1]->text(), "4");
}

TEST(PropertyPanel, ItemRowsClampTheTypeAndReadSichtbar) {
  BlaSession s(6);
  Game& g = s.game;
  s.Click(0);
  s.Type(1, "300");
  EXPECT_EQ(g.Items[1].ItemType, 255);
  EXPECT_EQ(s.b().properties->valueBoxes[1]->text(), "255");
  s.Type(3, " nie");
  EXPECT_FALSE(g.Items[1].Visible);
  EXPECT_EQ(s.b().properties->valueBoxes[3]->text(), "Nein");
  s.Type(3, "");
  EXPECT_TRUE(g.Items[1].Visible);
  s.Type(5, "zauber.skr");
  EXPECT_EQ(g.Items[1].Script, "zauber.skr");
  EXPECT_FALSE(s.b().properties->valueBoxes[7]->isEnabled()) << "items have seven rows";
}

TEST(PropertyPanel, HelpTextsAndChoiceListsFillTheirFields) {
  BlaSession s;
  Game& g = s.game;
  s.Click(0);
  QTest::mouseClick(s.b().properties->captions[1], Qt::LeftButton);
  EXPECT_TRUE(s.b().properties->valueBoxes[1]->hasFocus()) << "clicking a caption focuses its row";
  EXPECT_TRUE(s.b().properties->help->text().startsWith("Die Anzahl der Lebenspunkte"));
  EXPECT_FALSE(s.b().properties->choiceList->isVisible());
  EXPECT_EQ(s.b().properties->help->width(), 225);
  s.b().properties->rowScroll->setValue(3);
  // "Standartwaffe" (row 11, box 8): weapons and spells.
  s.b().properties->valueBoxes[8]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s.b().properties->ShittMode, kWeaponChoice);
  EXPECT_TRUE(s.b().properties->choiceList->isVisible());
  EXPECT_EQ(s.b().properties->help->width(), 129);
  EXPECT_EQ(s.Lines(), (QStringList{"Kurzschwert", "Feuerball"}));
  EXPECT_EQ(s.b().properties->listNumbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(g.Characters[1].StdWep, 0) << "showing the list chooses nothing";
  s.ChooseLine(1);
  EXPECT_EQ(g.Characters[1].StdWep, 2);
  EXPECT_EQ(s.b().properties->valueBoxes[8]->text(), "2");
  EXPECT_TRUE(s.editor.Modified);
  // "Standartrüstung": armours only.
  s.b().properties->valueBoxes[9]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s.Lines(), QStringList{"Lederharnisch"});
  s.ChooseLine(0);
  EXPECT_EQ(g.Characters[1].StdArm, 3);
  EXPECT_EQ(s.b().properties->valueBoxes[9]->text(), "3");
  // A row without a list hides it again.
  s.b().properties->valueBoxes[0]->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(s.b().properties->choiceList->isVisible());
  EXPECT_EQ(s.b().properties->ShittMode, kNoChoice);
  EXPECT_EQ(s.b().properties->help->width(), 225);
}

TEST(PropertyPanel, ItemChoiceListsOfTypesAndScripts) {
  BlaSession s(6);
  Game& g = s.game;
  s.Click(3);
  s.b().properties->valueBoxes[1]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(s.Lines(),
            (QStringList{"Gegenstand", "Waffe", "Zauberspruch", QString::fromUtf8("Rüstung")}));
  s.ChooseLine(3);
  EXPECT_EQ(g.Items[4].ItemType, 3);
  EXPECT_EQ(s.b().properties->valueBoxes[1]->text(), "3");
  for (int k : {5, 6}) {
    s.b().properties->valueBoxes[k]->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(s.Lines(), (QStringList{"autoexec.skr", "heilen.skr"})) << k;
    s.ChooseLine(1);
    EXPECT_EQ(s.b().properties->valueBoxes[k]->text(), "heilen.skr");
  }
  EXPECT_EQ(g.Items[4].Script, "heilen.skr");
  EXPECT_EQ(g.Items[4].FightScript, "heilen.skr");
}

TEST(PropertyPanel, UndoAndRedoOfRowEditsNameTheirStep) {
  BlaSession s;
  Game& g = s.game;
  Blaedit& b = s.b();
  s.Click(0);
  s.Type(1, "25");  // raises MaxHP too
  s.Type(6, "9");
  EXPECT_TRUE(b.editMenu.undoEntry->isEnabled());
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Stärke"));
  EXPECT_FALSE(b.editMenu.redoEntry->isEnabled());
  // Ctrl+Z in a row box undoes the window's step, not just the box's text.
  b.properties->valueBoxes[6]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(g.Characters[1].Str, 0);
  EXPECT_EQ(b.properties->valueBoxes[6]->text(), "0");
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Lebenspunkte"));
  EXPECT_EQ(b.editMenu.redoEntry->text(), QString::fromUtf8("Wiederholen: Stärke"));
  // The keystrokes of one row are one step, and it takes back both points.
  b.editMenu.undoEntry->trigger();
  EXPECT_EQ(g.Characters[1].HP, 10);
  EXPECT_EQ(g.Characters[1].MaxHP, 20);
  EXPECT_EQ(b.properties->valueBoxes[1]->text(), "10");
  EXPECT_EQ(b.properties->valueBoxes[2]->text(), "20");
  EXPECT_FALSE(b.editMenu.undoEntry->isEnabled());
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig"));
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(g.Characters[1].HP, 25);
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g.Characters[1].Str, 9);
  EXPECT_EQ(s.editor.CharEditState, 1) << "the step stays where the user is";
  // Another mode drops the steps.
  b.modeEntries[6]->trigger();
  EXPECT_FALSE(b.editMenu.undoEntry->isEnabled());
  EXPECT_FALSE(b.editMenu.redoEntry->isEnabled());
}

// Typing key by key into the number rows: an entry without a number yet is not applied and
// stays as typed; a bounded number says so in the status bar; leaving or Enter shows the value
// in force.
struct RowTyping {
  int mode, row;
  std::vector<const char*> keys;  // "<Back" a backspace, "<Enter", else typed
  int value;                      // in force after the keys
  const char* shown;
  const char* note;  // part of the status bar's note, "" for none
};

TEST(PropertyPanel, NumberRowsTakeWhatIsTypedKeyByKey) {
  const RowTyping cases[] = {
      {5, 1, {"-"}, 10, "-", ""},
      {5, 1, {"-", "4"}, -4, "-4", ""},
      {5, 5, {"99999999"}, 32767, "99999999", "99999999 ist auf 32767 begrenzt"},
      {5, 5, {"-99999"}, -32768, "-99999", "auf -32768 begrenzt"},
      {5, 3, {"4", "<Back"}, 4, "", ""},
      {6, 1, {"7", "<Back"}, 7, "", ""},
      {6, 1, {"300"}, 255, "300", "300 ist auf 255 begrenzt, den größten Wert"},
      {6, 4, {"5", "<Back", "-", "3"}, -3, "-3", ""},
  };
  for (const RowTyping& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row << " keys "
                                    << testing::PrintToString(
                                           std::vector<std::string>(c.keys.begin(), c.keys.end())));
    BlaSession s(c.mode);
    s.Click(0);
    QLineEdit* t = s.b().properties->valueBoxes[c.row];
    s.Type(c.row, "", false);
    for (const std::string k : c.keys) {
      if (k == "<Back") QTest::keyClick(t, Qt::Key_Backspace);
      else QTest::keyClicks(t, QString::fromStdString(k));
    }
    const int value = c.mode == 5 ? std::stoi(CharacterRowText(s.game.Characters[1], c.row))
                                  : std::stoi(ItemRowText(s.game.Items[1], c.row));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(t->text(), QString::fromUtf8(c.shown));
    const QString note = s.b().findChild<QStatusBar*>("StatusBar")->currentMessage();
    if (*c.note) EXPECT_TRUE(note.contains(QString::fromUtf8(c.note))) << note.toStdString();
    else EXPECT_EQ(note, "");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(t->text(), QString::number(c.value)) << "Enter shows the value in force";
  }
}
