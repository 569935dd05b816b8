// The seven editor modes: the switch from each window, what it clears and loads, the check
// marks, the windows and panels shown, and the save question before it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "support/WorkspaceFixture.h"

namespace {

// Writes a string as the data files hold it: one length byte, then the characters, so "Held"
// becomes 04 48 65 6C 64. The length has to fit in that byte. The file builders below put these
// strings together into small valid files, which the tests write into the game folder before a
// mode entry loads them. The tests then trigger the mode entries of the three windows and compare
// the state, the visible windows and the recorded dialogs.
std::string Short(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

// chars.dat with one character "Held" pictured by the doodad set named.
std::string CharsFile(const std::string& doodadSet) {
  // The zero bytes are added as counted strings, because a literal would end at its first zero.
  return "\x01" + Short(doodadSet) + Short("Held") + std::string(40, '\0') + std::string(1, '\0');
}
// items.dat with one item "Schwert".
std::string ItemsFile() {
  // The explicit length 4 keeps the zero byte inside the literal; without it the string would stop
  // after two bytes.
  std::string rec = Short("Schwert") + std::string("\x01\x05\x00\x01", 4) + Short("") + Short("") +
                    std::string(4, '\0');
  return "\x01" + Short("") + rec + std::string(1, '\0');
}
std::string BmpBytes(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // Saved through a buffer, so the bytes can go to the fixture's Write like any other file
  // content.
  img.save(&buf, "BMP");
  return bytes.toStdString();
}

// Puts some of everything into the state, as a session in another mode leaves it.
void FillState(Editor& e) {
  Game& g = e.game;
  g.MapName = "m.map";
  g.TilesetName = "t.tle";
  g.DoodadSetName = "d.doo";
  g.TilesetBitmap = "t.bmp";
  g.DoodadBitmap = "d.bmp";
  g.Tiles.Add({0, 0, 1});
  g.TileFrames.Add({0, 0, 1});
  g.Doodads.Add({});
  g.DoodadFrames.Add({});
  g.EventMapName = "e.evn";
  g.EventMapMapName = "m.map";
  g.MapWidth = 7;
  g.MapHeight = 3;
  e.CharEditState = 2;
  e.SelIndex = 3;
  // Left unmodified on purpose, so that the switch raises no save question and the test can expect
  // no dialogs at all.
  e.Modified = false;
}

class SwitchFromMainedit : public ::testing::TestWithParam<int> {};

// Runs once for each mode: 0 map, 1 tileset, 2 doodad, 3 event, 4 script, 5 character, 6 item. The
// state is filled first, so every empty value afterwards is the work of the switch.
TEST_P(SwitchFromMainedit, ClearsTheAssetsChecksTheModeAndShowsItsWindow) {
  const int m = GetParam();
  Session s;
  s.Write("chars.dat", CharsFile(""));
  s.Write("items.dat", ItemsFile());
  s.Write("extra.skr", "BEGIN\r\nEND");
  s.OpenTestGame();
  Game& g = s.game;
  FillState(s.editor);
  // The pictures get a size first; an empty picture would pass the checks below without having
  // been cleared.
  s.editor.tilesetPicture.Resize(4, 4);
  s.editor.doodadPicture.Resize(4, 4);
  s.main().modeEntries[m]->trigger();

  EXPECT_EQ(s.editor.EditMode, m);
  EXPECT_EQ(g.MapName, "");
  EXPECT_EQ(g.TilesetName, "");
  EXPECT_EQ(g.DoodadSetName, "");
  EXPECT_EQ(g.TilesetBitmap, "");
  EXPECT_EQ(g.DoodadBitmap, "");
  EXPECT_EQ(g.TileCount(), 0);
  EXPECT_EQ(g.DoodadCount(), 0);
  EXPECT_TRUE(s.editor.tilesetPicture.IsEmpty()) << "no stale tileset picture";
  EXPECT_TRUE(s.editor.doodadPicture.IsEmpty()) << "no stale doodad picture";
  EXPECT_EQ(s.editor.SelIndex, 0);
  EXPECT_EQ(s.editor.CharEditState, 0);
  EXPECT_FALSE(s.editor.Modified);
  EXPECT_EQ(g.EventMapName, "") << "the switch from Mainedit drops the event map too";
  EXPECT_EQ(g.EventMapMapName, "");
  EXPECT_EQ(g.MapWidth, 0) << "the map's size goes with its name";
  EXPECT_EQ(g.MapHeight, 0);
  // Exactly one entry may be checked, so the other six are tested as well.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(s.main().modeEntries[k]->isChecked(), k == m) << k;

  // Modes 0 to 3 share the main window with one panel each, mode 4 has the script window, and
  // modes 5 and 6 share the third.
  const bool inMain = m <= 3;
  EXPECT_EQ(s.main().isVisible(), inMain);
  EXPECT_EQ(s.script().isVisible(), m == 4);
  EXPECT_EQ(s.bla().isVisible(), m >= 5);
  if (inMain) {
    // A child of a hidden window never counts as visible in Qt, so the panels are compared only
    // while the main window is shown.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(s.main().panels[p]->isVisible(), p == m) << p;
  }

  // What each mode loads on entry.
  // (script mode rebuilds the library from the file list itself)
  if (m != 4) {
    // Events and items need the scripts. The two are extra.skr and the one the test game brings
    // along.
    EXPECT_EQ(g.ScriptCount(), (m == 3 || m == 6) ? 2 : 0);
  }
  EXPECT_EQ(g.CharacterCount(), (m == 4 || m == 5) ? 1 : 0);
  // Script and character mode load both lists, item mode only the items.
  EXPECT_EQ(g.ItemCount(), m >= 4 ? 1 : 0);
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
}

// The end of Range is exclusive, so this gives the modes 0 to 6.
INSTANTIATE_TEST_SUITE_P(AllModes, SwitchFromMainedit, ::testing::Range(0, 7));

TEST(ModeSwitch, StampMenuIsEnabledForMapAndTilesetOnlyAndKeptByEventMode) {
  Session s;
  s.OpenTestGame();
  QAction* stamp = s.main().stampEntry;
  s.main().modeEntries[2]->trigger();
  EXPECT_FALSE(stamp->isEnabled());
  // Event mode is entered once with the entry off and once with it on. Only both together show
  // that it leaves the state alone rather than setting it.
  s.main().modeEntries[3]->trigger();
  EXPECT_FALSE(stamp->isEnabled()) << "event mode keeps the state";
  s.main().modeEntries[1]->trigger();
  EXPECT_TRUE(stamp->isEnabled());
  s.main().modeEntries[3]->trigger();
  EXPECT_TRUE(stamp->isEnabled());
  s.main().modeEntries[0]->trigger();
  EXPECT_TRUE(stamp->isEnabled());
}

TEST(ModeSwitch, MenuCaptionsOfTheThreeWindows) {
  Session s;
  const char* mainCaptions[7] = {"Map-Editor",    "Tileset-Editor", "Doodad-Editor", "Event-Editor",
                                 "Script-Editor", "Charakter-Editor", "Item-Editor"};
  for (int m = 0; m < 7; ++m) {
    EXPECT_EQ(s.main().modeEntries[m]->text(), QString::fromUtf8(mainCaptions[m]));
    // Only the caption of mode 1 differs: the main window says "Tileset-Editor", the other two
    // "Tile-Editor".
    QString other = m == 1 ? "Tile-Editor" : QString::fromUtf8(mainCaptions[m]);
    EXPECT_EQ(s.script().modeEntries[m]->text(), other);
    EXPECT_EQ(s.bla().modeEntries[m]->text(), other);
    // Each entry must also be found under its object name, such as MnuMode(3), and be the very
    // action held in the window's array.
    for (QWidget* w : {static_cast<QWidget*>(&s.main()), static_cast<QWidget*>(&s.script()),
                       static_cast<QWidget*>(&s.bla())})
      EXPECT_EQ(w->findChild<QAction*>(QString("MnuMode(%1)").arg(m)), w == &s.main()
                    ? s.main().modeEntries[m]
                    : (w == &s.script() ? s.script().modeEntries[m] : s.bla().modeEntries[m]));
  }
  // Checked before any mode has been chosen, so these are the marks the windows start with.
  EXPECT_TRUE(s.script().modeEntries[4]->isChecked());
  EXPECT_TRUE(s.main().modeEntries[0]->isChecked());
}

TEST(ModeSwitch, ScripteditKeepsItsCheckOnScriptEditor) {
  Session s;
  s.OpenTestGame();
  s.main().modeEntries[4]->trigger();
  ASSERT_TRUE(s.script().isVisible());
  // Triggering a checkable action flips its mark, so choosing the checked entry again could leave
  // it unchecked. The window has to keep it set.
  s.script().modeEntries[4]->trigger();
  EXPECT_TRUE(s.script().isVisible()) << "choosing script mode in the script window keeps it open";
  EXPECT_TRUE(s.script().modeEntries[4]->isChecked());
  s.script().modeEntries[0]->trigger();
  // The mark belongs to the window and not to the current mode: it stays on 4 even after the
  // switch to mode 0, while the main window's marks follow the mode.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(s.script().modeEntries[k]->isChecked(), k == 4) << k;
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.script().isVisible());
  EXPECT_TRUE(s.main().modeEntries[0]->isChecked());
  EXPECT_FALSE(s.main().modeEntries[4]->isChecked());
}

TEST(ModeSwitch, BlaeditMarksCharacterOrItemMode) {
  Session s;
  s.OpenTestGame();
  s.main().modeEntries[5]->trigger();
  for (int k = 0; k < 7; ++k) EXPECT_EQ(s.bla().modeEntries[k]->isChecked(), k == 5) << k;
  // Going from 5 to 6 stays in the same window and moves its mark. The hidden main window's marks
  // move along.
  s.bla().modeEntries[6]->trigger();
  for (int k = 0; k < 7; ++k) EXPECT_EQ(s.bla().modeEntries[k]->isChecked(), k == 6) << k;
  EXPECT_TRUE(s.bla().isVisible());
  EXPECT_TRUE(s.main().modeEntries[6]->isChecked());
  s.bla().modeEntries[2]->trigger();
  // Mode 2 belongs to the main window, so this window does not mark it when it is left.
  EXPECT_FALSE(s.bla().modeEntries[2]->isChecked());
  EXPECT_TRUE(s.main().isVisible());
  EXPECT_FALSE(s.bla().isVisible());
  EXPECT_TRUE(s.main().panels[2]->isVisible());
}

TEST(ModeSwitch, ScripteditAndBlaeditKeepTheEventMapNames) {
  Session s;
  s.OpenTestGame();
  s.main().modeEntries[4]->trigger();
  // Set only after script mode is open, because the switch out of the main window would have
  // cleared the names.
  s.game.EventMapName = "e.evn";
  s.game.EventMapMapName = "m.map";
  s.script().modeEntries[5]->trigger();
  EXPECT_EQ(s.game.EventMapName, "e.evn");
  s.bla().modeEntries[0]->trigger();
  EXPECT_EQ(s.game.EventMapName, "e.evn");
  EXPECT_EQ(s.game.EventMapMapName, "m.map");
  // The same switch made from the main window does drop the name, even though the mode stays 0.
  s.main().modeEntries[0]->trigger();
  EXPECT_EQ(s.game.EventMapName, "");
}

TEST(ModeSwitch, CharacterModeSetsTheHelpTextAndLoadsThePictureSource) {
  Session s;
  // The set names its bitmap "Chars.BMP" while the file is written as "chars.bmp", so the picture
  // is found only if case is ignored.
  s.Write("chars.doo", "\x01" + Short("Chars.BMP") + std::string(14, '\0'));
  s.Write("chars.bmp", BmpBytes(24, 16, qRgb(10, 200, 30)));
  s.Write("chars.dat", CharsFile("chars.doo"));
  s.OpenTestGame();
  // Shown by hand first, so that finding it hidden later proves that entering the mode hides it.
  s.bla().findChild<QListWidget*>("List1")->show();
  s.main().modeEntries[5]->trigger();
  Blaedit& b = s.bla();
  EXPECT_EQ(b.findChild<QLabel*>("Label1")->text(),
            QString::fromUtf8("Wählen sie das Charakter Doodad aus der Dropdown Liste. Mit 'Neu' "
                              "erstellen sie einen neuen Charakter. Clicken sie auf eines der "
                              "Kästchen auf der linken Seite um den Charakter zu bearbeiten."));
  EXPECT_EQ(b.findChild<QLabel*>("Label1")->width(), 225);
  EXPECT_FALSE(b.findChild<QListWidget*>("List1")->isVisible());
  // The size is asserted because a pixel is read next. The colour 10, 200, 30 is 0A, C8, 1E in
  // hex, which gives 0x0AC81E.
  ASSERT_EQ(b.pictureSource->surface.Width(), 24);
  EXPECT_EQ(b.pictureSource->surface.Height(), 16);
  EXPECT_EQ(b.pictureSource->surface.Pixel(3, 3), 0x0AC81Eu);
  // The picture source is a hidden widget in the window, reachable under its object name too.
  EXPECT_EQ(b.findChild<SurfaceView*>("Picture4"), b.pictureSource);
  EXPECT_FALSE(b.pictureSource->isVisible());

  // No items.dat was written, so the item list is empty and the characters' picture has to go.
  s.bla().modeEntries[6]->trigger();
  EXPECT_EQ(b.findChild<QLabel*>("Label1")->text(),
            QString::fromUtf8("Wählen sie das Item Doodad aus der Dropdown Liste. Mit 'Neu' "
                              "erstellen sie ein neues Item. Clicken sie auf eines der Kästchen "
                              "auf der linken Seite um das Item zu bearbeiten."));
  EXPECT_TRUE(b.pictureSource->surface.IsEmpty()) << "the items name no doodad set";
}

// One way into a mode with unreadable data: the window it starts from, the mode chosen and the
// messages expected, in order. An empty list means that the switch shows nothing.
struct LoadErrorCase {
  const char* name;
  int from;  // window: 0 Mainedit, 4 Scriptedit, 6 Blaedit (in item mode)
  int to;
  std::vector<const char*> messages;
  bool folderGone = false;  // the game folder has gone: no script can be read either
};

class LoadErrors : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrors, EachFailedLoadShowsItsMessageAndTheModeOpensAnyway) {
  const LoadErrorCase& c = GetParam();
  Session s;
  s.OpenTestGame();
  // The starting window is opened while the files are still intact, so its own loading adds no
  // message.
  if (c.from == 4) s.main().modeEntries[4]->trigger();
  if (c.from == 6) s.main().modeEntries[6]->trigger();
  // Damaged files from now on: a version byte other than 1.
  s.Write("chars.dat", "\x02");
  s.Write("items.dat", "\x02");
  // Removes the files just damaged as well. A missing items file counts as an empty list, which
  // leaves the scripts as the only failure.
  if (c.folderGone) std::filesystem::remove_all(s.GameDir());
  s.dialogs.Clear();
  // Each window has its own array of entries, and the order of loading depends on which one is
  // used.
  QAction* const* menu = c.from == 0 ? s.main().modeEntries
                         : c.from == 4 ? s.script().modeEntries
                                       : s.bla().modeEntries;
  menu[c.to]->trigger();
  std::vector<QString> expected;
  for (const char* m : c.messages) expected.push_back(QString::fromUtf8(m));
  // Compares the order as well: from the main window character mode reports characters before
  // items, from the third window items before characters.
  EXPECT_EQ(s.dialogs.Texts("message"), expected);
  // Goes through every recorded dialog, not just the messages, so a stray question would fail on
  // its title.
  for (const auto& call : s.dialogs.calls) {
    EXPECT_EQ(call.title, "Fehler");
    EXPECT_EQ(call.icon, Dialogs::Icon::Exclamation);
  }
  EXPECT_EQ(s.editor.EditMode, c.to);
}

