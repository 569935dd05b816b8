// The game the character and item editor's tests open: characters, items, their doodad sets
// and two scripts, in character mode.
#pragma once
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

// Builds a small game out of raw bytes and opens it in the editor, so a test starts from known
// entries. I16 stores a number low byte first and Short puts a length byte before a text;
// DoodadSet joins both into a set file whose sprites fit the bitmap made by Bmp. BlaSession writes
// all files before it opens the game, then switches to the wanted mode. Its helpers send clicks
// and keys to the real widgets, so an edit takes the path a user's would.
inline std::string I16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The length has a single byte, so the text may have at most 255 characters: "leute.bmp" becomes
// the byte 9 and its nine characters.
inline std::string Short(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

// Each sprite is a record of seven two-byte numbers. The third one (i = 2) is 16, 0, 16, 8, 8, 8,
// 3, so three sprites need the 24 x 16 bitmap that BlaSession writes.
inline std::string DoodadSet(const std::string& bitmap, int count) {
  std::string b = "\x01" + Short(bitmap);
  for (int i = 0; i < count; ++i)  // 8 x 8 sprites side by side, masks below
    b += I16(8 * i) + I16(0) + I16(8 * i) + I16(8) + I16(8) + I16(8) + I16(i + 1);
  // The closing zeros are as long as one record; with a count of 0 they directly follow the bitmap
  // name.
  return b + std::string(14, '\0');
}
inline std::string Bmp(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so they are set before saving.
  img.fill(qRgb(0, 0, 0));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file name to derive it from.
  img.save(&buf, "BMP");
  return bytes.toStdString();
}

inline Character Person(const std::string& name, int hp, int maxHp) {
  Character c;
  c.Name = name;
  c.HP = static_cast<Integer>(hp);
  c.MaxHP = static_cast<Integer>(maxHp);
  c.DooDown = 1;
  return c;
}
// Type 0 is an object, 1 a weapon, 2 a spell and 3 an armour, the order of the panel's type list.
inline Item Thing(const std::string& name, int type) {
  Item it;
  it.Name = name;
  it.ItemType = static_cast<Byte>(type);
  it.Visible = true;
  it.Doodad = 1;
  return it;
}

// A game with characters, items, their doodad sets and two scripts, opened in character mode.
struct BlaSession : Session {
  // The mode indexes the main window's modeEntries: 5 opens the characters, 6 the items.
  explicit BlaSession(int mode = 5) {
    Write("leute.doo", DoodadSet("leute.bmp", 3));
    Write("leute.bmp", Bmp(24, 16));
    Write("dinge.doo", DoodadSet("dinge.bmp", 2));
    Write("dinge.bmp", Bmp(16, 16));
    // The other sets begin with byte 1; this lone 7 is the set that cannot be read.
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
    main().modeEntries[mode]->trigger();
    // Widgets get keyboard focus only in the active window, and Type depends on focus.
    QApplication::setActiveWindow(&bla());
    // From here calls[0] is the first dialog the test itself causes.
    dialogs.Clear();
  }
  Blaedit& b() { return bla(); }
  // k is the place in the column, not the entry's number. A failed ASSERT leaves only this helper;
  // the test goes on.
  void Click(int k) {
    ASSERT_TRUE(b().column->pictures[k]->isVisible()) << "picture " << k;
    QTest::mouseClick(b().column->pictures[k], Qt::LeftButton);
  }
  // Focus on row box k, replace its text by typing, and leave the box again.
  void Type(int k, const QString& text, bool leave = true) {
    // k counts boxes, not rows: with the rows scrolled by three, box 0 edits row 3.
    QLineEdit* t = b().properties->valueBoxes[k];
    t->setFocus(Qt::TabFocusReason);
    t->selectAll();
    // Deletes the selection even when text is empty, so Type(k, "") clears the box.
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, text);
    // Leaving makes the box show the stored value; with leave false it keeps the text as typed.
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
    // A list receives its mouse events in the viewport, and visualItemRect gives viewport
    // coordinates.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(line)).center());
  }
};

inline const QString kStepOneHelp = QString::fromUtf8(
    "Die Eigenschaften des Charakters können in der Liste weiter oben verändert werden. Clicken "
    "sie auf das mit 'OK' beschriftete Kästchen links um zur Charakterauswahl zu kommen. Clicken "
    "sie auf die übrigen Kästchen um einen Doodad für die jeweilige Aktion zu wählen.");
