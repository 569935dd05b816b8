// export-tmx and import-tmx: the exchange with Tiled's TMX maps.
#include <cstdio>
#include <string>

#include "gamedata/Encoding.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

namespace {

// The tmx layer speaks UTF-8; the tool's printer takes game text. A reason naming a file that
// Windows-1252 cannot spell goes out as it is, its ASCII controls shown as '?'.
void FailLine(const char* cmd, const std::string& utf8);

// A reason of several lines (every problem of a map) goes out line by line.
void Fail(const char* cmd, const std::string& utf8) {
  size_t from = 0;
  for (size_t to; (to = utf8.find('\n', from)) != std::string::npos; from = to + 1) FailLine(cmd, utf8.substr(from, to - from));
  FailLine(cmd, utf8.substr(from));
}

void FailLine(const char* cmd, const std::string& utf8) {
  if (auto text = Utf8ToCp1252(utf8)) {
    PrintError(cmd, *text);
    return;
  }
  std::string shown = utf8;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  std::fprintf(stderr, "%s: %s\n", cmd, shown.c_str());
}

}  // namespace

int CmdExportTmx(const Args& args) {
  const char* cmd = "export-tmx";
  if (args.size() < 3) {
    PrintError(cmd, UsageLine(cmd));
    return 2;
  }
  TmxExportOptions options;
  for (size_t i = 3; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      PrintError(cmd, args[i] + " needs a value; " + UsageLine(cmd));
      return 2;
    }
    if (args[i] == "--events") {
      options.eventMap = FsNameToText(args[i + 1]);
    } else if (args[i] == "--encoding") {
      const auto e = LayerEncodingByName(args[i + 1]);
      if (!e) {
        PrintError(cmd, "--encoding takes csv, base64, zlib, gzip or zstd, not '" + args[i + 1] + "'");
        return 2;
      }
      options.encoding = *e;
    } else {
      PrintError(cmd, "unknown option '" + args[i] + "'; " + UsageLine(cmd));
      return 2;
    }
  }
  GameData g;
  if (!OpenGameArgument(cmd, args[0], g)) return 2;
  std::vector<std::filesystem::path> written;
  std::string error;
  if (!ExportTmx(g, FsNameToText(args[1]), args[2], options, written, error)) {
    Fail(cmd, error);
    return 1;
  }
  return 0;
}

int CmdImportTmx(const Args& args) {
  const char* cmd = "import-tmx";
  if (args.size() < 3) {
    PrintError(cmd, UsageLine(cmd));
    return 2;
  }
  TmxImportOptions options;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--replace") {
      options.replace = true;
    } else if (args[i] == "--flatten") {
      options.flatten = true;
    } else {
      PrintError(cmd, "unknown option '" + args[i] + "'; " + UsageLine(cmd));
      return 2;
    }
  }
  // A name the game's text cannot spell would come out garbled.
  if (!Utf8ToCp1252(args[2])) {
    PrintError(cmd, "NAME has characters that Windows-1252 cannot write");
    return 2;
  }
  GameData g;
  if (!OpenGameArgument(cmd, args[0], g)) return 2;
  TmxImportReport report;
  std::string error;
  const bool ok = ImportTmx(g.GameRoot, args[1], FsNameToText(args[2]), options, report, error);
  for (const std::string& w : report.warnings) std::fprintf(stderr, "%s: warning: %s\n", cmd, w.c_str());
  if (!ok) {
    Fail(cmd, error);
    return 1;
  }
  for (const std::string& name : report.written) PrintLine("written " + name);
  for (const std::string& name : report.removed) PrintLine("removed " + name);
  for (const std::string& name : report.unchanged) PrintLine("unchanged " + name);
  return 0;
}
