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
  PictureBox* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QTimer* Timer1 = nullptr;

  // The window's start-up (its Load event): shows the window, sets the version, finds the games
  // and fills the chooser's list, then starts the timer. On failure shows the critical error
  // box and returns false; the caller then ends the program.
  bool Start();
  // Timer1's tick and the click on Image1: stop the timer, show the chooser, hide the splash.
  void Timer1_Timer();
  void Image1_Click();

 private:
  void DrawPicture();
  Editor& e_;
};
