// Blaedit driven as a user does: its three steps, the picture slots, "Neu" and "Löschen", the
// property rows with their rules, the choice lists, the doodad set chooser, "Laden", saving,
// the animation tick, and undo.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "support/WorkspaceFixture.h"
#include "characters/PropertyPanel.h"
#include "characters/PictureColumn.h"
#include "editing/PropertyRows.h"
#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "session/PictureBox.h"

namespace {

std::string I16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Short(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

std::string DoodadSet(const std::string& bitmap, int count) {
  std::string b = "\x01" + Short(bitmap);
  for (int i = 0; i < count; ++i)  // 8 x 8 sprites side by side, masks below
    b += I16(8 * i) + I16(0) + I16(8 * i) + I16(8) + I16(8) + I16(8) + I16(i + 1);
  return b + std::string(14, '\0');
}
std::string Bmp(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 0));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  return bytes.toStdString();
}

Character Person(const std::string& name, int hp, int maxHp) {
  Character c;
  c.Name = name;
  c.HP = static_cast<Integer>(hp);
  c.MaxHP = static_cast<Integer>(maxHp);
  c.DooDown = 1;
  return c;
}
Item Thing(const std::string& name, int type) {
  Item it;
  it.Name = name;
  it.ItemType = static_cast<Byte>(type);
  it.Visible = true;
  it.Doodad = 1;
  return it;
}

// A game with characters, items, their doodad sets and two scripts, opened in character mode.
struct BlaSession : Session {
  explicit BlaSession(int mode = 5) {
    Write("leute.doo", DoodadSet("leute.bmp", 3));
    Write("leute.bmp", Bmp(24, 16));
    Write("dinge.doo", DoodadSet("dinge.bmp", 2));
    Write("dinge.bmp", Bmp(16, 16));
    Write("kaputt.doo", "\x07");
    Write("heilen.skr", "BEGIN\r\nEND");
    GameData d;
    d.CharDoodadSetName = "leute.doo";
    d.Characters.Add(Person("Alrik", 10, 20));
    d.Characters.Add(Person("Bruna", 7, 7));
    Write("chars.dat", EncodeCharacters(d));
    d.ItemDoodadSetName = "dinge.doo";
    d.Items.Add(Thing("Kurzschwert", 1));
    d.Items.Add(Thing("Feuerball", 2));
    d.Items.Add(Thing("Lederharnisch", 3));
    d.Items.Add(Thing("Brot", 0));
    Write("items.dat", EncodeItems(d));
    OpenTestGame();
    main().MnuMode[mode]->trigger();
    QApplication::setActiveWindow(&bla());
    dialogs.Clear();
  }
  Blaedit& b() { return bla(); }
  void Click(int k) {
    ASSERT_TRUE(b().column->pictures[k]->isVisible()) << "picture " << k;
    QTest::mouseClick(b().column->pictures[k], Qt::LeftButton);
  }
  // Focus on row box k, replace its text by typing, and leave the box again.
  void Type(int k, const QString& text, bool leave = true) {
    QLineEdit* t = b().properties->valueBoxes[k];
    t->setFocus(Qt::TabFocusReason);
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, text);
    if (leave) b().doodadSetChoice->setFocus(Qt::TabFocusReason);
  }
  QStringList Lines() const {
    QStringList r;
    for (int i = 0; i < windows->blaedit->properties->choiceList->count(); ++i)
      r << windows->blaedit->properties->choiceList->item(i)->text();
    return r;
  }
  void ChooseLine(int line) {
    QListWidget* l = b().properties->choiceList;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(line)).center());
  }
};

const QString kStepOneHelp = QString::fromUtf8(
    "Die Eigenschaften des Charakters können in der Liste weiter oben verändert werden. Clicken "
    "sie auf das mit 'OK' beschriftete Kästchen links um zur Charakterauswahl zu kommen. Clicken "
    "sie auf die übrigen Kästchen um einen Doodad für die jeweilige Aktion zu wählen.");

