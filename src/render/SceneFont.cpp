// Reading the game screen's font once.
#include "render/SceneFont.h"

#include <stb/stb_truetype.h>

#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include "gamedata/SafeFile.h"

namespace {

// stbtt_InitFont does not copy the font: info points into bytes, so the two live together and
// bytes must not change while info is in use.
struct Loaded {
  std::string bytes;
  stbtt_fontinfo info{};
  bool ok = false;
  std::string error;
};

std::mutex& FontMutex() {
  static std::mutex m;
  return m;
}
std::filesystem::path& Folder() {
  static std::filesystem::path f;
  return f;
}
std::unique_ptr<Loaded>& Font() {
  static std::unique_ptr<Loaded> f;
  return f;
}

// The link names the running executable on Linux; where it cannot be read, the current directory
// stands in.
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

}  // namespace

// Dropping the font makes the next SceneFont call read again, also after a failure. Pointers
// SceneFont returned before are invalid from here on.
void SetSceneFontFolder(const std::filesystem::path& folder) {
  std::lock_guard<std::mutex> lock(FontMutex());
  Folder() = folder;
  Font().reset();
}

std::filesystem::path SceneFontPath() {
  std::lock_guard<std::mutex> lock(FontMutex());
  if (!Folder().empty()) return Folder() / kSceneFontFile;
  // Beside the program in a build; an installed program finds it in its share folder.
  const std::filesystem::path beside = ProgramFolder() / "fonts" / kSceneFontFile;
  const std::filesystem::path installed =
      (ProgramFolder() / ".." / "share" / "zarvenia" / "fonts" / kSceneFontFile).lexically_normal();
  std::error_code ec;
  // The folder beside the program wins when both files exist, and is also the answer when neither
  // does, so the error message names that path.
  return !std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec) ? installed : beside;
}

const stbtt_fontinfo* SceneFont(std::string* error) {
  // Asked for before the lock is taken: SceneFontPath locks the same mutex, which is not
  // recursive.
  const std::filesystem::path path = SceneFontPath();
  std::lock_guard<std::mutex> lock(FontMutex());
  std::unique_ptr<Loaded>& f = Font();
  // A failed attempt is kept as well, so a missing font is not looked for on every frame; its
  // message is handed out again each time.
  if (!f) {
    f = std::make_unique<Loaded>();
    const auto data = [&] { return reinterpret_cast<const unsigned char*>(f->bytes.data()); };
    if (!ReadWholeFile(path, f->bytes))
      f->error = "the game screen's font " + path.string() + " is missing or unreadable";
    else if (f->bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data(), 0) != 0 ||
             !stbtt_InitFont(&f->info, data(), 0))
      f->error = "the game screen's font " + path.string() + " is no TrueType font";
    else
      f->ok = true;
  }
  if (!f->ok && error) *error = f->error;
  return f->ok ? &f->info : nullptr;
}
