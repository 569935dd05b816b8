// Creating new assets: the name check, the prompts and messages, the new files' bytes, the
// file lists and the state each kind leaves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/WorkspaceFixture.h"
#include "gamedata/GameFolder.h"
#include "gamedata/SafeFile.h"
#include "session/NewAsset.h"
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using namespace std::string_literals;

// Runs a table of names through FindForbiddenChar, then creates assets in a live Session and
// compares what is left behind. The parameterised tests share one path: the fixture opens a game
// and enters the kind's mode, the test queues answers, Create() clicks the kind's button, and the
// recorded dialog calls, the folder and the lists are read back. Answers must be queued before the
// click, since the prompt is answered during it. The plain tests at the end call CreateNewAsset
// directly and first fill the game with old data, so that a value left unreset shows up.
struct ForbiddenCase {
  const char* name;
  const char* found;
};

class Forbidden : public ::testing::TestWithParam<ForbiddenCase> {};

TEST_P(Forbidden, ReportsTheFirstCharacterOfTheFixedList) {
  EXPECT_EQ(FindForbiddenChar(GetParam().name), GetParam().found) << GetParam().name;
}

// The last four cases pin parts of the order: "." comes before "*", "*" before "<", the backslash
// before "|", ":" and "/", and "?" before the double quote.
INSTANTIATE_TEST_SUITE_P(
    Names, Forbidden,
    ::testing::Values(ForbiddenCase{"Wald", ""}, ForbiddenCase{"", ""},
                      ForbiddenCase{"Höhle 2 (alt)", ""}, ForbiddenCase{"a\\b", "\\"},
                      ForbiddenCase{"karte.map", "."}, ForbiddenCase{"a/b", "/"},
                      ForbiddenCase{"c:x", ":"}, ForbiddenCase{"a*b", "*"},
                      ForbiddenCase{"was?", "?"}, ForbiddenCase{"<a", "<"},
                      ForbiddenCase{"a>", ">"}, ForbiddenCase{"a|b", "|"},
                      ForbiddenCase{"\"x\"", "\""},
                      // the list's order wins over the name's order
                      ForbiddenCase{"*.x", "."}, ForbiddenCase{"a<b*", "*"},
                      ForbiddenCase{"|:/\\", "\\"}, ForbiddenCase{"\"?", "?"}));

// One row per kind, holding what differs between kinds. The mode indexes modeEntries for each row,
// but panels only for rows other than Script, whose button is looked up in the script window.
struct KindCase {
  const char* name;
  AssetKind kind;
  int mode;
  const char* button;  // in Panel(mode) of Mainedit, or in Scriptedit
  const char* prompt;
  const char* title;
  const char* ending;
  const char* inUse;
  // A std::string and not a const char*, because the contents hold zero bytes. The s suffix on the
  // literals keeps their full length; a plain C string would end at the first zero.
  std::string bytes;
};

const KindCase kKinds[] = {
    {"Tileset", AssetKind::Tileset, 1, "Command2", "Wie soll das neue Tileset heißen?", "Neues Tileset", ".tle",
     "Ein Tileset mit dem Namen existiert bereits!", "\x01\x00\x01\x00\x01\x00"s},
    {"Map", AssetKind::Map, 0, "Command3", "Wie soll die neue Karte heißen?", "Neue Karte", ".map",
     "Eine Karte mit dem Namen existiert bereits!",
     "\x01\x00\x00\x01\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00"s},
    {"DoodadSet", AssetKind::DoodadSet, 2, "Command5", "Wie soll das neue Doodad Set heißen?",
     "Neues Doodad Set", ".doo", "Ein Doodad Set mit dem Namen existiert bereits!",
     "\x01\x00"s + std::string(14, '\0')},
    {"EventMap", AssetKind::EventMap, 3, "Command8", "Wie soll die neue Event Map heißen?", "Neue Event Map",
     ".evn", "Eine Event Map mit dem Namen existiert bereits!", "\x01\x00\x00\x00\x00\x00"s},
    {"Script", AssetKind::Script, 4, "Command1", "Wie soll das neue Skript heißen?", "Neues Skript", ".skr",
     "Ein Skript mit dem Namen existiert bereits!", "BEGIN\r\nEND"},
};

