// zarvenia-tool: command-line companion of the editor, on the same core.
#include <cstdio>
#include <cstring>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tool/Commands.h"

namespace {

// Looks up the first argument in one table and hands the rest to the function found there, whose
// return value becomes the exit code of the process. The same table feeds the help texts: the list
// of commands, the help of a single command and the usage line that commands put into their own
// error messages. Help for a known command goes to standard output with code 0, while a usage
// error goes to standard error with code 2. UsageLine and PrintUsage stand outside the unnamed
// namespace because the commands call them from their own files.
struct Command {
  const char* name;
  // Gets the arguments without the command's name.
  int (*fn)(const Args&);
  // Printed straight after "usage: zarvenia-tool ", so it must begin with the command's name and
  // end without a line break.
  const char* synopsis;
  // Printed as it is below the synopsis, so its last line must bring its own line break.
  const char* details;
};

// The order here is the order of the printed list. A name must match the string its function
// passes to UsageLine, as CmdPaintTerrain does with "paint-terrain"; otherwise that command's
// errors lose their usage text. A new entry needs no other change in this file, since the loops
// run over the whole array.
const Command kCommands[] = {
    {"check", CmdCheck, "check GAME",
     "Lists the game's files as the editor does and loads every asset with the editor's\n"
     "loaders: one line per asset, 'ok KIND NAME' or 'error KIND NAME: REASON', and\n"
     "'warning KIND NAME: REASON' for what loads but will surprise. Exit 1 when an asset\n"
     "has an error.\n"},
    {"dump", CmdDump, "dump GAME NAME",
     "Prints one asset (.tle, .map, .doo, .evn, .skr, chars.dat or items.dat) as JSON,\n"
     "keyed by the record fields.\n"},
    {"resave", CmdResave, "resave GAME NAME",
     "Loads one asset and writes it back with the editor's saver. An asset that check\n"
     "reports as an error is left as it is (exit 1).\n"},
    {"test-script", CmdTestScript, "test-script GAME NAME|- [--lines]",
     "The script editor's test run of the script NAME (or standard input): one debug line\n"
     "per command, the closing line last. Exit 0 when the script succeeds.\n"
     "  --lines       each line after the number of the script line it came from (\"12: \"),\n"
     "                the closing line after the line the run stopped at\n"},
    {"exec", CmdExec, "exec GAME NAME|- [--seed N] [--trace]",
     "Runs the script in executing mode on a headless game screen of 640 x 480 pixels,\n"
     "resuming it after every suspension, and prints the world afterwards as JSON.\n"
     "  --seed N      seed of the random source (0 to 4294967295; default 0)\n"
     "  --trace       first one line per executed script line: the script, the line number,\n"
     "                the command word and the values it changed (NAME=VALUE)\n"},
    {"render", CmdRender, "render GAME MAP OUT.png [--zoom Z] [--events EVN] [--ticks N]",
     "Draws the whole map with the map view's drawing routine into a PNG file.\n"
     "  --zoom Z      scale, above 0 and at most 10 (default 1)\n"
     "  --events EVN  draw the event map EVN over the map, as event mode shows it\n"
     "  --ticks N     take N animation steps before drawing (default 0)\n"},
    {"play", CmdPlay,
     "play GAME [--input FILE|- | --replay FILE] [--seed N] [--steps N] [--until-idle]\n"
     "                          [--trace] [--overlay DIR] [--shot OUT.png]",
     "Plays the game from autoexec.skr with recorded input and no window, in steps of 10 ms,\n"
     "and prints the world as exec does plus Screen (what is shown), Runs (each script run\n"
     "and how it ended) and Steps. Exit 1 when a run ended in an error.\n"
     "  --input FILE  the input, one event a line: wait MS, key KEY, hold KEY MS, type TEXT,\n"
     "                choose N, press KEY, release KEY (KEY: Up Down Left Right W A S D\n"
     "                Enter Space Esc; # starts a comment)\n"
     "  --replay FILE the same as --input: a recording of the play window\n"
     "  --seed N      seed of the random source (default 0)\n"
     "  --steps N     at most N steps of 10 ms (default 60000, ten minutes)\n"
     "  --until-idle  end when no run is active, nothing moves and the input is spent\n"
     "  --trace       first one line per executed script line, as exec --trace\n"
     "  --overlay DIR the game's writes (saves, temp.tmp) go to DIR and stay there; without\n"
     "                it a temporary folder takes them and is removed at the end\n"
     "  --shot OUT.png write the last frame, as the play window draws it, into a PNG file\n"},
    {"export-tmx", CmdExportTmx,
     "export-tmx GAME MAP OUT.tmx [--events EVN] [--encoding csv|base64|zlib|gzip|zstd]",
     "Writes the map as a TMX map for Tiled, its tilesets as TSX files with PNG pictures\n"
     "beside it (OUT-kacheln.tsx, OUT-doodads.tsx).\n"
     "  --events EVN  add the event map EVN as the object layer \"Events\"\n"
     "  --encoding E  layer data as csv (default), base64, zlib, gzip or zstd\n"},
    {"import-tmx", CmdImportTmx, "import-tmx GAME IN.tmx|IN.tmj NAME [--replace] [--flatten]",
     "Makes NAME.map, its tileset (.tle and a BMP), and where the TMX has them its doodad\n"
     "set and event map in the game, with the editor's savers. Names the TMX keeps in its\n"
     "map properties are used again. An existing asset that would change is refused\n"
     "unless --replace is given; nothing is written when anything is refused. Reads\n"
     "Tiled's JSON maps (.tmj, .json) too. A refusal lists every problem at once.\n"
     "  --replace  replace existing assets that would change\n"
     "  --flatten  merge what the map cannot hold as it is (more tile layers, opacity,\n"
     "             tint, offsets, flips, image layers, free tile objects) into new tiles\n"},
    {"paint-terrain", CmdPaintTerrain, "paint-terrain GAME MAP TERRAIN X1 Y1 X2 Y2",
     "Paints the cells from (X1, Y1) to (X2, Y2) (from 1, both included) with the terrain\n"
     "of the map's tileset named TERRAIN, exactly as the editor's terrain brush does, and\n"
     "saves the map. An unknown map or terrain, or cells beyond the map, are refused\n"
     "(exit 1) and nothing is written.\n"},
    {"export-web", CmdExportWeb, "export-web GAME OUT [--zip]",
     "Writes the game as a web game into the folder OUT: index.html, the web engine, the\n"
     "game's files in spiel.pack, the font and LIESMICH.txt. OUT may be missing, empty or a\n"
     "previous export; anything else is refused and nothing is written. A game that cannot\n"
     "start is refused with its reason.\n"
     "  --zip         write one zip archive OUT instead, as game jam sites take it\n"},
    {"new-game", CmdNewGame, "new-game PLACE NAME [--sample GAME]",
     "Makes the game folder PLACE/NAME that starts and plays at once: a first map with its\n"
     "event map, a small tileset and doodad sets cut from the sample game's art, a hero and\n"
     "an item. A name a folder cannot have, or that Windows-1252 cannot spell, a folder\n"
     "that exists and is not empty, or a place that cannot be written is refused (exit 1)\n"
     "and nothing is written.\n"
     "  --sample GAME the game whose art is taken (default: the installed sample game)\n"},
};

// The caller picks the stream: standard output when the list was asked for, standard error when it
// accompanies a mistake.
void Usage(std::FILE* out) {
  std::fprintf(out, "usage: zarvenia-tool COMMAND ...\n");
  for (const Command& c : kCommands) std::fprintf(out, "  %s\n", c.synopsis);
  std::fprintf(out,
               "  help [COMMAND]\n"
               "GAME is a game folder (one holding autoexec.skr); NAME an asset name inside it.\n"
               "Exit codes: 0 success, 1 what the command checked or did failed, 2 a usage\n"
               "error or a folder that is no game.\n");
}

// Looks at every position, not just the first, so "render GAME MAP --help" also counts as a
// question.
bool AsksForHelp(const Args& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Takes the words after "help", or the bare command name when main found --help among a command's
// arguments. No word gives the whole list, one known name its synopsis and details. Anything else,
// such as an unknown name or "help dump extra" with its two words, ends in the list on standard
// error and 2.
int Help(const Args& args) {
  if (args.empty()) {
    Usage(stdout);
    return 0;
  }
  // Handled apart from the loop below because help has no entry in kCommands.
  if (args.size() == 1 && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
    std::printf("usage: zarvenia-tool help [COMMAND]\n"
                "Prints every command's usage, or COMMAND's usage with its options.\n");
    return 0;
  }
  for (const Command& c : kCommands)
    if (args[0] == c.name && args.size() == 1) {
      std::printf("usage: zarvenia-tool %s\n%s", c.synopsis, c.details);
      return 0;
    }
  std::fprintf(stderr, "zarvenia-tool: no help for '%s'\n", args[0].c_str());
  Usage(stderr);
  return 2;
}

}  // namespace

// Compares by content with strcmp, as both sides are plain C strings. UsageLine("check") gives
// "usage: zarvenia-tool check GAME"; a name not in the table gives an empty string, which
// PrintUsage takes as its sign to print the whole list.
std::string UsageLine(const char* command) {
  for (const Command& c : kCommands)
    if (std::strcmp(command, c.name) == 0) return std::string("usage: zarvenia-tool ") + c.synopsis;
  return {};
}

// Leaves the exit code to the caller, which returns 2 itself after a usage error.
void PrintUsage(const char* command) {
  const std::string line = UsageLine(command);
  if (line.empty()) {
    Usage(stderr);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of a megabyte and more are mapped on their own and go back to the system when
  // freed. glibc would otherwise raise that bound to the largest block freed so far, and keep
  // up to twice as much freed memory in each thread's heap: tens of megabytes beside a large
  // map that the exchange's streamed writing never needed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  // Must come before argv + 2 is formed below: with fewer than two entries that range would start
  // beyond the end of argv.
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  std::string cmd = argv[1];
  // Drops the program's and the command's name, so args[0] is the first real argument, GAME for
  // most commands. With just a command given, the range is empty and the function sees no
  // arguments.
  Args args(argv + 2, argv + argc);
  // The help words are taken before the table is searched, and what follows them goes along: "help
  // dump" reaches Help as {"dump"}.
  if (cmd == "help" || cmd == "--help" || cmd == "-h") return Help(args);
  for (const Command& c : kCommands)
    if (cmd == c.name) {
      // Asked before the command runs, so a call with --help touches no game. Help gets the name
      // alone, because it accepts a command only as a single word.
      if (AsksForHelp(args)) return Help({cmd});
      return c.fn(args);
    }
  // Reached when no entry matched, since a match returns from inside the loop.
  std::fprintf(stderr, "zarvenia-tool: unknown command '%s'\n", cmd.c_str());
  Usage(stderr);
  return 2;
}
