// render: the whole map as a PNG, drawn by the map view's own routine.
#include <charconv>
#include <cmath>
#include <string>

#include "gamedata/Encoding.h"
#include "render/RenderMap.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

namespace {

// Draws one map of a game into a PNG file, with zoom, event map and ticks taken from options.
// Game, map and output file come first, then the options as pairs. These are checked before the
// game is opened, so a bad one is reported without loading anything. Bad arguments or a game that
// does not open return 2, failed drawing 1.
bool ParseFloat(const std::string& s, float& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  // from_chars also reads "inf" and "nan", which isfinite turns down; the pointer check refuses
  // trailing text as in "2x".
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

}  // namespace

int CmdRender(const Args& args) {
  if (args.size() < 3) {
    PrintError("render", UsageLine("render"));
    return 2;
  }
  RenderOptions options;
  // Steps by two: an option at index 3 has its value at 4.
  for (size_t i = 3; i < args.size(); i += 2) {
    const std::string& opt = args[i];
    if (i + 1 >= args.size()) {
      PrintError("render", opt + " needs a value; " + UsageLine("render"));
      return 2;
    }
    const std::string& value = args[i + 1];
    if (opt == "--zoom") {
      if (!ParseFloat(value, options.zoom) || !(options.zoom > 0) || options.zoom > 10) {
        PrintError("render", "--zoom takes a factor above 0 and at most 10, not '" + value + "'");
        return 2;
      }
    } else if (opt == "--events") {
      options.eventMap = FsNameToText(value);
    } else if (opt == "--ticks") {
      if (!ParseInt(value, options.ticks) || options.ticks < 0) {
        PrintError("render", "--ticks takes a whole number of at least 0, not '" + value + "'");
        return 2;
      }
    } else {
      PrintError("render", "unknown option '" + opt + "'; " + UsageLine("render"));
      return 2;
    }
  }
  GameData g;
  if (!OpenGameArgument("render", args[0], g)) return 2;
  const std::string map = FsNameToText(args[1]);
  std::string error;
  if (!RenderWholeMapPng(g, map, options, args[2], error)) {
    PrintError("render", error);
    return 1;
  }
  return 0;
}
