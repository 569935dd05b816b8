// The map panel Panel(0) of Mainedit: chooses the map, its size, tileset and doodad set, and
// holds the palette the painting tools take their tile or doodad from.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "panels/PaletteStrip.h"
#include "panels/SidePanel.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class PaletteCell;

class MapPanel : public SidePanel {
  Q_OBJECT
 public:
  explicit MapPanel(Editor& e, QWidget* parent = nullptr);
  ~MapPanel() override;

  // The controls, by their object names.
  QComboBox* Combo4;      // the game's maps
  QToolButton* Command3;  // new map
  QLabel* Label1;         // "Breite:"
  QLineEdit* Text1;       // map width
  QLabel* Label2;         // "Höhe:"
  QLineEdit* Text2;       // map height
  QFrame* Picture3;       // the strip of painting tools
  std::vector<QToolButton*> Malbutt;  // by the tool's place in MapTools() (ToolRegistry.h)
  QButtonGroup* MalbuttGroup;
  QToolButton* Option1;   // the palette shows tiles
  QComboBox* Combo1;      // the map's tileset
  QToolButton* Option2;   // the palette shows doodads
  QComboBox* Combo5;      // the map's doodad set
  QButtonGroup* OptionGroup;
  QScrollBar* VScroll2;   // scrolls the palette
  std::array<PaletteCell*, 10> Pal;

  // The event handlers; the controls' signals call them.
  void Combo4Click();
  void Combo1Click();
  void Combo5Click();
  void Command3Click();
  void Text1Change();
  void Text2Change();
  void Text1LostFocus();
  void Text2LostFocus();
  void Option1Click();
  void Option2Click();
  void PalClick(int i);
  void PalMouseMove(int i);
  void VScroll2Change();
  void VScroll2Scroll();
  void PanelClick() override;
  // Click of Malbutt(index): chooses a tool, or does the work of one that acts at once.
  void MalbuttClick(int index);

  void Refresh(bool keepLists) override;
  // The palette shows the tiles, or with Option2 the doodads.
  void DrawPalette(bool relayout) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Combo1 and Combo5: the map takes the set chosen in list as one step (Choice is
  // SetMapTileset or SetMapDoodadSet), the palette shows its layer (option) and the view the
  // set's bitmap (bitmap, into picture). failure is the message when the set cannot be loaded.
  template <typename Choice>
  void ChooseMapSet(QComboBox* list, const std::string& current, const char* failure,
                    QToolButton* option, std::string GameData::*bitmap, Surface& picture,
                    bool relayoutPalettes);
  void ChangeSize(bool width);
  void LeaveSizeBox();
  bool MapLoaded() const;
  void ShowMapOrigin();

  std::optional<PaletteStrip> palette_;
};
