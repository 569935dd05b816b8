// RefreshPanels and DrawPalettes in script, character and item mode: the controls of
// Scriptedit and Blaedit filled from the data model, and Blaedit's picture column.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "characters/Blaedit.h"
#include "characters/PropertyPanel.h"
#include "characters/PictureColumn.h"
#include "scripteditor/Scriptedit.h"
#include "session/PictureBox.h"
#include "support/PanelHarness.h"
#include "workspace/RefreshPanels.h"

using namespace fixture;

namespace {

// Mainedit with Scriptedit and Blaedit beside it, as a run has them.
struct WindowsHarness : PanelHarness {
  Scriptedit scriptedit{editor};
  Blaedit blaedit{editor};
};

}  // namespace

namespace {

struct ScriptWindow : WindowsHarness {
  QListWidget* list;
  QPlainTextEdit* text;
  ScriptWindow() {
    list = scriptedit.scriptList;
    text = scriptedit.scriptText;
    editor.EditMode = 4;
  }
};

}  // namespace

TEST(RefreshPanels, ScriptModeRebuildsTheLibraryFromTheScriptFiles) {
  ScriptWindow t;
  t.dir.Write("start.skr", "BEGIN\r\nEND");
  t.dir.Write("sub/Tuer.skr", std::string("BEGIN\r\nMSG \"T\xFC" "r\"\r\nEND"));
  Add(t.game.ScriptList, {"start.skr", "sub\\tuer.skr"});
  // What the library held before is replaced, unsaved edits included.
  t.game.Scripts.Add({"edited", "start.skr"});
  t.game.Scripts.Add({"gone", "old.skr"});
  t.game.Scripts.Add({"gone", "older.skr"});
  t.editor.SelIndex = 2;
  std::vector<bool> guard;
  QObject::connect(t.list, &QListWidget::currentRowChanged, [&] { guard.push_back(t.editor.Refreshing); });
  RefreshPanels(t.editor, false);
  ASSERT_EQ(t.game.ScriptCount(), 2);
  EXPECT_EQ(t.game.Scripts[1].Name, "start.skr");
  EXPECT_EQ(t.game.Scripts[1].Text, "BEGIN\r\nEND");
  EXPECT_EQ(t.game.Scripts[2].Name, "sub\\tuer.skr");
  ASSERT_EQ(t.list->count(), 2);
  EXPECT_EQ(t.list->item(1)->text(), "sub\\tuer.skr");
  EXPECT_EQ(t.list->currentRow(), 1);
  EXPECT_EQ(t.text->toPlainText(), QString::fromUtf8("BEGIN\nMSG \"Tür\"\nEND"));
  EXPECT_FALSE(t.editor.Refreshing);
  for (bool g : guard) EXPECT_TRUE(g);
  // A refresh that keeps the lists only shows the text of the selected script.
  t.game.Scripts[1].Text = "BEGIN\r\nWAIT 1\r\nEND";
  t.editor.SelIndex = 1;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.list->currentRow(), 1);
  EXPECT_EQ(t.text->toPlainText(), "BEGIN\nWAIT 1\nEND");
  t.editor.SelIndex = 0;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.text->toPlainText(), "");
  // No script files: an empty library and an empty list.
  t.game.ScriptList.Clear();
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.game.ScriptCount(), 0);
  EXPECT_EQ(t.list->count(), 0);
}

namespace {

struct BlaWindow : WindowsHarness {
  QComboBox* combo;
  QPushButton* neu;
  QPushButton* del;
  QScrollBar* pictures;
  QScrollBar* rows;
  QLabel** caption;
  QLineEdit** value;
  BlaWindow() {
    Blaedit& b = blaedit;
    combo = b.doodadSetChoice;
    neu = b.newButton;
    del = b.deleteButton;
    pictures = b.column->scroll;
    rows = b.properties->rowScroll;
    caption = b.properties->captions;
    value = b.properties->valueBoxes;
    Add(game.DoodadSetList, {"helden.doo", "dinge.doo"});
  }
};

}  // namespace

