// The web export: what it refuses (writing nothing), and what it writes for a game.
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "gamedata/GamePack.h"
#include "render/Surface.h"
#include "support/PlainUser.h"
#include "support/TempDir.h"
#include "webexport/WebExport.h"

namespace fs = std::filesystem;

namespace {

// Every file below a folder with its bytes: "nothing changed" compares two of these.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // Folders get an entry with empty bytes, so even a newly made empty folder shows up as a change.
  // A folder that doesn't exist gives an empty map.
  std::map<std::string, std::string> out;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(folder)) {
    std::string bytes;
    if (e.is_regular_file()) {
      std::ifstream f(e.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Keys are relative and use forward slashes, which is why tests can ask for plain names such
    // as "spiel.pack".
    out[e.path().lexically_relative(folder).generic_string()] = bytes;
  }
  return out;
}

// A 2 x 1 BMP (24 bits, bottom-up rows padded to four bytes): red, then blue.
std::string TinyBmp() {
  std::string b = "BM";
  // Shifting the bytes out one by one gives little-endian order on any host.
  auto le32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
  auto le16 = [&](uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
  // File header: 62 bytes in all, with the pixels starting at 54, after 14 bytes of file header
  // and 40 of info header.
  le32(14 + 40 + 8); le32(0); le32(14 + 40);
  le32(40); le32(2); le32(1); le16(1); le16(24); le32(0); le32(8); le32(2835); le32(2835); le32(0); le32(0);
  // Pixels are stored blue, green, red: 00 00 FF is red, FF 00 00 is blue, and two zero bytes pad
  // the row from 6 to 8. The length must be given, or the string would end at the first zero byte.
  b += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
  return b;
}

// A complete, exportable setup: a small game, placeholder engine files and a font, with the
// options pointing at them. The output folder is not created, so each test decides what the export
// finds there.
struct Fixture {
  TempDir dir;
  WebExportOptions o;
  Fixture() {
    dir.Write("spiel/autoexec.skr", "BEGIN\r\nMSG \"Hallo\"\r\nEND\r\n");
    dir.Write("spiel/Bilder/Klein.BMP", TinyBmp());
    // Each engine file holds its own name, so a test can tell that the right one was copied.
    for (const char* f : {"index.html", "page.js", "page.css", "zarvenia.js", "zarvenia.wasm"})
      dir.Write(std::string("engine/") + f, std::string("engine ") + f);
    dir.Write("font/DejaVuSans.ttf", "font");
    dir.Write("font/LICENSE", "licence");
    o.Game = dir.path() / "spiel";
    o.Out = dir.path() / "out";
    o.EngineFolder = dir.path() / "engine";
    o.FontFile = dir.path() / "font/DejaVuSans.ttf";
    o.FontLicence = dir.path() / "font/LICENSE";
  }
};

TEST(WebExport, RefusesWithAReasonAndWritesNothing) {
  const struct {
    const char* what;
    // Spoils one thing in a fresh fixture, so that the refusal can be traced to it.
    std::function<void(Fixture&)> prepare;
    const char* reason;
  } cases[] = {
      {"no game", [](Fixture& f) { f.o.Game = f.dir.path() / "engine"; }, "ist kein Spielordner"},
      {"a game that does not start",
       [](Fixture& f) { f.dir.Write("spiel/autoexec.skr", "BEGIN\r\nGIBTESNICHT 1\r\nEND\r\n"); },
       "Das Spiel kann nicht starten: Fehler in autoexec.skr, Zeile 2"},
      {"a folder with foreign files", [](Fixture& f) { f.dir.Write("out/notizen.txt", "meins"); },
       "enthält schon anderes („notizen.txt“)"},
      {"a folder in the way of the zip", [](Fixture& f) {
         f.dir.Write("out/notizen.txt", "meins");
         f.o.Zip = true;
       }, "kein früher exportiertes Webspiel"},
      {"a folder that cannot be made", [](Fixture& f) {
         // A plain file where a parent folder would be needed stops the creation for every user,
         // even one whom permissions don't hold back.
         f.dir.Write("datei", "x");
         f.o.Out = f.dir.path() / "datei" / "out";
       }, "kann nicht angelegt werden"},
      {"no engine", [](Fixture& f) { fs::remove(f.dir.path() / "engine/zarvenia.wasm"); },
       "Die Web-Engine fehlt"},
  };
  for (const auto& c : cases) {
    Fixture f;
    c.prepare(f);
    // Taken after prepare, since its changes belong to the starting state, and over the whole
    // temporary folder, so game and engine are watched as well as the output.
    const auto before = Contents(f.dir.path());
    // ExportWeb returns an empty string on success, in which no reason is found, so an export that
    // wrongly goes through fails here too.
    const std::string why = ExportWeb(f.o);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(Contents(f.dir.path()), before) << c.what;
  }
}

TEST(WebExport, RefusesAFolderItCannotWriteTo) {
  // Root may write regardless of permission bits, so the export has to run as an ordinary user.
  PlainUser user;
  if (!user.Available()) GTEST_SKIP() << "no plain user to become";
  Fixture f;
  fs::create_directories(f.o.Out);
  // The other user must be able to enter and read the folders above, or the export would fail for
  // another reason than the one tested.
  fs::permissions(f.dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(f.o.Out, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const auto before = Contents(f.dir.path());
  // Run hands back a number, so the message is examined inside the call.
  const int refused = user.Run([&] {
    const std::string why = ExportWeb(f.o);
    return why.find("kann nicht geschrieben werden") != std::string::npos ? 1 : 0;
  });
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Contents(f.dir.path()), before);
}

TEST(WebExport, WritesThePageEngineFontAndPackAndReplacesAnEarlierExport) {
  Fixture f;
  const auto game = Contents(f.o.Game);
  ASSERT_EQ(ExportWeb(f.o), "");
  auto out = Contents(f.o.Out);
  for (const std::string& name : WebExportFileNames()) EXPECT_TRUE(out.count(name)) << name;
  // Together with the loop above this means exactly these files: a stray file or subfolder would
  // raise the count.
  EXPECT_EQ(out.size(), WebExportFileNames().size());
  EXPECT_EQ(out["zarvenia.wasm"], "engine zarvenia.wasm");
  EXPECT_EQ(out["DejaVuSans-LICENSE.txt"], "licence");
  EXPECT_NE(out["LIESMICH.txt"].find("python3 -m http.server"), std::string::npos);
  EXPECT_EQ(Contents(f.o.Game), game);

  GamePack pack;
  std::string error;
  ASSERT_TRUE(ReadGamePack(out["spiel.pack"], pack, error)) << error;
  EXPECT_EQ(pack.GameName, "spiel");
  std::map<std::string, std::string> files;
  for (const PackEntry& e : pack.Files) files[e.Name] = e.Bytes;
  EXPECT_EQ(files["autoexec.skr"], "BEGIN\r\nMSG \"Hallo\"\r\nEND\r\n");
  // The picture keeps its name and comes as PNG with the desktop loader's pixels.
  ASSERT_TRUE(files.count("Bilder/Klein.BMP"));
  const std::string& png = files["Bilder/Klein.BMP"];
  EXPECT_EQ(png.substr(0, 4), "\x89PNG");
  QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
  Surface desktop;
  ASSERT_TRUE(LoadPictureBytes(desktop, TinyBmp()));
  ASSERT_EQ(read.size(), QSize(2, 1));
  // QImage puts the alpha in the top byte, 0xFFFF0000 for red, while Surface gives 0xFF0000, so
  // the alpha is masked off.
  for (int x = 0; x < 2; ++x) EXPECT_EQ(read.pixel(x, 0) & 0xFFFFFF, desktop.Pixel(x, 0)) << x;
  // Checks the desktop loader itself; otherwise two equally wrong pictures would pass.
  EXPECT_EQ(desktop.Pixel(0, 0), 0xFF0000u);

  // Over the earlier export, with a changed game: its files are replaced.
  f.dir.Write("spiel/autoexec.skr", "BEGIN\r\nEND\r\n");
  ASSERT_EQ(ExportWeb(f.o), "");
  // The map `out` still holds the first export, read before the game was changed.
  EXPECT_NE(Contents(f.o.Out)["spiel.pack"], out["spiel.pack"]);
}

TEST(WebExport, ZipHoldsTheSameFiles) {
  Fixture f;
  f.o.Zip = true;
  // With Zip set, Out names the archive itself, not a folder.
  f.o.Out = f.dir.path() / "spiel.zip";
  ASSERT_EQ(ExportWeb(f.o), "");
  const std::string zip = f.dir.Read("spiel.zip");
  EXPECT_EQ(zip.substr(0, 4), "PK\3\4");
  // A zip stores file names uncompressed, so they can be found in the raw bytes without unpacking.
  for (const std::string& name : WebExportFileNames()) EXPECT_NE(zip.find(name), std::string::npos) << name;
  // A second export replaces its own archive.
  EXPECT_EQ(ExportWeb(f.o), "");
}

}  // namespace
