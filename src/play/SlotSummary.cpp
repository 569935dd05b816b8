// The line a slot shows.
#include "play/SlotSummary.h"

#include "play/SlotFile.h"

// Builds a slot's display line from its file: the bare map name, or "-" when it is empty, then the
// time, then the levels if the party has any.
std::string SlotSummary(const SlotFile& f) {
  std::string map = f.MapName;
  if (const size_t cut = map.find_last_of("\\/"); cut != std::string::npos) map = map.substr(cut + 1);
  if (const size_t dot = map.rfind('.'); dot != std::string::npos && dot > 0) map.resize(dot);
  // Rounded down to whole minutes: 3,900,000 ms gives 65, shown as 1:05.
  const int64_t minutes = f.PlayedMs / 60000;
  std::string mm = std::to_string(minutes % 60);
  if (mm.size() < 2) mm = "0" + mm;
  std::string t = (map.empty() ? std::string("-") : map) + "  " + std::to_string(minutes / 60) + ":" + mm;
  if (!f.PartyLevels.empty()) {
    t += "  Stufe ";
    for (size_t i = 0; i < f.PartyLevels.size(); ++i) t += (i ? ", " : "") + std::to_string(f.PartyLevels[i]);
  }
  return t;
}
