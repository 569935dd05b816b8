// Blaedit driven as a user does: its three steps, the picture slots, "Neu" and "Löschen", the
// doodad set chooser, "Laden", saving, the animation tick, and undo. The property rows and the
// picture column have tests of their own.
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

#include "characters/BlaeditFixture.h"
#include "support/WorkspaceFixture.h"
#include "characters/PropertyPanel.h"
#include "characters/PictureColumn.h"
#include "editing/PropertyRows.h"
#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "session/PictureBox.h"

namespace {

// Drives the editor window with clicks, keys and menu entries and checks the game data, the
// editor's state and the widgets side by side. CharEditState leads from 0, the choice of an entry,
// to 1, its slots, and 2, the doodads for one slot; choosing a doodad stores it and returns to 1.
// Click counts from 0 while entries, slots and doodads count from 1, so Click(2) means slot 3 or
// doodad 3, depending on the state. Each test builds its own BlaSession, and answers are queued
// before the click that asks for them.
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
  // Only the opened slot changes; the downward doodad keeps the 1 that Person gave it.
  EXPECT_EQ(g.Characters[1].DooDown, 1);
  EXPECT_TRUE(s.editor.Modified);
  EXPECT_EQ(s.editor.CharEditState, 1);
  EXPECT_EQ(s.b().properties->help->text(), kStepOneHelp);
  // Slot 1 ("OK (Zurrück)") returns to the choice.
  s.Click(0);
  EXPECT_EQ(s.editor.CharEditState, 0);
  // 0 means no entry is selected, since entries count from 1.
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_TRUE(s.b().newButton->isEnabled());
  EXPECT_FALSE(s.b().properties->valueBoxes[0]->isEnabled());
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
}

// An item has just two slots, "OK" and its one doodad, where a character has one for each
// direction and more.
TEST(Blaedit, ItemSlotsAndTheirDoodads) {
  BlaSession s(6);
  Game& g = s.game;
  s.Click(3);
  ASSERT_EQ(s.editor.SelIndex, 4);
  EXPECT_EQ(s.b().column->captions[1]->text(), "Item Doodad");
  EXPECT_FALSE(s.b().column->pictures[2]->isVisible());
  s.Click(1);
  // Stops here if the slot did not open, because the next click hits the same picture and means
  // doodad 2 only in state 2.
  ASSERT_EQ(s.editor.CharEditState, 2);
  s.Click(1);
  EXPECT_EQ(g.Items[4].Doodad, 2);
  EXPECT_EQ(s.editor.CharEditState, 1);
}

// Runs in both modes, as characters and items keep separate doodad sets.
TEST(Blaedit, AnEmptyDoodadSetOpensNoSlot) {
  for (int mode : {5, 6}) {
    SCOPED_TRACE(mode);
    BlaSession s(mode);
    // A count of 0 gives a readable file without a single sprite, unlike "kaputt.doo", which fails
    // to load.
    s.Write("leer.doo", DoodadSet("", 0));
    // The file is written after the game was opened, so its name is added by hand to the game's
    // list and to the chooser.
    s.game.DoodadSetList.Add("leer.doo");
    s.b().doodadSetChoice->addItem("leer.doo");
    s.b().doodadSetChoice->setCurrentIndex(s.b().doodadSetChoice->count() - 1);
    // Setting the index from code does not emit activated, so the handler is called directly.
    s.b().OnDoodadSetChosen();
    // The entry can still be opened although the set has no pictures to show for it.
    s.Click(0);
    ASSERT_EQ(s.editor.CharEditState, 1);
    s.Click(1);
    EXPECT_EQ(s.editor.CharEditState, 1) << "nothing to choose from, so the slot stays shut";
  }
}

