// The doodad panel Panel(2) of Mainedit: chooses the doodad set and its bitmap, and edits the
// doodads' picture and mask rectangles; shows the doodads in a palette.
#pragma once
#include <array>
#include <optional>

#include "panels/PaletteStrip.h"
#include "panels/SidePanel.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class PaletteCell;

class DoodadPanel : public SidePanel {
  Q_OBJECT
 public:
  explicit DoodadPanel(Editor& e, QWidget* parent = nullptr);

  // The controls, by their object names.
  QComboBox* Combo6;      // the game's doodad sets
  QToolButton* Command5;  // new doodad set
  QLabel* Label12;        // "Bitmap:"
  QComboBox* Combo7;      // the doodad set's bitmap
  QToolButton* Command4;  // add a doodad
  QToolButton* Command1;  // delete the selected doodad
  std::array<QToolButton*, 2> DooMode;  // the position boxes show the picture (0) or the mask (1)
  QButtonGroup* DooModeGroup;
  QLabel* Label10;        // "X:"
  QLineEdit* Text9;       // X or MaskX
  QLabel* Label11;        // "Y:"
  QLineEdit* Text10;      // Y or MaskY
  QLabel* Label13;        // "Breite:"
  QLineEdit* Text11;      // Width
  QLabel* Label14;        // "Höhe:"
  QLineEdit* Text12;      // Height
  QLabel* Label3;         // "Anim:"
  QLineEdit* Text8;       // Anim
  QScrollBar* VScroll4;   // scrolls the palette
  std::array<PaletteCell*, 10> Pal3;

  void Refresh(bool keepLists) override;
  void DrawPalette(bool relayout) override;

 private:
  std::optional<PaletteStrip> palette_;
};
