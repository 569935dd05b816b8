// "Datei" > "Neues Spiel…": the name and the place asked for, the game made and opened, and
// the names and places refused with the reason.
#include <QSettings>
#include <gtest/gtest.h>

#include "support/FakeFileDialogs.h"
#include "support/WorkspaceFixture.h"

namespace fs = std::filesystem;

namespace {

// A session whose input and folder dialogs are answered from queues, with a folder of its own to
// create games in. The answers have to be queued before the "NewGameMnu" entry is triggered; the
// dialogs shown, the open game and the contents of that folder are checked afterwards. The folder
// "voll" holds a file, so a new game cannot take its name.
struct NewGameSession : Session, TempSettings {
  FakeFileDialogs files;
  TempDir home;
  NewGameSession() {
    editor.settings = &store;
    editor.fileDialogs = &files;
    home.Write("voll/notiz.txt", "x");
  }
  QString Home() const { return QString::fromStdString(home.path().string()); }
};

}  // namespace

TEST(NewGameMenu, MakesTheGameFromTheSampleAndOpensIt) {
  NewGameSession s;
  ASSERT_TRUE(s.OpenSampleGame());
  // Drops whatever opening the sample recorded, so the counts below belong to the new game alone.
  s.dialogs.Clear();
  s.dialogs.inputAnswers = {QString::fromUtf8("Grüner Hain")};
  s.files.answers.push_back(s.Home());
  QAction* entry = s.main().findChild<QAction*>("NewGameMnu");
  ASSERT_TRUE(entry);
  entry->trigger();
  ASSERT_EQ(s.dialogs.Count("input"), 1);
  ASSERT_EQ(s.files.calls.size(), 1u);
  EXPECT_EQ(s.files.calls[0].kind, "folder");
  EXPECT_EQ(fs::path(s.files.calls[0].start.toStdString()), s.dir.path() / "games")
      << "the place offered first is the games folder";
  // The streamed text is evaluated only on failure, and the input dialog asserted above guarantees
  // that there is a last call.
  EXPECT_EQ(s.dialogs.Count("message"), 0) << s.dialogs.calls.back().text.toStdString();
  // The name is held in Windows-1252, where "ü" is the single byte FC; the folder on disk and the
  // window title use Unicode.
  EXPECT_EQ(s.game.GameName, "Gr\xFCner Hain");
  EXPECT_EQ(s.game.GameRoot, fs::weakly_canonical(s.home.path() / "Grüner Hain"));
  ASSERT_EQ(s.game.MapList.Count(), 1);
  EXPECT_EQ(s.game.MapList[1], "karten\\start.map");
  EXPECT_EQ(s.game.TilesetList.Count(), 1);
  EXPECT_EQ(s.main().windowTitle(), QString::fromUtf8("Zarvenia Editor – Grüner Hain"));
  EXPECT_TRUE(s.home.Exists("Grüner Hain/chars.dat"));
}

// Checks both the wording and the moment of each refusal: a bad name is turned down before the
// place is asked for, an occupied folder only afterwards.
TEST(NewGameMenu, ANameOrPlaceThatCannotBeUsedIsRefusedWithTheReason) {
  struct Case {
    std::optional<QString> name;
    bool asksForPlace;
    const char* reason;  // nullptr: cancelled quietly
  };
  const Case cases[] = {
      {std::nullopt, false, nullptr},
      {QString(), false, "Bitte einen Namen für das Spiel angeben."},
      {QStringLiteral("  "), false, "Bitte einen Namen für das Spiel angeben."},
      {QStringLiteral("Wald|Feld"), false, "Ein Ordnername darf das Zeichen \"|\" nicht enthalten."},
      {QString::fromUtf8("Burg ☺"), false, "Der Name enthält ein Zeichen, das Windows-1252 nicht schreiben kann."},
      {QStringLiteral("voll"), true, "Den Ordner \"voll\" gibt es dort schon, und er ist nicht leer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.value_or("(cancelled)").toStdString());
    // Every case gets a fresh session and folder, so nothing from an earlier one can hide or cause
    // a refusal.
    NewGameSession s;
    ASSERT_TRUE(s.OpenSampleGame());
    s.dialogs.Clear();
    // With no answer queued, the input dialog counts as cancelled.
    if (c.name) s.dialogs.inputAnswers = {c.name};
    // Queued even where no place should be asked for, so it is the recorded calls that show
    // whether the folder dialog appeared.
    s.files.answers.push_back(s.Home());
    s.main().findChild<QAction*>("NewGameMnu")->trigger();
    EXPECT_EQ(s.files.calls.size(), c.asksForPlace ? 1u : 0u);
    if (c.reason) {
      ASSERT_EQ(s.dialogs.Count("message"), 1);
      EXPECT_EQ(s.dialogs.calls.back().text.toStdString(),
                std::string("Das neue Spiel kann nicht angelegt werden:\n") + c.reason);
    } else {
      EXPECT_EQ(s.dialogs.Count("message"), 0);
    }
    EXPECT_EQ(s.game.GameName, "zarvenia") << "the open game stays";
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(s.home.path())) left.push_back(e.path().filename().string());
    // The recursive listing counts the folder "voll" and the file in it. A half-made game would
    // add a third entry.
    EXPECT_EQ(left.size(), 2u) << "only voll/notiz.txt";
  }
}