TEST(Blaedit, NewCharacterAndItem) {
  BlaSession s;
  Game& g = s.game;
  // One answer for each of the three clicks below: cancel, a blank name, and a name with spaces
  // around it.
  s.dialogs.inputAnswers = {std::nullopt, QString("   "), QString(" Zwerg ")};
  for (int i = 0; i < 3; ++i) QTest::mouseClick(s.b().newButton, Qt::LeftButton);
  EXPECT_EQ(s.dialogs.Texts("input"),
            std::vector<QString>(3, QString::fromUtf8("Wie soll der neue Character heißen?")));
  EXPECT_EQ(s.dialogs.calls[0].title, "Neuer Character");
  EXPECT_EQ(s.dialogs.lastInputDefault, "Heldwin");
  ASSERT_EQ(g.CharacterCount(), 3) << "cancel and a blank name add nothing";
  // Comparing the whole character also catches a field that was filled by mistake. The spaces
  // stay: a blank name is refused, but a valid one is not trimmed.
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
  // Unlike a new character, a new item has one preset besides its name: it is visible.
  Item trank;
  trank.Name = "Trank";
  trank.Visible = true;
  EXPECT_EQ(t.game.Items[5], trank);
}

// Deleting closes the gap in the item list, but item numbers stored in characters are not
// adjusted.
TEST(Blaedit, DeleteAsksAndRenumbersWithoutTouchingReferences) {
  BlaSession s(6);
  Game& g = s.game;
  ASSERT_TRUE(LoadCharacters(g));  // item mode leaves them as they were; here: from the file
  g.Characters[1].StdWep = 3;
  s.Click(1);
  // The OK/Cancel question takes its answer from yesNoAnswers too; false stands for Cancel.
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
  // The 3 meant "Lederharnisch" before; with "Feuerball" gone that item is number 2, and 3 now
  // means "Brot".
  EXPECT_EQ(g.Characters[1].StdWep, 3) << "numbers held elsewhere stay";
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_EQ(s.b().column->captions[1]->text(), "Lederharnisch");
  EXPECT_TRUE(s.editor.Modified);

  // The same in character mode, where title and text differ, down to an empty list.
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

// Choosing a set replaces its name, its doodads and the picture surface together; a set that fails
// to load must change none of them.
TEST(Blaedit, TheDoodadSetChooser) {
  BlaSession s;
  Game& g = s.game;
  QComboBox* c = s.b().doodadSetChoice;
  EXPECT_EQ(c->currentText(), "leute.doo");
  c->setCurrentIndex(c->findText("dinge.doo"));
  // Qt emits activated only when a user picks a line, so the test emits it after setting the
  // index.
  emit c->activated(c->currentIndex());
  EXPECT_EQ(g.CharDoodadSetName, "dinge.doo");
  EXPECT_EQ(g.CharDoodadCount(), 2);
  // "dinge.bmp" is 16 wide and "leute.bmp" 24, so the width tells which bitmap is loaded.
  EXPECT_EQ(s.b().pictureSource->surface.Width(), 16) << "the pictures come from the set's bitmap";
  EXPECT_TRUE(s.editor.Modified);
  // A set that cannot be read: the message, and everything stays with the set in use.
  c->setCurrentIndex(c->findText("kaputt.doo"));
  emit c->activated(c->currentIndex());
  ASSERT_EQ(s.dialogs.Texts("message"), std::vector<QString>{"Fehler beim laden des Doodad Set!"});
  // Being the first call, it also shows that the successful choice above raised no dialog.
  EXPECT_EQ(s.dialogs.calls[0].title, "Fehlar");
  EXPECT_EQ(s.dialogs.calls[0].icon, Dialogs::Icon::Exclamation);
  EXPECT_EQ(g.CharDoodadSetName, "dinge.doo");
  EXPECT_EQ(g.CharDoodadCount(), 2);
  // The chooser had already moved to "kaputt.doo" and has to be set back to the set in use.
  EXPECT_EQ(c->currentText(), "dinge.doo");
}

// "Laden" reads chars.dat again after a question, and the window stays on the edited entry as long
// as its number still exists.
TEST(Blaedit, LadenRestoresTheSavedCharacters) {
  BlaSession s;
  Game& g = s.game;
  s.Click(1);
  s.Type(0, "Brunhild");
  s.dialogs.yesNoAnswers = {false};
  s.b().fileMenu.loadEntry->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie die zuletzt gespeicherte Version wieder herstellen?"});
  EXPECT_EQ(s.dialogs.calls[0].title, "Laden?");
  EXPECT_EQ(g.Characters[2].Name, "Brunhild") << "No keeps the edits";
  s.dialogs.yesNoAnswers = {true};
  s.b().fileMenu.loadEntry->trigger();
  EXPECT_EQ(g.Characters[2].Name, "Bruna");
  // The open row has to be refilled as well, or it would go on showing the discarded name.
  EXPECT_EQ(s.b().properties->valueBoxes[0]->text(), "Bruna");
  EXPECT_EQ(s.editor.CharEditState, 1) << "the character is still there";
  // A file with fewer characters than the one being edited: back to the choice.
  GameData one;
  one.CharDoodadSetName = "leute.doo";
  one.Characters.Add(Person("Alrik", 1, 1));
  // Character 2 is open, but the file now holds one, so the selection would point past the end of
  // the list.
  s.Write("chars.dat", EncodeCharacters(one));
  s.dialogs.yesNoAnswers = {true};
  s.b().fileMenu.loadEntry->trigger();
  EXPECT_EQ(g.CharacterCount(), 1);
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_FALSE(s.b().properties->valueBoxes[0]->isEnabled());
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
  EXPECT_FALSE(s.b().column->pictures[1]->isVisible());

  BlaSession items(6);
  items.b().fileMenu.loadEntry->trigger();
  EXPECT_EQ(items.dialogs.calls.size(), 0u) << "item mode has nothing to restore";
}

TEST(Blaedit, EditsAreSavedAndComeBackWithTheGame) {
  BlaSession s;
  s.Click(0);
  // 33 is above the maximum of 20, so MaxHP is raised to 33 and both values must reach the file.
  s.Type(1, "33");
  s.Type(6, "9");
  s.dialogs.yesNoAnswers = {true};
  s.b().fileMenu.saveEntry->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"),
            std::vector<QString>{"Wollen sie die Charakter abspeichern?"});
  // Decoding into a fresh GameData checks what was written, not what the editor still holds in
  // memory.
  GameData d;
  ASSERT_TRUE(DecodeCharacters(d, s.Read("chars.dat")));
  EXPECT_EQ(d.Characters[1].HP, 33);
  EXPECT_EQ(d.Characters[1].MaxHP, 33);
  EXPECT_EQ(d.Characters[1].Str, 9);
  EXPECT_EQ(d.CharDoodadSetName, "leute.doo");
  // Another mode and back: the characters are read from the file again.
  s.b().modeEntries[0]->trigger();
  s.main().modeEntries[5]->trigger();
  EXPECT_EQ(s.game.Characters[1].Str, 9);
  EXPECT_EQ(s.b().column->captions[0]->text(), "Alrik");
}

