// Scriptedit and Blaedit as the mode switch and the refresh reach them: those windows stand
// beside the workspace, which cannot see them, so each enters itself in the session under this
// face when it is made.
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
