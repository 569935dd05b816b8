// The web engine's entry points: the page's script calls these (ccall/cwrap) to hand over the
// pack, drive the loop and the keys, and use the test hook; sounds and saves go back to it.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "gamedata/Encoding.h"
#include "gamedata/GamePack.h"
#include "render/SceneFont.h"
#include "web/WebEngine.h"

namespace fs = std::filesystem;

EM_JS(void, zv_js_sound, (const char* path, int music), {
  if (Module.zvSound) Module.zvSound(UTF8ToString(path), music !== 0);
});
EM_JS(void, zv_js_debug, (const char* line), {
  if (Module.zvDebug) Module.zvDebug(UTF8ToString(line));
});

namespace {

// "/games/<the game's folder name>": the start menu shows the name as on the desktop.
fs::path& GameFolder() {
  static fs::path folder = "/games/game";
  return folder;
}

WebEngine& Engine() {
  static WebEngine engine;
  return engine;
}

std::string& Result() {
  static std::string text;
  return text;
}

const char* Give(std::string text) {
  Result() = std::move(text);
  return Result().c_str();
}

// What the saves folder holds: names, sizes and times, to tell when the game wrote a file.
std::string SavesSignature(const fs::path& folder) {
  std::string sig;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    sig += it->path().string() + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtime) + ';';
  }
  return sig;
}

fs::path& SaveFolder() {
  static fs::path folder;
  return folder;
}

std::string& LastSignature() {
  static std::string sig;
  return sig;
}

}  // namespace

extern "C" {

// Unpacks the pack's len bytes at bytes into the game folder. Returns the game's name, or
// "!" followed by the reason when the bytes are no undamaged pack.
EMSCRIPTEN_KEEPALIVE const char* zv_open_pack(const char* bytes, int len) {
  GamePack pack;
  std::string error;
  if (!ReadGamePack(std::string_view(bytes, static_cast<size_t>(len)), pack, error)) return Give("!" + error);
  std::error_code ec;
  if (PackNameIsSafe(pack.GameName) && pack.GameName.find('/') == std::string::npos)
    GameFolder() = fs::path("/games") / pack.GameName;
  fs::create_directories(GameFolder(), ec);
  for (const PackEntry& e : pack.Files) {
    const fs::path path = GameFolder() / e.Name;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(e.Bytes.data(), static_cast<std::streamsize>(e.Bytes.size()));
    if (!out) return Give("!cannot unpack " + e.Name);
  }
  return Give(pack.GameName);
}

// Starts the game with its saves in saveFolder (the page has mounted the browser's storage
// there), on the players' start menu when startMenu is 1. Returns "" or the reason it cannot
// start.
EMSCRIPTEN_KEEPALIVE const char* zv_start(const char* saveFolder, unsigned seed, int startMenu) {
  SaveFolder() = saveFolder;
  // The page has put the font there before it starts the game.
  SetSceneFontFolder("/fonts");
  std::error_code ec;
  fs::create_directories(SaveFolder(), ec);
  WebEngine& e = Engine();
  e.Sound = [](const std::string& path, bool music) { zv_js_sound(path.c_str(), music ? 1 : 0); };
  // The lines are game text (Windows-1252); the page reads UTF-8.
  e.DebugLine = [](const std::string& line) { zv_js_debug(Cp1252ToUtf8(line).c_str()); };
  std::string error;
  if (!e.Start(GameFolder(), SaveFolder(), seed, startMenu != 0, error)) return Give(error.empty() ? "?" : error);
  LastSignature() = SavesSignature(SaveFolder());
  return Give("");
}

EMSCRIPTEN_KEEPALIVE void zv_frame(double elapsedMs) { Engine().Frame(elapsedMs); }

EMSCRIPTEN_KEEPALIVE void zv_key(const char* code, const char* text, int down, int repeat) {
  Engine().Key(code, text, down != 0, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void zv_release_all() { Engine().ReleaseAll(); }

EMSCRIPTEN_KEEPALIVE const char* zv_play(const char* input, double steps, int untilIdle) {
  return Give(Engine().Play(input, static_cast<int64_t>(steps), untilIdle != 0));
}

EMSCRIPTEN_KEEPALIVE const char* zv_world() { return Give(Engine().World()); }

EMSCRIPTEN_KEEPALIVE const uint8_t* zv_pixels() { return Engine().Pixels(); }
EMSCRIPTEN_KEEPALIVE int zv_width() { return Engine().Width(); }
EMSCRIPTEN_KEEPALIVE int zv_height() { return Engine().Height(); }
EMSCRIPTEN_KEEPALIVE int zv_quit() { return Engine().Quit() ? 1 : 0; }

// 1 when the game wrote to its saves since the last call: the page then stores them.
EMSCRIPTEN_KEEPALIVE int zv_saves_changed() {
  std::string sig = SavesSignature(SaveFolder());
  if (sig == LastSignature()) return 0;
  LastSignature() = std::move(sig);
  return 1;
}

// A slot's files (the state file and what belongs to it: "spielN.*") as one pack, for the page
// to download; its size is zv_result_size(). Empty when the slot is free.
EMSCRIPTEN_KEEPALIVE const char* zv_slot_export(int slot) {
  GamePack pack;
  pack.GameName = "spielstand";
  const std::string prefix = "spiel" + std::to_string(slot) + ".";
  std::error_code ec;
  for (auto it = fs::directory_iterator(SaveFolder(), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    PackEntry e{name, std::string(std::istreambuf_iterator<char>(in), {})};
    pack.Files.push_back(std::move(e));
  }
  if (pack.Files.empty()) return Give("");
  return Give(WriteGamePack(pack));
}

EMSCRIPTEN_KEEPALIVE int zv_result_size() { return static_cast<int>(Result().size()); }

// Puts a downloaded slot (zv_slot_export's pack) into slot, in place of what it held. Returns
// "" or the reason.
EMSCRIPTEN_KEEPALIVE const char* zv_slot_import(const char* bytes, int len, int slot) {
  GamePack pack;
  std::string error;
  if (!ReadGamePack(std::string_view(bytes, static_cast<size_t>(len)), pack, error) ||
      pack.GameName != "spielstand" || pack.Files.empty())
    return Give("Die Datei ist kein Spielstand.");
  const std::string prefix = "spiel" + std::to_string(slot) + ".";
  std::error_code ec;
  for (auto it = fs::directory_iterator(SaveFolder(), ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
  for (const PackEntry& e : pack.Files) {
    // "spiel1.sav" of the download becomes "spiel2.sav" when it is loaded into slot 2.
    const size_t dot = e.Name.find('.');
    if (e.Name.rfind("spiel", 0) != 0 || dot == std::string::npos || e.Name.find('/') != std::string::npos)
      continue;
    std::ofstream out(SaveFolder() / (prefix + e.Name.substr(dot + 1)), std::ios::binary | std::ios::trunc);
    out.write(e.Bytes.data(), static_cast<std::streamsize>(e.Bytes.size()));
  }
  return Give("");
}

}  // extern "C"

int main() { return 0; }
