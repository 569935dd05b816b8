// The start-up window "splash": shows the version, finds the games and hands over to the game
// chooser after 3000 ms or a click on its picture.
#pragma once
#include <QWidget>

struct Editor;
class PictureBox;
class QLabel;
class QTimer;

class Splash : public QWidget {
  Q_OBJECT
 public:
  explicit Splash(Editor& e);
  PictureBox* picture = nullptr;     // Image1
  QLabel* versionLabel = nullptr;    // Label1
  QTimer* handOverClock = nullptr;   // Timer1: hands over to the chooser

  // The window's start-up (its Load event): shows the window, sets the version, finds the games
  // and fills the chooser's list, then starts the timer. On failure shows the critical error
  // box and returns false; the caller then ends the program.
  bool Start();
  // The clock's tick and the click on the picture: stop the clock, show the chooser, hide the
  // splash.
  void OnHandOverTick();
  void OnPictureClicked();

 private:
  void DrawPicture();
  Editor& e_;
};
