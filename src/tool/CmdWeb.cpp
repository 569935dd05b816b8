// export-web: the game as a folder (or zip) of static files that plays it in a browser.
#include <filesystem>
#include <string>
#include <system_error>

#include "tool/Commands.h"
#include "tool/ToolOutput.h"
#include "webexport/WebExport.h"

namespace fs = std::filesystem;

int CmdExportWeb(const Args& args) {
  std::string game, out;
  bool zip = false;
  for (const std::string& a : args) {
    if (a == "--zip") {
      zip = true;
    } else if (!a.empty() && a[0] == '-') {
      PrintError("export-web", "unknown option " + a);
      PrintUsage("export-web");
      return 2;
    } else if (game.empty()) {
      game = a;
    } else if (out.empty()) {
      out = a;
    } else {
      game.clear();
      break;
    }
  }
  if (game.empty() || out.empty()) {
    PrintError("export-web", UsageLine("export-web"));
    return 2;
  }
  std::error_code ec;
  // The engine and the font lie beside the program, where the build puts them.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  WebExportOptions o = DefaultWebExportOptions(self.parent_path());
  o.Game = fs::absolute(game, ec);
  o.Out = fs::absolute(out, ec);
  o.Zip = zip;
  const std::string why = ExportWeb(o);
  if (!why.empty()) {
    // The reasons are written as the editor shows them (UTF-8).
    std::fprintf(stderr, "export-web: %s\n", why.c_str());
    return fs::is_directory(o.Game, ec) ? 1 : 2;
  }
  return 0;
}