TEST(Blaedit, StepsThroughEntriesSlotsAndDoodads) {
  BlaSession s;
  Game& g = s.game;
  ASSERT_EQ(g.CharacterCount(), 2);
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
  EXPECT_FALSE(s.b().column->pictures[2]->isVisible());
  // Step 0 -> 1: the first character.
  s.Click(0);
  EXPECT_EQ(s.editor.CharEditState, 1);
  EXPECT_EQ(s.editor.SelIndex, 1);
  EXPECT_EQ(s.b().properties->help->text(), kStepOneHelp);
  EXPECT_FALSE(s.b().newButton->isEnabled());
  EXPECT_TRUE(s.b().deleteButton->isEnabled());
  EXPECT_EQ(s.b().properties->valueBoxes[0]->text(), "Alrik");
  EXPECT_EQ(s.b().column->captions[2]->text(), "Nach Links schauend");
  // 1 -> 2: the slot "Nach Links schauend", then doodad 3.
  s.Click(2);
  EXPECT_EQ(s.editor.CharEditState, 2);
  EXPECT_EQ(s.editor.CharEditSlot, 3);
  EXPECT_EQ(s.b().properties->help->text(), QString::fromUtf8("Wählen sie ein Doodad."));
  EXPECT_EQ(s.b().column->captions[2]->text(), "3");
  EXPECT_FALSE(s.b().column->pictures[3]->isVisible()) << "the set has three doodads";
  EXPECT_TRUE(s.b().properties->valueBoxes[0]->isEnabled()) << "the rows stay editable while a doodad is chosen";
  s.Click(2);
  EXPECT_EQ(g.Characters[1].DooLeft, 3);
  EXPECT_EQ(g.Characters[1].DooDown, 1);
  EXPECT_TRUE(s.editor.Modified);
  EXPECT_EQ(s.editor.CharEditState, 1);
  EXPECT_EQ(s.b().properties->help->text(), kStepOneHelp);
  // Slot 1 ("OK (Zurrück)") returns to the choice.
  s.Click(0);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_TRUE(s.b().newButton->isEnabled());
  EXPECT_FALSE(s.b().properties->valueBoxes[0]->isEnabled());
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
}

TEST(Blaedit, TheScrolledColumnChoosesWhatItShows) {
  BlaSession s(6);
  s.b().column->scroll->setValue(2);
  EXPECT_EQ(s.b().column->scroll->maximum(), 4);
  EXPECT_EQ(s.b().column->captions[0]->text(), "Lederharnisch");
  EXPECT_EQ(s.b().column->captions[1]->text(), "Brot");
  EXPECT_FALSE(s.b().column->pictures[2]->isVisible());
  s.Click(1);
  EXPECT_EQ(s.editor.SelIndex, 4);
  EXPECT_EQ(s.b().column->scroll->value(), 0) << "the slots start at the top";
  EXPECT_EQ(s.b().column->captions[0]->text(), "OK (Zurrück)");
}

TEST(Blaedit, ItemSlotsAndTheirDoodads) {
  BlaSession s(6);
  Game& g = s.game;
  s.Click(3);
  ASSERT_EQ(s.editor.SelIndex, 4);
  EXPECT_EQ(s.b().column->captions[1]->text(), "Item Doodad");
  EXPECT_FALSE(s.b().column->pictures[2]->isVisible());
  s.Click(1);
  ASSERT_EQ(s.editor.CharEditState, 2);
  s.Click(1);
  EXPECT_EQ(g.Items[4].Doodad, 2);
  EXPECT_EQ(s.editor.CharEditState, 1);
}

TEST(Blaedit, AnEmptyDoodadSetOpensNoSlot) {
  for (int mode : {5, 6}) {
    SCOPED_TRACE(mode);
    BlaSession s(mode);
    s.Write("leer.doo", DoodadSet("", 0));
    s.game.DoodadSetList.Add("leer.doo");
    s.b().doodadSetChoice->addItem("leer.doo");
    s.b().doodadSetChoice->setCurrentIndex(s.b().doodadSetChoice->count() - 1);
    s.b().OnDoodadSetChosen();
    s.Click(0);
    ASSERT_EQ(s.editor.CharEditState, 1);
    s.Click(1);
    EXPECT_EQ(s.editor.CharEditState, 1) << "nothing to choose from, so the slot stays shut";
  }
}

