// The web export: checks, then the files written at once.
#include "webexport/WebExport.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "gamedata/GameFolder.h"
#include "gamedata/GamePack.h"
#include "gamedata/Overlay.h"
#include "gamedata/SafeFile.h"
#include "play/PlaySession.h"
#include "render/SceneFont.h"
#include "webexport/WebPack.h"
#include "webexport/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// Exports a game as a folder or zip of static files that a browser can play. ExportWeb first
// checks the game, the engine, the font and the target, then starts the game once as a trial, then
// gathers all files in memory, and only after that writes them. The file names set here serve both
// sides: they name what is written, and through WebExportFileNames they decide which existing
// folder counts as an earlier export. Every problem comes back as a German sentence, and an empty
// string means success.
const char* const kEngineFiles[] = {"index.html", "page.js", "page.css", "zarvenia.js", "zarvenia.wasm"};
const char* const kPackFile = "spiel.pack";
const char* const kReadme = "LIESMICH.txt";

std::string Shown(const fs::path& p) { return p.string(); }

// File names are spelled out in this text, so renaming an exported file means changing it here
// too.
const char* const kReadmeText =
    "Dieses Spiel läuft in jedem aktuellen Browser.\r\n"
    "\r\n"
    "Hochladen\r\n"
    "  Laden Sie alle Dateien dieses Ordners, so wie sie sind, in einen Ordner Ihres\r\n"
    "  Webspeichers (oder als Zip-Archiv auf eine Spieleseite, die HTML-Spiele annimmt).\r\n"
    "  Die Spieler öffnen dort index.html. Besondere Einstellungen des Servers braucht es\r\n"
    "  nicht.\r\n"
    "\r\n"
    "Auf dem eigenen Rechner ausprobieren\r\n"
    "  Browser öffnen keine Spiele direkt von der Festplatte. Starten Sie in diesem Ordner\r\n"
    "      python3 -m http.server\r\n"
    "  und öffnen Sie http://localhost:8000/ im Browser.\r\n"
    "\r\n"
    "Spielstände\r\n"
    "  Der Browser speichert die Spielstände für jedes Spiel getrennt. Wer die Daten der\r\n"
    "  Seite löscht, löscht auch sie; unter dem Spiel lässt sich ein Spielstand als Datei\r\n"
    "  herunterladen und wieder laden.\r\n"
    "\r\n"
    "Schrift: DejaVu Sans, ihre Lizenz liegt in DejaVuSans-LICENSE.txt.\r\n";

// Why the game cannot start, or "".
std::string StartProblem(const fs::path& game) {
  // Declared before the session, so that the temporary folder is removed only after the session
  // using it is gone.
  TempOverlay temp;
  PlayOptions opt;
  opt.GameFolder = game;
  opt.Overlay = temp.path();
  PlaySession session(opt);
  std::string error;
  if (!session.Start(error))
    return "Das Spiel kann nicht starten: " + (error.empty() ? std::string("autoexec.skr fehlt") : error) + ".";
  // Start can succeed although a script run has recorded an error, so the runs are searched as
  // well; the first failing one gives the reason.
  for (const RunRecord& r : session.Runs())
    if (r.Error) return "Das Spiel kann nicht starten: " + r.Message;
  return {};
}

// "" when the folder may take an export: missing, empty, or holding only an export's files.
std::string FolderProblem(const fs::path& out) {
  std::error_code ec;
  if (!fs::exists(out, ec)) return {};
  if (!fs::is_directory(out, ec)) return "„" + Shown(out) + "“ ist kein Ordner.";
  const auto& ours = WebExportFileNames();
  for (auto it = fs::directory_iterator(out, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    // The entry must be a regular file too: a subfolder named like an exported file is refused.
    if (std::find(ours.begin(), ours.end(), leaf) == ours.end() || !it->is_regular_file(ec))
      return "Der Ordner „" + Shown(out) + "“ enthält schon anderes („" + leaf +
             "“); ein Webspiel wird nur in einen leeren Ordner oder über einen früheren Export geschrieben.";
  }
  // An error also ends the loop above, so without this test a folder that cannot be read would
  // pass as empty.
  if (ec) return "Der Ordner „" + Shown(out) + "“ kann nicht gelesen werden.";
  return {};
}

std::string ZipProblem(const fs::path& out) {
  std::error_code ec;
  if (!fs::exists(out, ec)) return {};
  std::string bytes;
  // Only a previous export is replaced: a zip holding the game's pack.
  if (!fs::is_regular_file(out, ec) || !ReadWholeFile(out, bytes) || bytes.rfind("PK\3\4", 0) != 0 ||
      bytes.find(kPackFile) == std::string::npos)
    return "„" + Shown(out) + "“ gibt es schon, und es ist kein früher exportiertes Webspiel.";
  return {};
}

}  // namespace

