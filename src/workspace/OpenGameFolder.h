// Opening a game folder kept anywhere: "Datei" > "Spielordner öffnen…", a folder among the games
// opened last, and the folder given on the command line.
#pragma once
#include <filesystem>
#include <string>

#include <QString>

#include "session/FileMenu.h"

struct Editor;
class QWidget;

// Makes the game in root the open one: GameRoot, GamePath, GameName (its folder name), the
// games opened last, Mainedit in map mode with the game's file lists. remembered is what the
// recent list keeps: the name for a game of the games folder, else the full path.
void EnterGame(Editor& e, const std::filesystem::path& root, const std::string& name,
               const QString& remembered);
// Leaves the game open now, if any: the save prompt of the current mode (false when it kept
// the work), then nothing of the old game stays (the games of the chooser do).
bool LeaveOpenGame(Editor& e, EditorWindow from);
// Opens the game in folder in place of the one open now. A folder that is no game is refused
// with the reason in a message box (false), and the open game stays.
bool OpenGameFolder(Editor& e, const std::filesystem::path& folder, EditorWindow from);
// "Spielordner öffnen…": asks for a folder (starting beside the open game) and opens it.
void OnOpenFolderChosen(Editor& e, QWidget* window, EditorWindow from);