TEST(RefreshPanels, CharacterModeFillsThePropertyGrid) {
  BlaWindow t;
  t.editor.EditMode = 5;
  t.game.CharDoodadSetName = "Helden.DOO";
  Character c;
  c.Name = "Gr\xE4" "fin";
  c.HP = 12;
  c.MaxHP = 20;
  c.MP = -3;
  c.StdArm = 7;
  t.game.Characters.Add({});
  t.game.Characters.Add(c);
  t.game.CharDoodads.Resize(6);
  // Step 0: choose a character; nothing to edit.
  t.editor.CharEditState = 0;
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.combo->currentIndex(), 0);
  EXPECT_EQ(t.pictures->maximum(), 2);
  EXPECT_TRUE(t.neu->isEnabled());
  EXPECT_FALSE(t.del->isEnabled());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(t.caption[i]->text(), "");
    EXPECT_FALSE(t.value[i]->isEnabled());
  }
  // Step 1: the character's rows.
  t.editor.CharEditState = 1;
  t.editor.SelIndex = 2;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.pictures->maximum(), 10);
  EXPECT_FALSE(t.neu->isEnabled());
  EXPECT_TRUE(t.del->isEnabled());
  EXPECT_EQ(t.rows->maximum(), 3);
  EXPECT_EQ(t.caption[0]->text(), "Name");
  EXPECT_EQ(t.value[0]->text(), QString::fromUtf8("Gräfin"));
  EXPECT_EQ(t.caption[1]->text(), "Lebenspunkte");
  EXPECT_EQ(t.value[1]->text(), "12");
  EXPECT_EQ(t.value[3]->text(), "-3");
  EXPECT_EQ(t.caption[7]->text(), "Intelligenz");
  EXPECT_TRUE(t.value[9]->isEnabled());
  // Scrolled to row 3 the grid shows "Magiepunkte" to "Standartrüstung".
  t.rows->setValue(3);
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.caption[0]->text(), "Magiepunkte");
  EXPECT_EQ(t.caption[9]->text(), QString::fromUtf8("Standartrüstung"));
  EXPECT_EQ(t.value[9]->text(), "7");
  // Step 2: choose a doodad.
  t.editor.CharEditState = 2;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.pictures->maximum(), 6);
  EXPECT_FALSE(t.neu->isEnabled());
  EXPECT_FALSE(t.del->isEnabled());
  EXPECT_EQ(t.caption[0]->text(), "Magiepunkte");
}

TEST(RefreshPanels, ItemModeFillsSevenRows) {
  BlaWindow t;
  t.editor.EditMode = 6;
  t.game.ItemDoodadSetName = "dinge.doo";
  Item sword{"Schwert", 1, true, "hieb.skr", "kampf.skr", 4, 2, 9};
  Item ghost{"Geist", 3, false, "", "", 0, 0, 0};
  t.game.Items.Add(sword);
  t.game.Items.Add(ghost);
  t.rows->setMaximum(3);
  t.rows->setValue(2);
  t.pictures->setMaximum(5);
  t.pictures->setValue(4);
  t.editor.CharEditState = 1;
  t.editor.SelIndex = 1;
  RefreshPanels(t.editor, false);
  EXPECT_EQ(t.combo->currentIndex(), 1);
  EXPECT_EQ(t.pictures->maximum(), 0);
  EXPECT_EQ(t.pictures->value(), 0);
  EXPECT_EQ(t.rows->maximum(), 0);
  EXPECT_EQ(t.rows->value(), 0);
  const char* captions[7] = {"Name", "Typ", "Stärke", "Sichtbar", "Anzahl bei Spielstart",
                             "Benutzen-Skirpt", "Kampf-Benutzen-Skirpt"};
  const char* values[7] = {"Schwert", "1", "9", "Ja", "2", "hieb.skr", "kampf.skr"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t.caption[i]->text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(t.value[i]->text(), values[i]);
    EXPECT_TRUE(t.value[i]->isEnabled());
  }
  for (int i = 7; i < 10; ++i) {
    EXPECT_EQ(t.caption[i]->text(), "");
    EXPECT_FALSE(t.value[i]->isEnabled());
  }
  t.editor.SelIndex = 2;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.value[3]->text(), "Nein");
  EXPECT_EQ(t.value[1]->text(), "3");
  t.editor.CharEditState = 0;
  RefreshPanels(t.editor, true);
  EXPECT_EQ(t.pictures->maximum(), 2);
  EXPECT_EQ(t.value[0]->text(), "");
  EXPECT_FALSE(t.value[0]->isEnabled());
}

namespace {

// The picture column of Blaedit and the hidden picture it draws from, at known places.
struct Column : WindowsHarness {
  QScrollBar* bar;
  Surface* source;
  PictureBox** pic;
  QLabel** label;
  Column() {
    Blaedit& b = blaedit;
    bar = b.column->scroll;
    bar->setGeometry(4, 10, 17, 200);
    b.properties->move(150, 0);
    source = &b.pictureSource->surface;
    source->Resize(64, 64);
    source->Fill(0, 0, 32, 64, 0x000000);   // pictures: black around the sprite
    source->Fill(32, 0, 32, 64, 0xFFFFFF);  // masks: white around it
    pic = b.column->pictures;
    label = b.column->captions;
    for (int i = 0; i < 10; ++i) {
      pic[i]->setGeometry(24, 0, 10, 10);
      label[i]->resize(60, 10);
    }
  }
  void Sprite(OneBasedList<Doodad>& set, OneBasedList<Doodad>& frames, int w, int h) {
    set.Add({0, 0, 32, 0, Integer(w), Integer(h), 1});
    frames.Add({0, 0, 32, 0, Integer(w), Integer(h), 1});
  }
};

}  // namespace