TEST(Blaedit, TheAnimationTickRedrawsOnlyWhileTicked) {
  BlaSession s;
  Game& g = s.game;
  // Makes doodad 2 the next frame of doodad 1, so that a tick has a visible effect.
  g.CharDoodads[1].Anim = 2;
  RestartAnimation(g);
  EXPECT_TRUE(s.b().animationClock->isActive()) << "the tick runs while the window is shown";
  // Called directly, so the test need not wait for the clock.
  s.b().OnAnimationTick();
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[2]);
  s.b().animationEntry->trigger();  // off: restarts the animation
  EXPECT_FALSE(s.b().animationEntry->isChecked());
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[1]);
  // With the entry unticked a tick must leave the frames alone, even though Anim still points to
  // doodad 2.
  s.b().OnAnimationTick();
  EXPECT_EQ(g.CharDoodadFrames[1], g.CharDoodads[1]);
  s.b().modeEntries[0]->trigger();
  EXPECT_FALSE(s.b().animationClock->isActive());
}

TEST(Blaedit, TheWindowKeepsItsSize) {
  BlaSession s;
  const QSize size = s.b().size();
  s.b().resize(size + QSize(200, 150));
  // Lets pending resize and layout events run before the size is compared.
  QApplication::processEvents();
  EXPECT_EQ(s.b().size(), size);
}