// Holds the names ExportWeb writes into a folder. A file added there must be added here as well,
// or the next export into the same folder is refused by FolderProblem. The list is built on the
// first call and then shared.
const std::vector<std::string>& WebExportFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(std::begin(kEngineFiles), std::end(kEngineFiles));
    n.insert(n.end(), {kPackFile, kSceneFontFile, kSceneFontLicence, kReadme});
    return n;
  }();
  return names;
}

WebExportOptions DefaultWebExportOptions(const fs::path& programFolder) {
  WebExportOptions o;
  // Beside the program in a build; an installed program has it in its share folder.
  std::error_code ec;
  o.EngineFolder = programFolder / "web";
  // For a program in /usr/bin this gives /usr/share/zarvenia/web. The ".." is resolved on the
  // path's text alone, without looking at the disk.
  const fs::path installed = (programFolder / ".." / "share" / "zarvenia" / "web").lexically_normal();
  // When neither folder exists, the one beside the program stays set, and ExportWeb names it in
  // its message.
  if (!fs::exists(o.EngineFolder, ec) && fs::exists(installed, ec)) o.EngineFolder = installed;
  // The font the programs draw the game screen with, so that the browser shows the same letters.
  o.FontFile = SceneFontPath();
  o.FontLicence = o.FontFile.parent_path() / kSceneFontLicence;
  return o;
}

std::string ExportWeb(const WebExportOptions& o) {
  std::error_code ec;
  if (!fs::is_directory(o.Game, ec) || !AssetFileExists(o.Game, "autoexec.skr"))
    return "„" + Shown(o.Game) + "“ ist kein Spielordner (es fehlt autoexec.skr).";
  for (const char* f : kEngineFiles)
    if (!fs::is_regular_file(o.EngineFolder / f, ec))
      return "Die Web-Engine fehlt (" + Shown(o.EngineFolder / f) +
             "): sie entsteht beim Bauen, wenn emscripten installiert ist (scripts/setup.sh).";
  if (!fs::is_regular_file(o.FontFile, ec) || !fs::is_regular_file(o.FontLicence, ec))
    return "Die Schrift des Spiels fehlt (" + Shown(o.FontFile) + ").";
  // The target is checked before the trial start, so a wrong folder is reported without running
  // the game.
  if (std::string why = o.Zip ? ZipProblem(o.Out) : FolderProblem(o.Out); !why.empty()) return why;
  if (std::string why = StartProblem(o.Game); !why.empty()) return why;

  // Everything is made before the first byte is written.
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* f : kEngineFiles) {
    std::string bytes;
    if (!ReadWholeFile(o.EngineFolder / f, bytes)) return "Die Web-Engine kann nicht gelesen werden (" + std::string(f) + ").";
    files.emplace_back(f, std::move(bytes));
  }
  GamePack pack;
  std::string error;
  if (!BuildWebPack(o.Game, pack, error)) return error;
  // The whole game travels as this single file, which zv_open_pack unpacks again in the browser.
  files.emplace_back(kPackFile, WriteGamePack(pack));
  std::string font, licence;
  if (!ReadWholeFile(o.FontFile, font) || !ReadWholeFile(o.FontLicence, licence))
    return "Die Schrift des Spiels kann nicht gelesen werden.";
  files.emplace_back(kSceneFontFile, std::move(font));
  files.emplace_back(kSceneFontLicence, std::move(licence));
  files.emplace_back(kReadme, kReadmeText);

  if (o.Zip) {
    // All files go into one archive in memory, so the target gets a single write.
    if (!WriteFileAtomic(o.Out, WriteZip(files), &error))
      return "„" + Shown(o.Out) + "“ kann nicht geschrieben werden: " + error + ".";
    return {};
  }
  // Remembered before the folder is created, so that the clean-up below removes only a folder this
  // call made. It also guards create_directories, which returns false when the folder is already
  // there.
  const bool made = !fs::exists(o.Out, ec);
  if (made && !fs::create_directories(o.Out, ec))
    return "Der Ordner „" + Shown(o.Out) + "“ kann nicht angelegt werden: " + ec.message() + ".";
  // A folder that takes no files is found out before anything goes in.
  if (::access(o.Out.c_str(), W_OK) != 0) {
    // Removes just the last folder of the path; parents created along with it stay.
    if (made) fs::remove(o.Out, ec);
    return "In den Ordner „" + Shown(o.Out) + "“ kann nicht geschrieben werden.";
  }
  for (const auto& [name, bytes] : files)
    if (!WriteFileAtomic(o.Out / name, bytes, &error))
      return "„" + Shown(o.Out / name) + "“ kann nicht geschrieben werden: " + error + ".";
  return {};
}
