// The slot's own file: reading and writing its lines, and the text a slot shows.
#include "play/SlotInfo.h"

#include <charconv>

namespace {

// Writes a slot's summary as "key=value" lines, reads it back, and forms the short text shown for
// the slot. Reading is lenient: unknown keys and unreadable numbers are passed over, and the
// result only tells whether at least one known entry was found. Numbers count only if the whole
// value parses, so "12x" and an empty value are refused.
bool Number(std::string_view v, int64_t& out) {
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

}  // namespace

std::string SlotInfoFile(int slot) { return "spiel" + std::to_string(slot) + ".inf"; }

// "maps\Dorf.map" with 3725 seconds and levels 3 and 4 gives "Dorf  1:02  Stufe 3, 4": 62 whole
// minutes are 1 hour and 2 minutes.
std::string SlotInfo::Text() const {
  std::string map = MapName;
  if (const size_t cut = map.find_last_of("\\/"); cut != std::string::npos) map = map.substr(cut + 1);
  // A dot in first place is kept, so that a name like ".map" does not become empty.
  if (const size_t dot = map.rfind('.'); dot != std::string::npos && dot > 0) map.resize(dot);
  const int64_t minutes = PlayedSeconds / 60;
  std::string mm = std::to_string(minutes % 60);
  if (mm.size() < 2) mm = "0" + mm;
  std::string t = (map.empty() ? std::string("-") : map) + "  " + std::to_string(minutes / 60) + ":" + mm;
  if (!Levels.empty()) {
    t += "  Stufe ";
    for (size_t i = 0; i < Levels.size(); ++i) t += (i ? ", " : "") + std::to_string(Levels[i]);
  }
  return t;
}

std::string EncodeSlotInfo(const SlotInfo& info) {
  std::string levels;
  for (size_t i = 0; i < info.Levels.size(); ++i) levels += (i ? " " : "") + std::to_string(info.Levels[i]);
  return "Karte=" + info.MapName + "\r\nGespielt=" + std::to_string(info.PlayedSeconds) +
         "\r\nStufen=" + levels + "\r\nFolge=" + std::to_string(info.Serial) + "\r\n";
}

bool DecodeSlotInfo(std::string_view text, SlotInfo& info) {
  info = SlotInfo{};
  bool any = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Takes off the '\r' EncodeSlotInfo writes; lines ending in '\n' alone work as well.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first '=' divides, so a map name may contain more of them.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    std::string_view value = line.substr(eq + 1);
    int64_t n = 0;
    if (key == "Karte") {
      info.MapName = std::string(value);
      any = true;
    } else if (key == "Gespielt" && Number(value, n) && n >= 0) {
      info.PlayedSeconds = n;
      any = true;
    } else if (key == "Folge" && Number(value, n)) {
      info.Serial = n;
      any = true;
    } else if (key == "Stufen") {
      any = true;
      while (!value.empty()) {
        const size_t blank = value.find(' ');
        // Unreadable pieces, such as the empty one between two blanks, are left out: "3 x 5" gives
        // 3 and 5.
        if (Number(value.substr(0, blank), n)) info.Levels.push_back(static_cast<int>(n));
        value = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
      }
    }
  }
  return any;
}
