// A window of the modes as the mode switch and the refresh reach it through the session's
// notices (ModeWindowLink): Mainedit, and Scriptedit and Blaedit, which stand beside the
// workspace and cannot be seen from it.
#pragma once

class QWidget;

class ModeWindow {
 public:
  // The window itself, to show, hide, raise and centre.
  virtual QWidget* Window() = 0;
  // RefreshPanels in the window's mode: copies the data model into its controls.
  virtual void Refresh(bool keepLists) = 0;
  // DrawPalettes in the window's mode.
  virtual void DrawPalettes(bool relayout) = 0;
  // The window's own part of a switch into mode m, once the files of the mode are loaded.
  virtual void EnterMode(int m) = 0;
  // The window's own part of the repaint after an undo or redo in its mode (the EditEffect bits
  // of the step): what it shows of the step it is in, and its pictures.
  virtual void AfterEdit(unsigned effect) = 0;

 protected:
  ~ModeWindow() = default;
};