TEST(Blaedit, LongNamesAreWholeInTheToolTip) {
  BlaSession s(6);
  EXPECT_EQ(s.b().column->captions[0]->toolTip(), "Kurzschwert");
  EXPECT_EQ(s.b().column->captions[2]->toolTip(), "Lederharnisch");
}

TEST(Blaedit, NewCharacterAndItem) {
  BlaSession s;
  Game& g = s.game;
  s.dialogs.inputAnswers = {std::nullopt, QString("   "), QString(" Zwerg ")};
  for (int i = 0; i < 3; ++i) QTest::mouseClick(s.b().newButton, Qt::LeftButton);
  EXPECT_EQ(s.dialogs.Texts("input"),
            std::vector<QString>(3, QString::fromUtf8("Wie soll der neue Character heißen?")));
  EXPECT_EQ(s.dialogs.calls[0].title, "Neuer Character");
  EXPECT_EQ(s.dialogs.lastInputDefault, "Heldwin");
  ASSERT_EQ(g.CharacterCount(), 3) << "cancel and a blank name add nothing";
  EXPECT_EQ(g.Characters[3], Character{" Zwerg "}) << "the name as typed, every number 0";
  EXPECT_EQ(s.b().column->captions[2]->text(), " Zwerg ");
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_TRUE(s.editor.Modified);

  BlaSession t(6);
  t.dialogs.inputAnswers = {QString(""), QString("Trank")};
  QTest::mouseClick(t.b().newButton, Qt::LeftButton);
  EXPECT_EQ(t.game.ItemCount(), 4) << "an item without a name would end items.dat early";
  QTest::mouseClick(t.b().newButton, Qt::LeftButton);
  EXPECT_EQ(t.dialogs.calls[0].title, "Neues Item");
  EXPECT_EQ(t.dialogs.lastInputDefault, "Item");
  ASSERT_EQ(t.game.ItemCount(), 5);
  Item trank;
  trank.Name = "Trank";
  trank.Visible = true;
  EXPECT_EQ(t.game.Items[5], trank);
}

TEST(Blaedit, DeleteAsksAndRenumbersWithoutTouchingReferences) {
  BlaSession s(6);
  Game& g = s.game;
  ASSERT_TRUE(LoadCharacters(g));  // item mode leaves them as they were; here: from the file
  g.Characters[1].StdWep = 3;
  s.Click(1);
  s.dialogs.yesNoAnswers = {false};
  QTest::mouseClick(s.b().deleteButton, Qt::LeftButton);
  ASSERT_EQ(s.dialogs.calls.size(), 1u);
  EXPECT_EQ(s.dialogs.calls[0].kind, "okcancel");
  EXPECT_EQ(s.dialogs.calls[0].text,
            QString::fromUtf8("Das Item Feuerball wird unwiderruflich gelöscht!"));
  EXPECT_EQ(s.dialogs.calls[0].title, QString::fromUtf8("Item löschen"));
  EXPECT_EQ(s.dialogs.calls[0].icon, Dialogs::Icon::Information);
  EXPECT_EQ(g.ItemCount(), 4) << "Cancel keeps it";
  EXPECT_EQ(s.editor.CharEditState, 1);

  s.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(s.b().deleteButton, Qt::LeftButton);
  ASSERT_EQ(g.ItemCount(), 3);
  EXPECT_EQ(g.Items[2].Name, "Lederharnisch");
  EXPECT_EQ(g.Characters[1].StdWep, 3) << "numbers held elsewhere stay";
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_EQ(s.b().column->captions[1]->text(), "Lederharnisch");
  EXPECT_TRUE(s.editor.Modified);

  BlaSession c;
  c.Click(1);
  c.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(c.b().deleteButton, Qt::LeftButton);
  EXPECT_EQ(c.dialogs.calls[0].text,
            QString::fromUtf8("Der Charakter Bruna wird unwiderruflich gelöscht!"));
  EXPECT_EQ(c.dialogs.calls[0].title, QString::fromUtf8("Charakter löschen"));
  ASSERT_EQ(c.game.CharacterCount(), 1);
  c.Click(0);
  QTest::mouseClick(c.b().deleteButton, Qt::LeftButton);
  c.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(c.b().deleteButton, Qt::LeftButton);
  EXPECT_EQ(c.game.CharacterCount(), 0) << "the last one goes too";
  EXPECT_FALSE(c.b().column->pictures[0]->isVisible());
}