// Takes back a creation, a slot choice and a deletion in reverse order, then a set choice, and
// checks the window after the data.
TEST(Blaedit, UndoOfNewDeleteSlotAndSetChoice) {
  BlaSession s;
  Game& g = s.game;
  Blaedit& b = s.b();
  // A copy, not a reference, so the edits below cannot change the list it is compared with.
  const OneBasedList<Character> before = g.Characters;
  s.dialogs.inputAnswers = {QString("Zwerg")};
  QTest::mouseClick(b.newButton, Qt::LeftButton);
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Neuer Charakter"));
  s.Click(2);  // the new one
  s.Click(1);  // "Nach Unten schauend"
  s.Click(2);  // doodad 3
  EXPECT_EQ(g.Characters[3].DooDown, 3);
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Nach Unten schauend"));
  s.dialogs.yesNoAnswers = {true};
  QTest::mouseClick(b.deleteButton, Qt::LeftButton);
  ASSERT_EQ(g.CharacterCount(), 2);
  b.editMenu.undoEntry->trigger();
  ASSERT_EQ(g.CharacterCount(), 3) << "the deleted character is back";
  // The character returns with its edited doodad, not as it was when created.
  EXPECT_EQ(g.Characters[3].DooDown, 3);
  EXPECT_EQ(b.column->captions[2]->text(), "Zwerg");
  // The two steps left are the slot choice and the creation, undone in that order.
  b.editMenu.undoEntry->trigger();
  b.editMenu.undoEntry->trigger();
  EXPECT_EQ(g.Characters, before);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_FALSE(b.column->pictures[2]->isVisible());
  // The doodad set choice comes back with its pictures.
  QComboBox* c = b.doodadSetChoice;
  c->setCurrentIndex(c->findText("dinge.doo"));
  emit c->activated(c->currentIndex());
  ASSERT_EQ(b.pictureSource->surface.Width(), 16);
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Doodad Set wählen"));
  b.editMenu.undoEntry->trigger();
  EXPECT_EQ(g.CharDoodadSetName, "leute.doo");
  EXPECT_EQ(g.CharDoodadCount(), 3);
  // Undo has to load the old bitmap again too: three sprites of 8 make 24.
  EXPECT_EQ(b.pictureSource->surface.Width(), 24);
  EXPECT_EQ(c->currentText(), "leute.doo");
  // "Laden" replaces the characters: nothing left to undo.
  b.editMenu.redoEntry->trigger();
  s.dialogs.yesNoAnswers = {true};
  b.fileMenu.loadEntry->trigger();
  EXPECT_FALSE(b.editMenu.undoEntry->isEnabled());
  EXPECT_FALSE(b.editMenu.redoEntry->isEnabled());
}

// Undo works while an entry is open: a changed value is refreshed in place, but an entry that
// disappears closes its slots.
TEST(Blaedit, UndoOfAnItemChoiceAndOfAnEntryWhileItIsEdited) {
  BlaSession s(6);
  Game& g = s.game;
  Blaedit& b = s.b();
  s.Click(0);
  b.properties->valueBoxes[1]->setFocus(Qt::TabFocusReason);
  s.ChooseLine(3);
  EXPECT_EQ(g.Items[1].ItemType, 3);
  EXPECT_EQ(b.editMenu.undoEntry->text(), QString::fromUtf8("Rückgängig: Typ"));
  b.editMenu.undoEntry->trigger();
  EXPECT_EQ(g.Items[1].ItemType, 1);
  EXPECT_EQ(b.properties->valueBoxes[1]->text(), "1");
  // A new item, opened, then its creation undone: the window cannot stay on it.
  s.Click(0);  // back to the choice
  s.dialogs.inputAnswers = {QString("Trank")};
  QTest::mouseClick(b.newButton, Qt::LeftButton);
  // The fifth picture is the new item, as new entries go to the end of the list.
  s.Click(4);
  ASSERT_EQ(s.editor.SelIndex, 5);
  // Removes the very item that is open. SelIndex 5 would lie beyond the four left, so the window
  // returns to state 0.
  b.editMenu.undoEntry->trigger();
  EXPECT_EQ(g.ItemCount(), 4);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_EQ(s.editor.SelIndex, 0);
}

}  // namespace