// Returns the game's own list by reference, so a count taken before the click and one taken after
// it show the change. The switch has no default, and Script leaves it by break to reach the return
// below.
OneBasedList<std::string>& ListOf(Game& g, AssetKind k) {
  switch (k) {
    case AssetKind::Tileset: return g.TilesetList;
    case AssetKind::Map: return g.MapList;
    case AssetKind::DoodadSet: return g.DoodadSetList;
    case AssetKind::EventMap: return g.EventMapList;
    case AssetKind::Script: break;
  }
  return g.ScriptList;
}

// A script has no name variable here and yields an empty string, so the success test compares this
// result only for the other kinds.
std::string NameVariable(const Game& g, AssetKind k) {
  switch (k) {
    case AssetKind::Tileset: return g.TilesetName;
    case AssetKind::Map: return g.MapName;
    case AssetKind::DoodadSet: return g.DoodadSetName;
    case AssetKind::EventMap: return g.EventMapName;
    case AssetKind::Script: break;
  }
  return {};
}

class NewAsset : public ::testing::TestWithParam<KindCase> {
 protected:
  // The mode is entered after the game is open, and the log is cleared last. Calls made on the way
  // are thus gone, and calls[0] in a test is the first one the click caused.
  void SetUp() override {
    s.OpenTestGame();
    s.main().modeEntries[GetParam().mode]->trigger();
    s.dialogs.Clear();
  }
  // A click on the kind's own button.
  void Create() {
    const KindCase& c = GetParam();
    QWidget* owner = c.kind == AssetKind::Script
                         ? static_cast<QWidget*>(&s.script())
                         : static_cast<QWidget*>(s.main().panels[c.mode]);
    // Searching below the owner alone keeps a button of the same name in another panel from being
    // clicked.
    auto* button = owner->findChild<QAbstractButton*>(c.button);
    // A failed ASSERT leaves only Create(), not the calling test, which then goes on and fails at
    // its own checks.
    ASSERT_NE(button, nullptr) << c.button;
    ASSERT_TRUE(button->isVisible()) << c.button;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // googletest builds a new fixture for each test and parameter, so no session state carries over.
  Session s;
};

TEST_P(NewAsset, CreatesTheFileListsItAndMakesItTheModifiedAsset) {
  const KindCase& c = GetParam();
  Game& g = s.game;
  const int listBefore = ListOf(g, c.kind).Count();
  // 5 is a marker: a new event map must leave it alone, a new script must replace it with its own
  // position, and the other kinds must set it to 0.
  s.editor.SelIndex = 5;
  // The outer spaces must be trimmed, as the names expected below have none. The capitals show
  // where case is kept and where it is lowered.
  s.dialogs.inputAnswers = {QString::fromUtf8("  Dunkle Höhle  ")};
  Create();

  // This must be an ASSERT, since calls[0] below would be out of range if nothing had been
  // recorded.
  ASSERT_EQ(s.dialogs.Count("input"), 1);
  EXPECT_EQ(s.dialogs.calls[0].text, QString::fromUtf8(c.prompt));
  EXPECT_EQ(s.dialogs.calls[0].title, QString::fromUtf8(c.title));
  EXPECT_EQ(s.dialogs.lastInputDefault, QString::fromUtf8(c.title));
  EXPECT_EQ(s.dialogs.calls.size(), 1u) << "no message on success";

  // The hex escape ends after F6 because "h" is no hex digit, so the byte 0xF6 is followed by
  // "hle".
  const std::string typed = "Dunkle H\xF6hle"s + c.ending;  // Windows-1252
  const std::string lower = "dunkle h\xF6hle"s + c.ending;
  auto file = ResolveExisting(s.GameDir(), lower);
  ASSERT_TRUE(file.has_value());
  // Only the six ASCII letters are compared, which keeps the check independent of how the ö is
  // stored in the file name.
  EXPECT_EQ(file->filename().string().substr(0, 6), "dunkle") << "created in lower case";
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(*file, bytes));
  EXPECT_EQ(bytes, c.bytes);

