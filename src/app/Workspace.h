// All windows of one run, created together; each answers the session's notices for its modes.
#pragma once
#include <memory>

struct Editor;
class Splash;
class GameChooser;
class Mainedit;
class Scriptedit;
class Blaedit;
class PlayLauncher;

class Workspace {
 public:
  // Makes the windows and connects what Scriptedit and Blaedit cannot reach themselves: the
  // entries of their "Datei" menus, and their closing, to the mode switch and the end.
  explicit Workspace(Editor& e);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::unique_ptr<Splash> splash;
  std::unique_ptr<GameChooser> form1;
  std::unique_ptr<Mainedit> mainedit;
  std::unique_ptr<Scriptedit> scriptedit;
  std::unique_ptr<Blaedit> blaedit;
  // The playtest ("Spielen" and its kin), declared last so that it goes first.
  std::unique_ptr<PlayLauncher> play;
};
