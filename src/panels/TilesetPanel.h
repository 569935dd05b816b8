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

  // The controls, by their object names.
  QComboBox* Combo3;      // the game's tilesets
  QToolButton* Command2;  // new tileset
  QLabel* Label6;         // "Bitmap:"
  QComboBox* Combo2;      // the tileset's bitmap
  QLabel* Label5;         // "Tilebreite:"
  QLineEdit* Text4;       // TileWidth
  QLabel* Label4;         // "Tilehöhe:"
  QLineEdit* Text3;       // TileHeight
  QToolButton* Command6;  // add a tile
  QToolButton* Command7;  // delete the selected tile
  QLabel* Label8;         // "X:"
  QLineEdit* Text6;       // X of the selected tile
  QLabel* Label7;         // "Y:"
  QLineEdit* Text5;       // Y of the selected tile
  QLabel* Label9;         // "Anim:"
  QLineEdit* Text7;       // Anim of the selected tile
  QScrollBar* VScroll3;   // scrolls the palette
  std::array<PaletteCell*, 10> Pal2;

  // The event handlers; the controls' signals call them.
  void Combo3Click();
  void Combo2Click();
  void Text4Change();
  void Text3Change();
  void Text6Change();
  void Text5Change();
  void Text6LostFocus();
  void Text5LostFocus();
  void Text7LostFocus();
  void Command6Click();
  void Command7Click();
  void Pal2MouseMove(int i);
  void Pal2MouseUp(int i, Qt::MouseButton button);
  void VScroll3Change();
  void VScroll3Scroll();
  void PanelClick() override;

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