  ASSERT_EQ(ListOf(g, c.kind).Count(), listBefore + 1);
  // The list counts from 1, so with 3 entries before, the new one is at index 4.
  EXPECT_EQ(ListOf(g, c.kind)[listBefore + 1], lower);
  if (c.kind != AssetKind::Script) {
    EXPECT_EQ(NameVariable(g, c.kind), typed) << "the name variable keeps the capitals";
    EXPECT_EQ(s.editor.SelIndex, c.kind == AssetKind::EventMap ? 5 : 0);
  } else {
    EXPECT_EQ(s.editor.SelIndex, g.ScriptList.Count());
    // The rebuild lists the new script, selected, and shows its text.
    QListWidget* list = s.script().scriptList;
    ASSERT_EQ(list->count(), g.ScriptList.Count());
    // SelIndex counts from 1 and Qt's rows from 0: with 4 scripts, SelIndex is 4 and the row is 3.
    EXPECT_EQ(list->currentRow(), s.editor.SelIndex - 1);
    EXPECT_EQ(list->currentItem()->text(), QString::fromUtf8("dunkle höhle.skr"));
    // The file holds CR LF, but toPlainText() returns the line break as a single LF.
    EXPECT_EQ(s.script().scriptText->toPlainText(), "BEGIN\nEND");
  }
  EXPECT_TRUE(s.editor.Modified);
  for (const auto& entry : std::filesystem::directory_iterator(s.GameDir()))
    EXPECT_EQ(entry.path().filename().string().find(".zv-new"), std::string::npos)
        << "no temporary file stays behind";
}

TEST_P(NewAsset, SameNameInOtherCapitalsIsRefusedAndTheFileKept) {
  const KindCase& c = GetParam();
  s.Write("alt"s + c.ending, "OLD");
  const int listBefore = ListOf(s.game, c.kind).Count();
  s.dialogs.inputAnswers = {QString("ALT")};
  Create();
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().text, QString::fromUtf8(c.inUse));
  EXPECT_EQ(s.dialogs.calls.back().title, "Erstellen Fehlgeschlagen");
  EXPECT_EQ(s.dialogs.calls.back().icon, Dialogs::Icon::Exclamation);
  // The old content differs from what a new file of the kind would hold, so an overwrite would be
  // noticed.
  EXPECT_EQ(s.Read("alt"s + c.ending), "OLD");
  EXPECT_EQ(ListOf(s.game, c.kind).Count(), listBefore);
  EXPECT_FALSE(s.editor.Modified);
}

TEST_P(NewAsset, AFileInASubFolderDoesNotBlockTheName) {
  const KindCase& c = GetParam();
  s.Write("sub/neu"s + c.ending, "OLD");
  s.dialogs.inputAnswers = {QString("Neu")};
  Create();
  EXPECT_EQ(s.dialogs.Count("message"), 0);
  EXPECT_EQ(s.Read("neu"s + c.ending), c.bytes);
  EXPECT_EQ(s.Read("sub/neu"s + c.ending), "OLD");
}

TEST_P(NewAsset, ForbiddenCharacterIsReported) {
  const KindCase& c = GetParam();
  // The ending is typed along with the name, as in "Wald.map"; its dot is what gets reported.
  s.dialogs.inputAnswers = {QString("Wald") + c.ending};
  Create();
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().text, QString::fromUtf8("Ungültiges Zeichen: ."));
  EXPECT_EQ(s.dialogs.calls.back().title, "Fehgeschlagen");
  EXPECT_EQ(s.dialogs.calls.back().icon, Dialogs::Icon::Exclamation);
  EXPECT_FALSE(s.editor.Modified);
}

TEST_P(NewAsset, EmptyOrCancelledNameDoesNothing) {
  const KindCase& c = GetParam();
  const int listBefore = ListOf(s.game, c.kind).Count();
  // Each click takes one answer: first the spaces, which trim to nothing, then the cancel.
  s.dialogs.inputAnswers = {QString("   "), std::nullopt};
  Create();
  Create();
  // Both clicks must have reached the prompt, or the checks for no effect would prove nothing.
  EXPECT_EQ(s.dialogs.Count("input"), 2);
  EXPECT_EQ(s.dialogs.Count("message"), 0);
  EXPECT_EQ(ListOf(s.game, c.kind).Count(), listBefore);
  EXPECT_FALSE(s.editor.Modified);
}