// The last argument names each case in the test output. Test names may hold only letters, digits
// and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Windows, LoadErrors,
    ::testing::Values(
        LoadErrorCase{"ScriptFromMain", 0, 4,
                      {"Fehler beim laden der Itemdatei", "Fehler beim laden der Charakterdatei"}},
        LoadErrorCase{"ScriptFromScript", 4, 4, {}},
        LoadErrorCase{"CharactersFromMain", 0, 5,
                      {"Fehler beim laden der Charakterdatei", "Fehler beim laden der Itemdatei"}},
        LoadErrorCase{"CharactersFromBlaedit", 6, 5,
                      {"Fehler beim laden der Itemdatei", "Fehler beim laden der Charakterdatei"}},
        LoadErrorCase{"ItemsFromMain", 0, 6, {"Fehler beim laden der Itemdatei"}},
        // (a missing items file is an empty list, not an error)
        LoadErrorCase{"ItemsWithoutFolder", 0, 6, {"Fehler beim laden der Skripts"}, true},
        LoadErrorCase{"EventsWithoutFolder", 0, 3, {"Fehler beim laden der Skripts"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModeSwitch, AsksToSaveTheModeBeingLeftFirst) {
  Session s;
  s.OpenTestGame();
  s.game.MapName = "m.map";
  s.editor.Modified = true;
  // Queues "No" as the answer to the save question.
  s.dialogs.yesNoAnswers = {false};
  s.main().modeEntries[1]->trigger();
  EXPECT_EQ(s.dialogs.Texts("question"), std::vector<QString>{"Wollen sie die Map abspeichern?"});
  EXPECT_EQ(s.editor.EditMode, 1);
  EXPECT_FALSE(s.Exists("m.map")) << "No saves nothing";
}

TEST(ModeSwitch, UnmodifiedModeIsLeftWithoutQuestion) {
  Session s;
  s.OpenTestGame();
  s.game.MapName = "m.map";
  // Choosing the mode that is already set runs the whole switch, so the map name goes, and without
  // a question because Modified was not set.
  s.main().modeEntries[0]->trigger();
  EXPECT_EQ(s.dialogs.calls.size(), 0u);
  EXPECT_EQ(s.game.MapName, "") << "the same mode starts afresh";
}

}  // namespace
