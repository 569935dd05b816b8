// The start of the editor: the game given on the command line at once, or the splash and the
// game chooser.
#pragma once
#include <filesystem>

struct Editor;
class Workspace;

// With a folder: opens that game in Mainedit, skipping the splash and the chooser; a folder
// that is no game is reported with the reason, and the usual start follows. Without one: the
// splash window's start. False when the program cannot go on (no games folder).
bool StartEditor(Editor& e, Workspace& windows, const std::filesystem::path& game);
