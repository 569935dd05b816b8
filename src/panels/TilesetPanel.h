// The tileset panel Panel(1) of Mainedit: chooses the tileset and its bitmap, the tile size,
// and edits the tiles' positions and animation successors; shows the tiles in a palette.
#pragma once
#include <array>
#include <optional>

#include "gamedata/GameData.h"
#include "panels/PaletteStrip.h"
#include "panels/SidePanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class PaletteCell;

class TilesetPanel : public SidePanel {
  Q_OBJECT
 public:
  explicit TilesetPanel(Editor& e, QWidget* parent = nullptr);

  // The controls; beside each, its object name.
  QComboBox* tilesetChoice;               // Combo3: the game's tilesets
  QToolButton* newTilesetButton;          // Command2
  QLabel* bitmapCaption;                  // Label6: "Bitmap:"
  QComboBox* bitmapChoice;                // Combo2: the tileset's bitmap
  QLabel* tileWidthCaption;               // Label5: "Tilebreite:"
  QLineEdit* tileWidthBox;                // Text4
  QLabel* tileHeightCaption;              // Label4: "Tilehöhe:"
  QLineEdit* tileHeightBox;               // Text3
  QToolButton* addTileButton;             // Command6
  QToolButton* deleteTileButton;          // Command7: deletes the selected tile
  QLabel* tileXCaption;                   // Label8: "X:"
  QLineEdit* tileXBox;                    // Text6: X of the selected tile
  QLabel* tileYCaption;                   // Label7: "Y:"
  QLineEdit* tileYBox;                    // Text5: Y of the selected tile
  QLabel* animCaption;                    // Label9: "Anim:"
  QLineEdit* animBox;                     // Text7: Anim of the selected tile
  QScrollBar* paletteBar;                 // VScroll3
  std::array<PaletteCell*, 10> paletteCells;  // Pal2(i)

  // The event handlers; the controls' signals call them.
  void OnTilesetChosen();
  void OnBitmapChosen();
  void OnTileWidthEdited();
  void OnTileHeightEdited();
  void OnTileXEdited();
  void OnTileYEdited();
  void OnTileXLeft();
  void OnTileYLeft();
  void OnAnimLeft();
  void OnAddTileClicked();
  void OnDeleteTileClicked();
  void OnPaletteHovered(int i);
  void OnPaletteReleased(int i, Qt::MouseButton button);
  void OnPaletteScrolled();
  void OnPaletteDragged();
  void OnBackgroundClicked() override;

  // Puts the tile (x, y, anim) directly after the selected tile, or at the end when none is
  // selected, and selects it: one step of the history. Nothing without a tileset.
  void AddTile(Integer x, Integer y, Integer anim);

  void Refresh(bool keepLists) override;
  void DrawPalette(bool relayout) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TilesetLoaded() const;
  bool TileSelected() const;
  void ChangeTileSize(bool width);
  void ChangePosition(bool x);
  void LeavePositionBox();

  std::optional<PaletteStrip> palette_;
};
