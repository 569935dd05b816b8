// The web export: a game folder turned into a folder (or a zip) of static files that plays the
// game in a browser, with the web engine the build made.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct WebExportOptions {
  std::filesystem::path Game;
  // The folder to write; with Zip the archive file to write.
  std::filesystem::path Out;
  bool Zip = false;
  // The built engine and page (index.html, page.js, page.css, zarvenia.js, zarvenia.wasm).
  std::filesystem::path EngineFolder;
  // The scene font and its licence.
  std::filesystem::path FontFile, FontLicence;
};

// The files an export holds: OUT may hold these and nothing else.
const std::vector<std::string>& WebExportFileNames();

// The engine beside the running program ("web" beside it) and the scene font.
WebExportOptions DefaultWebExportOptions(const std::filesystem::path& programFolder);

// Checks everything first and writes only when nothing stands in the way. Returns "" on
// success, else one German sentence saying what is wrong; nothing is written then. The game
// folder is only read.
std::string ExportWeb(const WebExportOptions& options);