// Removing the folder makes the creation fail even for the superuser, whom permission bits would
// not stop.
TEST_P(NewAsset, UnwritableGameFolderIsReportedAndNothingChanges) {
  const KindCase& c = GetParam();
  // The game folder has gone: the file cannot be made.
  std::filesystem::remove_all(s.GameDir());
  const int listBefore = ListOf(s.game, c.kind).Count();
  s.dialogs.inputAnswers = {QString("Neu")};
  Create();
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().title, "Erstellen Fehlgeschlagen");
  EXPECT_EQ(ListOf(s.game, c.kind).Count(), listBefore);
  EXPECT_EQ(NameVariable(s.game, c.kind), "");
  EXPECT_FALSE(s.editor.Modified);
}

// Folders one inside the other below top, each made from the one above (never by its whole
// path): 1,100 named "ab", then longer ones until the path is about length characters long.
std::filesystem::path MakeDeepFolder(const std::filesystem::path& top, size_t length) {
  std::string path = top.string();
  // Only this first open uses a path, so top itself must be short enough for the system.
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  // Goes one level down and moves fd and path on together. Both calls take a name relative to fd,
  // so the length of the whole path never matters to them.
  auto down = [&](const std::string& name) {
    EXPECT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << path.size();
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    // Just one descriptor is held at a time. A failed open stores -1 here, which ends both loops.
    fd = sub;
    path += "/" + name;
  };
  // Each level adds 3 characters, 3,300 in all. From a top of 30 characters that gives 3,330;
  // three names of 200 lead to 3,933, and a last one of 66 to exactly 4,000.
  for (int i = 0; i < 1100 && fd >= 0; ++i) down("ab");
  while (fd >= 0 && path.size() + 1 < length) down(std::string(std::min<size_t>(200, length - path.size() - 1), 'z'));
  ::close(fd);
  return path;
}

TEST_P(NewAsset, IsMadeWhereItsPathIsLongerThanTheSystemTakes) {
  const KindCase& c = GetParam();
  // A game folder the system still opens by its path, whose new file's path it would not.
  const std::filesystem::path deep = MakeDeepFolder(s.GameDir(), 4000);
  // The destructor also runs when an ASSERT leaves the test early, and before the fixture's
  // session is destroyed.
  struct Remove {
    std::string top;
    ~Remove() { [[maybe_unused]] int r = std::system(("rm -rf '" + top + "'").c_str()); }
  } remove{(s.GameDir() / "ab").string()};
  ASSERT_EQ(deep.string().size(), 4000u);
  s.game.GameRoot = deep;
  // Linux takes paths of up to 4,096 bytes, ending zero included. The folder's 4,000 fit, but with
  // the slash, 120 letters and a 4-character ending the file's path has 4,125.
  const std::string name(120, 'w');
  s.dialogs.inputAnswers = {QString::fromStdString(name)};
  Create();
  EXPECT_EQ(s.dialogs.Count("message"), 0) << "the file is made";
  std::string bytes;
  ASSERT_TRUE(ReadAssetFile(deep, name + c.ending, bytes));
  EXPECT_EQ(bytes, c.bytes);
  EXPECT_EQ(ListOf(s.game, c.kind)[ListOf(s.game, c.kind).Count()], name + c.ending);
  EXPECT_TRUE(s.editor.Modified);
  // Made once, the name is in use.
  s.dialogs.Clear();
  // The second try shows that the check for an existing file also works at this path length.
  s.dialogs.inputAnswers = {QString::fromStdString(name)};
  Create();
  ASSERT_EQ(s.dialogs.Count("message"), 1);
  EXPECT_EQ(s.dialogs.calls.back().text, QString::fromUtf8(c.inUse));
}

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NewAsset, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// With an asset named and Modified set, the question is due. It is answered No, and the prompt
// that follows finds no queued answer, which cancels it.
TEST(NewAsset, SaveQuestionComesBeforeTheName) {
  Session s;
  s.OpenTestGame();
  s.game.MapName = "m.map";
  s.editor.Modified = true;
  s.dialogs.yesNoAnswers = {false};
  CreateNewAsset(s.editor, AssetKind::Map);  // cancelled
  ASSERT_EQ(s.dialogs.calls.size(), 2u);
  EXPECT_EQ(s.dialogs.calls[0].kind, "question");
  EXPECT_EQ(s.dialogs.calls[1].kind, "input");
  EXPECT_EQ(s.game.MapName, "m.map") << "cancelling the name keeps the old asset";
}

