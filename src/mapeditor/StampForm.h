// The stamp window StampForm ("Stempelfunktion"): cuts an area of the tileset bitmap into tiles
// (tileset mode) or holds a rectangle of tiles to place on the map (map mode).
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "gamedata/GameData.h"

struct Editor;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SurfaceView;

class StampForm : public QWidget {
  Q_OBJECT
 public:
  // Enters itself in the session as its stamp window.
  StampForm(Editor& e, QWidget* owner);
  ~StampForm() override;

  QLabel* widthLabel;                       // Label1: "Breite:"
  QLineEdit* widthBox;                      // Text1: width in cells
  QLabel* heightLabel;                      // Label2: "Höhe:"
  QLineEdit* heightBox;                     // Text2: height in cells
  QPushButton* helpButton;                  // Command2: "Hilfe"
  SurfaceView* previewBox;                  // Picture1: the preview
  std::array<QToolButton*, 2> toolButtons;  // Malbutt: the "Stift" places, the "Pipette" captures
  QPushButton* okButton;                    // Command1: "OK"

  // The stamp: tile numbers by (column, row); StampWidth by StampHeight.
  Grid<Integer> Stamp;
  int StampWidth = 1, StampHeight = 1;
  // The doodads of cells copied with Ctrl+C, placed with the tiles while they match the stamp's
  // size; empty for a stamp of tiles only.
  Grid<Integer> StampDoodads;

  // Mainedit's map tools, layer buttons, choice lists, new-map button and "Datei", which stay
  // disabled while the window is open in map mode. Entered by Mainedit.
  std::function<void(bool enabled)> setMapControlsEnabled = [](bool) {};

  // Click of stampfuncMnu.
  void Open();
  // Ctrl+V: the window opens in map mode with the copied cells as the stamp and the "Stift"
  // chosen, so that the next click places them, both layers.
  void ArmPaste(const Grid<MapCell>& cells);
  void ReDrawStamp();
  // The size entry of the width or the height box: Enter or leaving the box.
  void SizeEntry(bool width);
  void OnToolButtonClicked(int index);
  void OnFormClicked();
  void OnOkClicked();
  void OnHelpClicked();
  // The end of a capture on the map: the stamp becomes the captured one.
  void TakeCapture(const Grid<Integer>& stamp);

  bool Placing() const;    // the "Stift" is chosen
  bool Capturing() const;  // the "Pipette" is chosen

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The tool state follows whether the window is shown.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool TilesetMode() const;
  void ReleaseTools();

  Editor& e_;
};
