// All windows of one run, created together and registered with the session.
#pragma once
#include <memory>

struct Editor;
class Splash;
class GameChooser;
class Mainedit;
class Scriptedit;
class Blaedit;

class Workspace {
 public:
  explicit Workspace(Editor& e);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::unique_ptr<Splash> splash;
  std::unique_ptr<GameChooser> form1;
  std::unique_ptr<Mainedit> mainedit;
  std::unique_ptr<Scriptedit> scriptedit;
  std::unique_ptr<Blaedit> blaedit;

 private:
  Editor& e_;
};
