// Reading a game folder into the browser's pack.
#include "webexport/WebPack.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <vector>

#include "gamedata/SafeFile.h"
#include "gamedata/Text.h"
#include "qtsurface/SurfaceImage.h"
#include "render/Surface.h"
#include "webexport/MidiRender.h"

namespace fs = std::filesystem;

namespace {

bool IsPicture(const std::string& name) {
  for (const char* ending : {".bmp", ".jpg", ".jpeg", ".png", ".gif"})
    if (EndsWithNoCase(name, ending)) return true;
  return false;
}

bool IsMidi(const std::string& name, const std::string& bytes) {
  return EndsWithNoCase(name, ".mid") || EndsWithNoCase(name, ".midi") || bytes.rfind("MThd", 0) == 0;
}

// The picture as the desktop's loader decodes it, written as PNG; empty when it does not load.
std::string DesktopPixelsAsPng(const std::string& bytes) {
  Surface s;
  if (!LoadPictureBytes(s, bytes)) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!SurfaceImage(static_cast<const Surface&>(s)).save(&buffer, "PNG")) return {};
  return std::string(png.constData(), static_cast<size_t>(png.size()));
}

// Every visible regular file below folder, as names relative to root, in a fixed order.
void ListFiles(const fs::path& root, const fs::path& folder, std::vector<std::string>& out) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& e : entries) {
    const std::string leaf = e.path().filename().string();
    if (leaf.empty() || leaf[0] == '.') continue;
    if (e.is_directory(ec))
      ListFiles(root, e.path(), out);
    else if (e.is_regular_file(ec))
      out.push_back(e.path().lexically_relative(root).generic_string());
  }
}

}  // namespace

bool BuildWebPack(const fs::path& game, GamePack& pack, std::string& error) {
  pack = {};
  pack.GameName = game.filename().string();
  if (pack.GameName.empty()) pack.GameName = game.parent_path().filename().string();
  std::vector<std::string> names;
  ListFiles(game, game, names);
  for (const std::string& name : names) {
    // A name the browser's folder cannot hold (a backslash in it) no asset name reaches either.
    if (!PackNameIsSafe(name)) continue;
    std::string bytes;
    if (!ReadWholeFile(game / name, bytes)) {
      error = "Die Datei " + name + " des Spiels kann nicht gelesen werden.";
      return false;
    }
    if (IsPicture(name)) {
      // A picture the desktop cannot decode stays as it is: the browser fails on it as well.
      std::string png = DesktopPixelsAsPng(bytes);
      if (!png.empty()) bytes = std::move(png);
    } else if (IsMidi(name, bytes)) {
      std::string ogg, why;
      // Without a sound font the music stays silent, as in a play window without one.
      if (RenderMidiToOgg(bytes, ogg, why)) pack.Files.push_back({name + ".ogg", std::move(ogg)});
    }
    pack.Files.push_back({name, std::move(bytes)});
  }
  return true;
}
