// The map panel Panel(0) of Mainedit: chooses the map, its size, tileset and doodad set, and
// holds the palette the painting tools take their tile or doodad from.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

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

  // The controls; beside each, its object name.
  QComboBox* mapChoice;                   // Combo4: the game's maps
  QToolButton* newMapButton;              // Command3
  QLabel* mapWidthCaption;                // Label1: "Breite:"
  QLineEdit* mapWidthBox;                 // Text1
  QLabel* mapHeightCaption;               // Label2: "Höhe:"
  QLineEdit* mapHeightBox;                // Text2
  QFrame* toolStrip;                      // Picture3: the painting tools
  std::vector<QToolButton*> toolButtons;  // Malbutt(i), i the tool's place in MapTools()
  QButtonGroup* toolGroup;
  QToolButton* tilesOption;               // Option1: the palette shows tiles
  QComboBox* tilesetChoice;               // Combo1: the map's tileset
  QToolButton* doodadsOption;             // Option2: the palette shows doodads
  QComboBox* doodadSetChoice;             // Combo5: the map's doodad set
  QButtonGroup* layerGroup;
  QScrollBar* paletteBar;                 // VScroll2
  std::array<PaletteCell*, 10> paletteCells;  // Pal(i)

  // The event handlers; the controls' signals call them.
  void OnMapChosen();
  void OnTilesetChosen();
  void OnDoodadSetChosen();
  void OnNewMapClicked();
  void OnMapWidthEdited();
  void OnMapHeightEdited();
  void OnMapWidthLeft();
  void OnMapHeightLeft();
  void OnTilesShown();
  void OnDoodadsShown();
  void OnPaletteClicked(int i);
  void OnPaletteHovered(int i);
  void OnPaletteScrolled();
  void OnPaletteDragged();
  // The terrain brush's button: asks which of the tileset's terrains it paints.
  void ChooseTerrain();
  void OnBackgroundClicked() override;
  // A tool button's click: chooses the tool, or does the work of one that acts at once.
  void OnToolClicked(int index);

  void Refresh(bool keepLists) override;
  // The palette shows the tiles, or with doodadsOption the doodads.
  void DrawPalette(bool relayout) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The tool strip takes as many rows as the panel's width asks for.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // tilesetChoice and doodadSetChoice: the map takes the set chosen in list as one step (Choice is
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
  // The chosen terrain is kept while the map's tileset has it; the brush's tip names it.
  void ShowTerrains();

  std::optional<PaletteStrip> palette_;
  QStringList terrainNames_;  // of the tileset the chosen terrain belongs to
};