TEST(NewAsset, NewMapIsOneCellOfTileOneWithNoTilesetAndTheTileOption) {
  Session s;
  s.OpenTestGame();
  Game& g = s.game;
  g.MapCells.Reset(4, 4);
  g.MapWidth = g.MapHeight = 4;
  g.TilesetName = "t.tle";
  g.DoodadSetName = "d.doo";
  g.TilesetBitmap = "t.bmp";
  s.editor.tilesetPicture.Resize(8, 8);
  // Fills the picture with a colour that can be recognised, so that the clearing is visible
  // afterwards.
  s.editor.tilesetPicture.Fill(0, 0, 8, 8, 0x123456);
  s.dialogs.inputAnswers = {QString("Wiese")};
  CreateNewAsset(s.editor, AssetKind::Map);
  EXPECT_EQ(g.MapName, "Wiese.map");
  EXPECT_EQ(g.MapWidth, 1);
  EXPECT_EQ(g.MapHeight, 1);
  EXPECT_EQ(g.MapCells.W, 1);
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma inside the braces.
  EXPECT_EQ(g.MapCells(1, 1), (MapCell{1, 0}));
  EXPECT_EQ(g.TilesetName, "");
  EXPECT_EQ(g.DoodadSetName, "");
  EXPECT_EQ(g.TilesetBitmap, "");
  EXPECT_NE(s.editor.tilesetPicture.Pixel(1, 1), 0x123456u) << "the tileset picture is cleared";
  if (auto* opt = s.main().findChild<QAbstractButton*>("Option1")) {
    EXPECT_TRUE(opt->isChecked());
  }
}

TEST(NewAsset, NewTilesetAndDoodadSetAreEmpty) {
  Session s;
  s.OpenTestGame();
  Game& g = s.game;
  s.main().modeEntries[1]->trigger();
  // One tile and a width of 32 are planted so that the zero count and the width of 1 below can
  // only come from a reset.
  g.Tiles.Add({1, 2, 1});
  g.TileWidth = 32;
  s.dialogs.inputAnswers = {QString("Steine")};
  CreateNewAsset(s.editor, AssetKind::Tileset);
  EXPECT_EQ(g.TilesetName, "Steine.tle");
  EXPECT_EQ(g.TileCount(), 0);
  EXPECT_EQ(g.TileWidth, 1);
  EXPECT_EQ(g.TileHeight, 1);

  s.main().modeEntries[2]->trigger();
  g.Doodads.Add({});
  g.DoodadBitmap = "d.bmp";
  s.dialogs.inputAnswers = {QString("Baeume")};
  CreateNewAsset(s.editor, AssetKind::DoodadSet);
  EXPECT_EQ(g.DoodadSetName, "Baeume.doo");
  EXPECT_EQ(g.DoodadCount(), 0);
  EXPECT_EQ(g.DoodadBitmap, "");
  EXPECT_FALSE(s.editor.Refreshing);
}

TEST(NewAsset, NewEventMapBelongsToNoMap) {
  Session s;
  s.OpenTestGame();
  Game& g = s.game;
  s.main().modeEntries[3]->trigger();
  g.EventMapMapName = "m.map";
  // A 3 by 3 grid and a map name are set first; the new event map must drop both and keep one
  // default cell.
  g.EventCells.Reset(3, 3);
  s.dialogs.inputAnswers = {QString("Dorf")};
  CreateNewAsset(s.editor, AssetKind::EventMap);
  EXPECT_EQ(g.EventMapName, "Dorf.evn");
  EXPECT_EQ(g.EventMapMapName, "");
  EXPECT_EQ(g.EventCells.W, 1);
  EXPECT_EQ(g.EventCells.H, 1);
  EXPECT_EQ(g.EventCells(1, 1), EventCell{});
}

}  // namespace