TEST(Blaedit, TypingIntoRows) {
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

TEST(Blaedit, ItemRowsClampTheTypeAndReadSichtbar) {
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

TEST(Blaedit, HelpTextsAndChoiceListsFillTheirFields) {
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

TEST(Blaedit, ItemChoiceListsOfTypesAndScripts) {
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

TEST(Blaedit, TheDoodadSetChooser) {
  BlaSession s;
  Game& g = s.game;
  QComboBox* c = s.b().doodadSetChoice;
  EXPECT_EQ(c->currentText(), "leute.doo");
  c->setCurrentIndex(c->findText("dinge.doo"));
  emit c->activated(c->currentIndex());
  EXPECT_EQ(g.CharDoodadSetName, "dinge.doo");
  EXPECT_EQ(g.CharDoodadCount(), 2);
  EXPECT_EQ(s.b().pictureSource->surface.Width(), 16) << "the pictures come from the set's bitmap";
  EXPECT_TRUE(s.editor.Modified);
  // A set that cannot be read: the message, and everything stays with the set in use.
  c->setCurrentIndex(c->findText("kaputt.doo"));
  emit c->activated(c->currentIndex());
  ASSERT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Fehler beim laden des Doodad Set!"});
  EXPECT_EQ(s.dialogs.calls[0].title, "Fehlar");
  EXPECT_EQ(s.dialogs.calls[0].icon, Dialogs::Icon::Exclamation);
  EXPECT_EQ(g.CharDoodadSetName, "dinge.doo");
  EXPECT_EQ(g.CharDoodadCount(), 2);
  EXPECT_EQ(c->currentText(), "dinge.doo");
}

TEST(Blaedit, LadenRestoresTheSavedCharacters) {
  BlaSession s;
  Game& g = s.game;
  s.Click(1);
  s.Type(0, "Brunhild");
  s.dialogs.yesNoAnswers = {false};
  s.b().Datei.ladmnu->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie die zuletzt gespeicherte Version wieder herstellen?"});
  EXPECT_EQ(s.dialogs.calls[0].title, "Laden?");
  EXPECT_EQ(g.Characters[2].Name, "Brunhild") << "No keeps the edits";
  s.dialogs.yesNoAnswers = {true};
  s.b().Datei.ladmnu->trigger();
  EXPECT_EQ(g.Characters[2].Name, "Bruna");
  EXPECT_EQ(s.b().properties->valueBoxes[0]->text(), "Bruna");
  EXPECT_EQ(s.editor.CharEditState, 1) << "the character is still there";
  // A file with fewer characters than the one being edited: back to the choice.
  GameData one;
  one.CharDoodadSetName = "leute.doo";
  one.Characters.Add(Person("Alrik", 1, 1));
  s.Write("chars.dat", EncodeCharacters(one));
  s.dialogs.yesNoAnswers = {true};
  s.b().Datei.ladmnu->trigger();
  EXPECT_EQ(g.CharacterCount(), 1);
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_FALSE(s.b().properties->valueBoxes[0]->isEnabled());
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
  EXPECT_FALSE(s.b().column->pictures[1]->isVisible());

  BlaSession items(6);
  items.b().Datei.ladmnu->trigger();
  EXPECT_EQ(items.dialogs.calls.size(), 0u) << "item mode has nothing to restore";
}

TEST(Blaedit, EditsAreSavedAndComeBackWithTheGame) {
  BlaSession s;
  s.Click(0);
  s.Type(1, "33");
  s.Type(6, "9");
  s.dialogs.yesNoAnswers = {true};
  s.b().Datei.SaveMnu->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie die Charakter abspeichern?"});
  GameData d;
  ASSERT_TRUE(DecodeCharacters(d, s.Read("chars.dat")));
  EXPECT_EQ(d.Characters[1].HP, 33);
  EXPECT_EQ(d.Characters[1].MaxHP, 33);
  EXPECT_EQ(d.Characters[1].Str, 9);
  EXPECT_EQ(d.CharDoodadSetName, "leute.doo");
  // Another mode and back: the characters are read from the file again.
  s.b().MnuMode[0]->trigger();
  s.main().MnuMode[5]->trigger();
  EXPECT_EQ(s.game.Characters[1].Str, 9);
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
}

TEST(Blaedit, TheAnimationTickRedrawsOnlyWhileTicked) {
  BlaSession s;
  Game& g = s.game;
  g.CharDoodads[1].Anim = 2;
  RestartAnimation(g);
  EXPECT_TRUE(s.b().animationClock->isActive()) << "the tick runs while the window is shown";
  s.b().OnAnimationTick();
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[2]);
  s.b().animationEntry->trigger();  // off: restarts the animation
  EXPECT_FALSE(s.b().animationEntry->isChecked());
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[1]);
  s.b().OnAnimationTick();
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[1]);
  s.b().MnuMode[0]->trigger();
  EXPECT_FALSE(s.b().animationClock->isActive());
}

TEST(Blaedit, TheWindowKeepsItsSize) {
  BlaSession s;
  const QSize size = s.b().size();
  s.b().resize(size + QSize(200, 150));
  QApplication::processEvents();
  EXPECT_EQ(s.b().size(), size);
}

TEST(Blaedit, UndoAndRedoOfRowEditsNameTheirStep) {
  BlaSession s;
  Game& g = s.game;
  Blaedit& b = s.b();
  s.Click(0);
  s.Type(1, "25");  // raises MaxHP too
  s.Type(6, "9");
  EXPECT_TRUE(b.Bearbeiten.UndoMnu->isEnabled());
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Stärke"));
  EXPECT_FALSE(b.Bearbeiten.RedoMnu->isEnabled());
  // Ctrl+Z in a row box undoes the window's step, not just the box's text.
  b.properties->valueBoxes[6]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(g.Characters[1].Str, 0);
  EXPECT_EQ(b.properties->valueBoxes[6]->text(), "0");
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Lebenspunkte"));
  EXPECT_EQ(b.Bearbeiten.RedoMnu->text(), QString::fromUtf8("Wiederholen: Stärke"));
  // The keystrokes of one row are one step, and it takes back both points.
  b.Bearbeiten.UndoMnu->trigger();
  EXPECT_EQ(g.Characters[1].HP, 10);
  EXPECT_EQ(g.Characters[1].MaxHP, 20);
  EXPECT_EQ(b.properties->valueBoxes[1]->text(), "10");
  EXPECT_EQ(b.properties->valueBoxes[2]->text(), "20");
  EXPECT_FALSE(b.Bearbeiten.UndoMnu->isEnabled());
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig"));
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(g.Characters[1].HP, 25);
  QTest::keyClick(b.properties->valueBoxes[6], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g.Characters[1].Str, 9);
  EXPECT_EQ(s.editor.CharEditState, 1) << "the step stays where the user is";
  // Another mode drops the steps.
  b.MnuMode[6]->trigger();
  EXPECT_FALSE(b.Bearbeiten.UndoMnu->isEnabled());
  EXPECT_FALSE(b.Bearbeiten.RedoMnu->isEnabled());
}

TEST(Blaedit, UndoOfNewDeleteSlotAndSetChoice) {
  BlaSession s;
  Game& g = s.game;
  Blaedit& b = s.b();
  const List1<Character> before = g.Characters;
  s.dialogs.inputAnswers = {QString("Zwerg")};
  QTest::mouseClick(b.newButton, Qt::LeftButton);
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Neuer Charakter"));
  s.Click(2);  // the new one
  s.Click(1);  // "Nach Unten schauend"
  s.Click(2);  // doodad 3
  EXPECT_EQ(g.Characters[3].DooDown, 3);
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Nach Unten schauend"));
  s.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(b.deleteButton, Qt::LeftButton);
  ASSERT_EQ(g.CharacterCount(), 2);
  b.Bearbeiten.UndoMnu->trigger();
  ASSERT_EQ(g.CharacterCount(), 3) << "the deleted character is back";
  EXPECT_EQ(g.Characters[3].DooDown, 3);
  EXPECT_EQ(b.column->captions[2]->text(), "Zwerg");
  b.Bearbeiten.UndoMnu->trigger();
  b.Bearbeiten.UndoMnu->trigger();
  EXPECT_EQ(g.Characters, before);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_FALSE(b.column->pictures[2]->isVisible());
  // The doodad set choice comes back with its pictures.
  QComboBox* c = b.doodadSetChoice;
  c->setCurrentIndex(c->findText("dinge.doo"));
  emit c->activated(c->currentIndex());
  ASSERT_EQ(b.pictureSource->surface.Width(), 16);
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Doodad Set wählen"));
  b.Bearbeiten.UndoMnu->trigger();
  EXPECT_EQ(g.CharDoodadSetName, "leute.doo");
  EXPECT_EQ(g.CharDoodadCount(), 3);
  EXPECT_EQ(b.pictureSource->surface.Width(), 24);
  EXPECT_EQ(c->currentText(), "leute.doo");
  // "Laden" replaces the characters: nothing left to undo.
  b.Bearbeiten.RedoMnu->trigger();
  s.dialogs.yesNoAnswers = {true};
  b.Datei.ladmnu->trigger();
  EXPECT_FALSE(b.Bearbeiten.UndoMnu->isEnabled());
  EXPECT_FALSE(b.Bearbeiten.RedoMnu->isEnabled());
}

TEST(Blaedit, UndoOfAnItemChoiceAndOfAnEntryWhileItIsEdited) {
  BlaSession s(6);
  Game& g = s.game;
  Blaedit& b = s.b();
  s.Click(0);
  b.properties->valueBoxes[1]->setFocus(Qt::TabFocusReason);
  s.ChooseLine(3);
  EXPECT_EQ(g.Items[1].ItemType, 3);
  EXPECT_EQ(b.Bearbeiten.UndoMnu->text(), QString::fromUtf8("Rückgängig: Typ"));
  b.Bearbeiten.UndoMnu->trigger();
  EXPECT_EQ(g.Items[1].ItemType, 1);
  EXPECT_EQ(b.properties->valueBoxes[1]->text(), "1");
  // A new item, opened, then its creation undone: the window cannot stay on it.
  s.Click(0);  // back to the choice
  s.dialogs.inputAnswers = {QString("Trank")};
  QTest::mouseClick(b.newButton, Qt::LeftButton);
  s.Click(4);
  ASSERT_EQ(s.editor.SelIndex, 5);
  b.Bearbeiten.UndoMnu->trigger();
  EXPECT_EQ(g.ItemCount(), 4);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_EQ(s.editor.SelIndex, 0);
}

}  // namespace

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

