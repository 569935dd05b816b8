// play: the game played headless from "autoexec.skr" with recorded input, the world printed as
// JSON afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <algorithm>
#include <optional>
#include <string>

#include "gamedata/AssetFiles.h"
#include "gamedata/Encoding.h"
#include "gamedata/Overlay.h"
#include "play/HeadlessPlay.h"
#include "play/InputScript.h"
#include "play/PlayReport.h"
#include "play/PlaySession.h"
#include "render/DrawScene.h"
#include "script/Game.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

namespace fs = std::filesystem;

namespace {

// Plays a game without a window up to a step limit and prints the resulting world as JSON. The
// options are checked first, then the game is opened, the input parsed and an overlay folder
// settled; the session must start before the player drives it. Report, picture and leftover
// warning all read that one session after the run. Exit code 2 stands for bad arguments, a failed
// setup or picture, or an input error; 1 for a run with an error, a start note or leftover input.
bool ParseNumber(const std::string& text, unsigned long long max, unsigned long long& v) {
  try {
    size_t used = 0;
    v = std::stoull(text, &used);
    // stoull stops at the first character it cannot use and wraps a negative number around instead
    // of refusing it. So "12x" fails because used is 2 of 3, and "-1" fails on its sign. Empty
    // text throws before text[0] is looked at.
    return used == text.size() && text[0] != '-' && v <= max;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int CmdPlay(const Args& args) {
  std::string game, inputName, overlay, shot;
  unsigned long long seed = 0, steps = 0;
  bool untilIdle = false, trace = false, replay = false, inputGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      // Moves the loop's own index, so the value is not read again as an option or as GAME.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--input" || a == "--replay") {
      // The comma operator prints the message first and then yields 2 as the return value.
      if (inputGiven) return PrintError("play", "one --input or --replay only"), 2;
      if (!value(inputName) || inputName.empty()) return PrintError("play", a + " needs a file"), 2;
      inputGiven = true;
      replay = a == "--replay";
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, 0xFFFFFFFFull, seed))
        return PrintError("play", "--seed needs a number from 0 to 4294967295"), 2;
    } else if (a == "--steps") {
      if (!value(v) || !ParseNumber(v, 1000000000ull, steps) || steps == 0)
        return PrintError("play", "--steps needs a number from 1 to 1000000000"), 2;
    } else if (a == "--until-idle") {
      untilIdle = true;
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--overlay") {
      if (!value(overlay)) return PrintError("play", "--overlay needs a folder"), 2;
    } else if (a == "--shot") {
      if (!value(shot)) return PrintError("play", "--shot needs a file"), 2;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      PrintError("play", "unknown option " + a);
      PrintUsage("play");
      return 2;
    } else if (game.empty()) {
      game = a;
    } else {
      PrintError("play", "one GAME only, not also " + a);
      PrintUsage("play");
      return 2;
    }
  }
  if (game.empty()) {
    PrintUsage("play");
    return 2;
  }
  // Serves to check GAME and to give its root folder; the play itself runs in the session made
  // further down.
  Game probe;
  if (!OpenGameArgument("play", game, probe)) return 2;

  InputScript input;
  if (inputGiven) {
    std::string text, why;
    if (!ReadInputFile(inputName, "the input " + FsNameToText(inputName), text, why)) return PrintError("play", why), 2;
    // The input file is UTF-8 (a byte order mark, as some editors write one, is no input);
    // the game's texts are Windows-1252.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    const std::optional<std::string> cp = Utf8ToCp1252(text);
    std::string error;
    // Text that does not convert is parsed with its bytes as they are, not refused.
    if (!input.Parse(cp ? *cp : text, error)) {
      PrintError("play", inputName + ": " + error);
      return 2;
    }
  }

  // Declared ahead of the session, so it is destroyed after it and outlives the whole play.
  std::optional<TempOverlay> temp;
  PlayOptions opt;
  opt.GameFolder = probe.GameRoot;
  if (overlay.empty()) {
    temp.emplace();
    if (temp->path().empty()) return PrintError("play", "cannot make a temporary folder"), 2;
    opt.Overlay = temp->path();
  } else {
    std::error_code ec;
    // The error code is not looked at here, since the check that follows decides; a folder that
    // already exists is fine.
    fs::create_directories(overlay, ec);
    // Without its folder every save of the play would fail unseen.
    if (!fs::is_directory(overlay, ec))
      return PrintError("play", "cannot make the overlay folder " + overlay), 2;
    opt.Overlay = fs::absolute(overlay, ec);
  }
  // Loses nothing, because the option was held to 32 bits when it was parsed.
  opt.Seed = static_cast<uint32_t>(seed);
  opt.StartMenu = input.Start().What == PlayStart::Kind::StartMenu;
  if (trace) opt.Trace = [](const std::string& line) { PrintLine(line); };

  PlaySession session(opt);
  std::string error;
  if (!session.Start(error)) {
    PrintError("play", error);
    return 2;
  }
  HeadlessPlay player(session, input);
  // An explicit --steps wins even over a replay: --steps 500 sets the limit to 500 for a recording
  // that ends at step 2000.
  HeadlessLimits limits;
  // A replay plays the recording's whole length and stops at its end; other input plays ten
  // minutes, or longer when the input is longer.
  limits.MaxSteps = steps > 0  ? static_cast<int64_t>(steps)
                    : replay   ? input.EndStep()
                               : std::max<int64_t>(limits.MaxSteps, input.EndStep());
  limits.UntilIdle = untilIdle;
  player.Run(limits);
  if (!player.StartNote().empty()) PrintError("play", player.StartNote());

  // Built before the picture but printed after it, so a --shot that cannot be written returns 2
  // with no report on stdout.
  const std::string report = PlayReportJson(session);
  // The last frame, drawn as the play window draws it, with the font beside the program.
  if (!shot.empty()) {
    std::string why;
    if (!WriteScenePng(session.CurrentScene(), fs::path(shot), why)) {
      PrintError("play", "cannot write " + shot + ": " + why);
      return 2;
    }
  }
  const std::string out = report + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  // Checked only after the report is out, so the world reached so far can still be read when the
  // input fails.
  if (!player.Error().empty()) {
    PrintError("play", inputName + ": " + player.Error());
    return 2;
  }
  // Input that was never played means the play went otherwise than the input expected.
  const int left = player.Error().empty() ? player.LeftOverLine() : 0;
  if (left > 0)
    PrintError("play", "warning: " + inputName + ": the input from line " + std::to_string(left) +
                           " on is left over at step " + std::to_string(session.StepCount()) +
                           (session.Quit() ? " (the game was ended)" : ""));
  for (const RunRecord& r : session.Runs())
    if (r.Error) return 1;
  // Leftover input is worded as a warning, yet it still makes the exit code 1.
  return left > 0 || !player.StartNote().empty() ? 1 : 0;
}
