// "Spiel" > "Als Webspiel exportieren…" in the editor: asks to save first as "Spielen" does,
// then for the folder, and tells how the export went.
#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

#include "gamedata/GamePack.h"
#include "gamedata/SafeFile.h"
#include "panels/MapPanel.h"
#include "support/FakeFileDialogs.h"
#include "support/WorkspaceFixture.h"

namespace fs = std::filesystem;

namespace {

// The sample game open with its village map, a stand-in web engine beside the program.
struct WebExportSession {
  Session s;
  FakeFileDialogs files;
  TempDir out;
  WebExportSession() {
    for (const char* f : {"index.html", "page.js", "page.css", "zarvenia.js", "zarvenia.wasm"})
      s.dir.Write(std::string("web/") + f, f);
    EXPECT_TRUE(s.OpenSampleGame());
    // The fake takes its replies from answers and records each request in calls, so no real folder
    // dialog opens.
    s.editor.fileDialogs = &files;
    QComboBox* maps = s.main().mapPanel->mapChoice;
    const int index = maps->findText("karten\\eichenau.map");
    maps->setCurrentIndex(index);
    emit maps->activated(index);
    s.dialogs.Clear();
  }
  fs::path GameDir() const { return s.dir.path() / "games" / "zarvenia"; }
};

TEST(WebExportMenu, AsksToSaveThenForTheFolderAndWritesTheGameThere) {
  WebExportSession t;
  Game& g = t.s.game;
  // Tile 1 becomes 2 and any other becomes 1, so the cell really changes whatever the sample map
  // holds.
  g.MapCells(1, 1).Tile = static_cast<Integer>(g.MapCells(1, 1).Tile == 1 ? 2 : 1);
  t.s.editor.Modified = true;
  // Yes: the map is saved, and the export holds it as saved.
  t.s.dialogs.yesNoAnswers = {true};
  const QString folder = QString::fromStdString((t.out.path() / "eichenau-web").string());
  // This folder does not exist yet, so the export has to create it.
  t.files.answers = {folder};
  t.s.main().gameMenu.webExportEntry->trigger();
  ASSERT_EQ(t.s.dialogs.Count("question"), 1);
  EXPECT_EQ(t.s.dialogs.Texts("question")[0], QStringLiteral("Wollen sie die Map abspeichern?"));
  EXPECT_FALSE(t.s.editor.Modified);
  ASSERT_EQ(t.files.calls.size(), 1u);
  EXPECT_EQ(t.files.calls[0].kind, "folder");
  ASSERT_EQ(t.s.dialogs.Count("message"), 1);
  // Only the beginning is compared, since the temporary folder differs from run to run.
  EXPECT_TRUE(t.s.dialogs.Texts("message")[0].startsWith(QStringLiteral("Das Webspiel steht in"))) << t.s.dialogs.Texts("message")[0].toStdString();

  std::string bytes, error;
  ASSERT_TRUE(ReadWholeFile(t.out.path() / "eichenau-web" / "spiel.pack", bytes));
  GamePack pack;
  ASSERT_TRUE(ReadGamePack(bytes, pack, error)) << error;
  std::string saved;
  // Read after the export, so this is the map as the Yes has written it, edit included.
  ASSERT_TRUE(ReadWholeFile(t.GameDir() / "karten" / "eichenau.map", saved));
  // Stays false both when the map is missing from the pack and when its bytes differ from the
  // file. The pack names it with a forward slash, the editor with a backslash.
  bool found = false;
  for (const PackEntry& e : pack.Files)
    if (e.Name == "karten/eichenau.map") found = e.Bytes == saved;
  EXPECT_TRUE(found) << "the pack holds the map as saved";
  EXPECT_TRUE(fs::exists(t.out.path() / "eichenau-web" / "index.html"));
}

TEST(WebExportMenu, CancelWritesNothingAndARefusalSaysWhy) {
  WebExportSession t;
  // No answer is queued, which the fake treats as Cancel: the folder is asked for once, and
  // neither a message nor a file follows.
  t.s.main().gameMenu.webExportEntry->trigger();
  EXPECT_EQ(t.files.calls.size(), 1u);
  EXPECT_EQ(t.s.dialogs.Count("message"), 0);
  EXPECT_TRUE(fs::is_empty(t.out.path()));

  // A file that is no part of an export makes the folder one that must be refused.
  t.out.Write("notizen.txt", "meins");
  t.files.answers = {QString::fromStdString(t.out.path().string())};
  t.s.main().gameMenu.webExportEntry->trigger();
  ASSERT_EQ(t.s.dialogs.Count("message"), 1);
  EXPECT_TRUE(t.s.dialogs.Texts("message")[0].contains(QStringLiteral("enthält schon anderes")));
  EXPECT_EQ(t.s.dialogs.calls.back().icon, Dialogs::Icon::Exclamation);
  // A default-made directory_iterator is the end of any listing, so the distance counts the
  // entries: notizen.txt alone is 1, and anything the refused export left behind would raise it.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.out.path()), fs::directory_iterator()), 1);
}

}  // namespace