TEST(Blaedit, NumberRowsTakeWhatIsTypedKeyByKey) {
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

TEST(Blaedit, TheWheelScrollsThePictureColumnAndANameChoosesAsItsPictureDoes) {
  BlaSession s;
  for (int i = 0; i < 14; ++i) {
    s.dialogs.inputAnswers = {QStringLiteral("Figur %1").arg(i)};
    s.b().OnNewClicked();
  }
  ASSERT_EQ(s.game.CharacterCount(), 16);
  ASSERT_GT(s.b().column->scroll->maximum(), 3);
  const auto wheel = [&](QWidget* over, int dy) {
    QWheelEvent ev(QPointF(4, 4), QPointF(over->mapToGlobal(QPoint(4, 4))), QPoint(),
                   QPoint(0, dy), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &ev);
  };
  wheel(s.b().column->pictures[0], -120);
  EXPECT_EQ(s.b().column->scroll->value(), 1);
  wheel(s.b().column->captions[2], -240);
  EXPECT_EQ(s.b().column->scroll->value(), 3);
  wheel(s.b().column->pictures[1], 120);
  EXPECT_EQ(s.b().column->scroll->value(), 2);
  wheel(s.b().properties->valueBoxes[0], -120);  // the property grid keeps its own wheel
  EXPECT_EQ(s.b().column->scroll->value(), 2);

  // Entry 3 of the column is character 2 + 3 = 5: its name chooses it.
  ASSERT_TRUE(s.b().column->captions[2]->isVisible());
  const QString name = s.b().column->captions[2]->text();
  QTest::mouseClick(s.b().column->captions[2], Qt::LeftButton);
  EXPECT_EQ(s.editor.CharEditState, 1);
  EXPECT_EQ(s.editor.SelIndex, 5);
  EXPECT_EQ(QString::fromStdString(s.game.Characters[5].Name), name);
}