TEST(Palettes, CharacterColumnListsTheCharactersWithTheirSprites) {
  Column t;
  t.editor.EditMode = 5;
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 10, 20);
  for (int i = 0; i < 7; ++i) {
    Character c;
    c.Name = "Held" + std::to_string(i + 1);
    c.DooDown = i == 0 ? 0 : 1;  // the first has no picture
    t.game.Characters.Add(c);
  }
  t.source->SetPixel(3, 4, 0x00FF00);
  t.source->SetPixel(35, 4, 0x000000);
  DrawPalettes(t.editor, true);
  // No picture: an empty 17 x 32 box; with a picture: the sprite's size plus 8.
  EXPECT_EQ(t.pic[0]->geometry(), QRect(24, 10, 17, 32));
  EXPECT_EQ(t.label[0]->text(), "Held1");
  EXPECT_EQ(t.label[0]->geometry(), QRect(24 + 17 + 8, 10, 60, 32));
  EXPECT_EQ(t.pic[1]->geometry(), QRect(24, 50, 18, 28));
  EXPECT_EQ(t.pic[1]->surface.Pixel(2 + 3, 2 + 4), 0x00FF00u);
  EXPECT_EQ(t.label[1]->geometry(), QRect(24 + 18 + 8, 50, 60, 28));
  // Rows follow at their height plus 8; a row that would end below the bar is hidden.
  for (int i = 2; i < 7; ++i) EXPECT_EQ(t.pic[i]->y(), 86 + (i - 2) * 36);
  EXPECT_FALSE(t.pic[4]->isHidden());                // ends at 186
  EXPECT_TRUE(t.pic[5]->isHidden());                 // would end at 222
  EXPECT_TRUE(t.label[5]->isHidden());
  EXPECT_TRUE(t.pic[7]->isHidden());                 // no eighth character
  // Without a new layout nothing is drawn.
  t.game.Characters[1].Name = "Anders";
  DrawPalettes(t.editor, false);
  EXPECT_EQ(t.label[0]->text(), "Held1");
}

TEST(Palettes, CharacterSlotsAndDoodadChoiceColumn) {
  Column t;
  t.editor.EditMode = 5;
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 10, 10);
  t.Sprite(t.game.CharDoodads, t.game.CharDoodadFrames, 6, 30);
  // The frame on show is drawn, not the stored doodad.
  t.game.CharDoodadFrames[1] = t.game.CharDoodads[2];
  Character c;
  c.DooLeft = 1;
  t.game.Characters.Add(c);
  t.editor.SelIndex = 1;
  t.editor.CharEditState = 1;
  t.bar->setMaximum(10);
  t.bar->setValue(1);
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), "Nach Unten schauend");
  EXPECT_EQ(t.pic[0]->size(), QSize(17, 32));
  EXPECT_EQ(t.label[1]->text(), "Nach Links schauend");
  EXPECT_EQ(t.pic[1]->size(), QSize(14, 38));
  EXPECT_EQ(t.label[7]->text(), "Nach Oben laufend");
  EXPECT_TRUE(t.pic[8]->isHidden());  // slot rows end with row 8
  // Step 2: the set's doodads by number, at least 32 high, captions reaching the grid.
  t.editor.CharEditState = 2;
  t.bar->setValue(0);
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), "1");
  EXPECT_EQ(t.pic[0]->size(), QSize(14, 38));
  EXPECT_EQ(t.pic[1]->size(), QSize(14, 38));
  EXPECT_EQ(t.label[1]->geometry(), QRect(46, 56, 150 - 46, 38));
  EXPECT_TRUE(t.pic[2]->isHidden());
}

TEST(Palettes, ItemColumnShowsOkAndTheItemsPicture) {
  Column t;
  t.editor.EditMode = 6;
  t.Sprite(t.game.ItemDoodads, t.game.ItemDoodadFrames, 4, 4);
  t.game.Items.Add({"Stab", 1, true, "", "", 1, 0, 0});
  t.game.Items.Add({"Ring", 0, true, "", "", 5, 0, 0});  // beyond the set
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.pic[0]->size(), QSize(12, 17));  // raised to the smallest height
  EXPECT_EQ(t.pic[1]->size(), QSize(17, 17));
  EXPECT_EQ(t.label[1]->text(), "Ring");
  t.editor.CharEditState = 1;
  t.editor.SelIndex = 1;
  DrawPalettes(t.editor, true);
  EXPECT_EQ(t.label[0]->text(), QString::fromUtf8("OK (Zurrück)"));
  EXPECT_EQ(t.pic[0]->size(), QSize(17, 17));
  EXPECT_EQ(t.label[1]->text(), "Item Doodad");
  EXPECT_EQ(t.pic[1]->size(), QSize(12, 17));
  EXPECT_TRUE(t.pic[2]->isHidden());
}
