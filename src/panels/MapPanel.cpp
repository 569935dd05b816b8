// The map panel Panel(0) of Mainedit.
#include "panels/MapPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>
#include <algorithm>
#include <new>

#include "editing/ResizeMap.h"
#include "editing/SetMapAsset.h"
#include "mapeditor/TerrainBrushTool.h"
#include "mapeditor/ToolRegistry.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "panels/PaletteCell.h"
#include "panels/PanelIcons.h"
#include "panels/PanelSupport.h"
#include "panels/ToolStripFlow.h"
#include "script/Game.h"
#include "session/Cursors.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/ReplaceAsset.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/StatusNote.h"

// Lets the user choose the map, its size, its tileset and its doodad set, and pick the tool and
// the tile, doodad or terrain to paint with. Choices are left in the editor's shared state, where
// the map view finds them: SelIndex for the palette entry, and tools.mapTool,
// tools.paintingDoodads and tools.terrain. Changes of size or sets go through the undo history and
// are then shown by refreshing the panels. Refresh writes the game's values back into the controls
// and decides which tools can be pressed; handlers test Refreshing so that this is not taken for
// input.
MapPanel::MapPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(0)");
  PaintPanelBackground(this, QColor(0x80, 0, 0));  // dark red
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  newMapButton = MakePictureButton(this, "Command3", PanelIcon::NewAsset, false);
  newMapButton->move(W - B, 8);
  mapChoice = MakeChoiceList(this, "Combo4", 8, 8, W - B - 8);

  mapWidthCaption = MakeCaption(this, "Label1", "Breite:", 8, 39, 44);
  mapWidthBox = MakeValueBox(this, "Text1", 9, 52, 38, W - 52);
  mapHeightCaption = MakeCaption(this, "Label2", "Höhe:", 8, 63, 44);
  mapHeightBox = MakeValueBox(this, "Text2", 9, 52, 62, W - 52);

  toolStrip = new QFrame(this);
  toolStrip->setObjectName("Picture3");
  toolStrip->setGeometry(8, 90, static_cast<int>(MapTools().size()) * B + 2, B + 2);
  toolGroup = MakeToolStrip(toolStrip, "Malbutt", MapTools(), toolButtons);
  connect(toolGroup, &QButtonGroup::idClicked, this, [this](int i) { OnToolClicked(i); });
  // What the map view's mouse goes by.
  connect(toolGroup, &QButtonGroup::idToggled, this,
          [this] { editor_.tools.mapTool = FirstOn(toolGroup); });

  layerGroup = new QButtonGroup(this);
  layerGroup->setExclusive(true);
  tilesOption = MakePictureButton(this, "Option1", PanelIcon::Tiles, true);
  tilesOption->setGeometry(8, 120, 24, 24);
  // Checked before its toggled signal is connected further down; otherwise OnTilesShown would run
  // here, while the palette bar it uses does not exist yet.
  tilesOption->setChecked(true);
  layerGroup->addButton(tilesOption, 1);
  tilesetChoice = MakeChoiceList(this, "Combo1", 36, 121, W - 36);
  doodadsOption = MakePictureButton(this, "Option2", PanelIcon::Doodads, true);
  doodadsOption->setGeometry(8, 148, 24, 24);
  layerGroup->addButton(doodadsOption, 2);
  doodadSetChoice = MakeChoiceList(this, "Combo5", 36, 149, W - 36);

  palette_.emplace(this, "VScroll2", "Pal", 180, 140);
  paletteBar = palette_->bar;
  paletteCells = palette_->cells;
  for (int i = 0; i < 10; ++i) {
    connect(paletteCells[i], &PaletteCell::clicked, this, [this, i] { OnPaletteClicked(i); });
    connect(paletteCells[i], &PaletteCell::mouseMoved, this, [this, i] { OnPaletteHovered(i); });
  }

  connect(mapChoice, &QComboBox::activated, this, [this] { OnMapChosen(); });
  connect(tilesetChoice, &QComboBox::activated, this, [this] { OnTilesetChosen(); });
  connect(doodadSetChoice, &QComboBox::activated, this, [this] { OnDoodadSetChosen(); });
  connect(newMapButton, &QToolButton::clicked, this, [this] { OnNewMapClicked(); });
  connect(mapWidthBox, &QLineEdit::textChanged, this, [this] { OnMapWidthEdited(); });
  connect(mapHeightBox, &QLineEdit::textChanged, this, [this] { OnMapHeightEdited(); });
  // textChanged reports each keystroke but not the end of the entry, so the filter watches for
  // that and calls LeaveSizeBox.
  mapWidthBox->installEventFilter(this);
  mapHeightBox->installEventFilter(this);
  connect(tilesOption, &QToolButton::toggled, this, [this](bool on) {
    if (on) OnTilesShown();
  });
  connect(doodadsOption, &QToolButton::toggled, this, [this](bool on) {
    // Stored for both directions: the two options exclude each other, so choosing the tiles
    // toggles this one off and clears paintingDoodads.
    editor_.tools.paintingDoodads = on;
    if (on) OnDoodadsShown();
  });
  // A drag of the thumb is the bar's Scroll; every other move, and the end of a drag, Change.
  connect(paletteBar, &QScrollBar::valueChanged, this, [this] {
    if (paletteBar->isSliderDown())
      OnPaletteDragged();
    else
      OnPaletteScrolled();
  });
  connect(paletteBar, &QScrollBar::sliderReleased, this, [this] { OnPaletteScrolled(); });
  FitToolStrip(this, toolStrip, toolButtons);
}

void MapPanel::resizeEvent(QResizeEvent* event) {
  SidePanel::resizeEvent(event);
  FitToolStrip(this, toolStrip, toolButtons);
}

MapPanel::~MapPanel() {
  // The map view may outlive the panel: it then sees no tool and the tile layer.
  editor_.tools.mapTool = -1;
  editor_.tools.paintingDoodads = false;
}

// The name stands for the map: an empty one, or one of spaces, means that no map is loaded.
bool MapPanel::MapLoaded() const { return !TrimSpaces(editor_.game.MapName).empty(); }

void MapPanel::OnMapChosen() {
  Game& g = editor_.game;
  if (editor_.Refreshing || mapChoice->currentIndex() < 0) return;
  const std::string chosen = ChosenText(mapChoice);
  if (EqualsNoCase(chosen, g.MapName)) return;
  AssetReplacement r;
  r.load = [&] { return LoadMap(g, chosen, true); };
  r.failure = "Fehler beim laden der Map!";
  r.tilesetBitmap = r.doodadBitmap = true;
  // The scroll offset and the layer are set before the repaint, so the new map is not first drawn
  // at the old map's offset.
  r.beforeRepaint = [this] {
    ShowMapOrigin();
    tilesOption->setChecked(true);  // runs OnTilesShown when it was off
  };
  ReplaceAsset(editor_, r);
}

// Common to the tileset and the doodad set list. Choice is the undo step that loads the set,
// option the button of the layer to switch to, bitmap the game data member that names the set's
// bitmap, and picture the surface that bitmap is loaded into.
template <typename Choice>
void MapPanel::ChooseMapSet(QComboBox* list, const std::string& current, const char* failure,
                            QToolButton* option, std::string GameData::*bitmap, Surface& picture,
                            bool relayoutPalettes) {
  Game& g = editor_.game;
  if (StampFormVisible(editor_) || editor_.Refreshing || !MapLoaded() || list->currentIndex() < 0)
    return;
  const std::string chosen = ChosenText(list);
  // current refers to the name inside the game data, so it has to be compared before TryApply
  // changes that data.
  if (EqualsNoCase(chosen, current)) return;
  auto choice = std::make_unique<Choice>(chosen);
  // The set is loaded before the step is recorded, so a failed load ends with the message and adds
  // nothing to the history.
  if (!choice->TryApply(g)) {
    editor_.dialogs.Message(failure, "Fehler", Dialogs::Icon::Exclamation);
    return;
  }
  RepaintTurn turn(editor_);  // the view waits for the bitmap of the new set
  editor_.History.Record(std::move(choice));
  // The selected number counted in the old set and may lie beyond the end of the new one, so
  // nothing is selected.
  editor_.SelIndex = 0;
  // Done before the guard below is set: if the other layer was shown, this runs OnTilesShown or
  // OnDoodadsShown, and both return at once while Refreshing is on.
  option->setChecked(true);
  LoadBitmapInto(editor_, picture, g.*bitmap);
  {
    RefreshingGuard guard(editor_);
    RepaintView(editor_);
    editor_.refreshPanels(false);
    if (relayoutPalettes) editor_.drawPalettes(true);
  }
}

void MapPanel::OnTilesetChosen() {
  ChooseMapSet<SetMapTileset>(tilesetChoice, editor_.game.TilesetName, "Fehler beim laden des TileSet!",
                              tilesOption, &GameData::TilesetBitmap, editor_.tilesetPicture, false);
}

void MapPanel::OnDoodadSetChosen() {
  ChooseMapSet<SetMapDoodadSet>(doodadSetChoice, editor_.game.DoodadSetName,
                                "Fehler beim laden des Doodad Set!", doodadsOption,
                                &GameData::DoodadBitmap, editor_.doodadPicture, true);
}

void MapPanel::OnNewMapClicked() {
  CreateNewAsset(editor_, AssetKind::Map, [this] {
    tilesOption->setChecked(true);
    ShowMapOrigin();
  });
}

void MapPanel::ShowMapOrigin() {
  // An offset kept from the map before may lie beyond the edge of this one.
  if (view_.hScroll) view_.hScroll->setValue(0);
  if (view_.vScroll) view_.vScroll->setValue(0);
}

void MapPanel::OnMapWidthEdited() { ChangeSize(true); }
void MapPanel::OnMapHeightEdited() { ChangeSize(false); }
void MapPanel::OnMapWidthLeft() { LeaveSizeBox(); }
void MapPanel::OnMapHeightLeft() { LeaveSizeBox(); }

// Changes one side and takes the other from the game. It runs at each change of the text, so
// typing 120 into an emptied box applies 1, then 12, then 120, as far as each size is accepted.
void MapPanel::ChangeSize(bool width) {
  Game& g = editor_.game;
  if (editor_.Refreshing || !MapLoaded()) return;
  QLineEdit* box = width ? mapWidthBox : mapHeightBox;
  const int oldW = g.MapWidth, oldH = g.MapHeight;
  const QString what = width ? QStringLiteral("Breite") : QStringLiteral("Höhe");

  // A size not acceptable (yet) is not applied, and the text stays as typed: the size in force
  // comes back when the box is left or Enter is pressed.
  const std::optional<int> v = TakeTypedNumber(editor_, box, 1, 32767, what);
  if (!v) return;
  const int w = width ? *v : oldW;
  const int h = width ? oldH : *v;
  // Each side can be in range and the two together still too large, so the product is tested as
  // well, before any cells are made.
  if (static_cast<long long>(w) * h > kMostMapCells) {
    editor_.dialogs.Beep();
    ShowStatusNote(box, QStringLiteral("%1: %2 wird nicht übernommen, eine Karte hat höchstens "
                                       "%3 Zellen (%4 × %5 wären %6).")
                            .arg(what)
                            .arg(*v)
                            .arg(kMostMapCells)
                            .arg(w)
                            .arg(h)
                            .arg(static_cast<long long>(w) * h));
    return;
  }

  if (w == oldW && h == oldH) return;  // the same size written another way ("025")
  // Each keystroke is a step that joins the one before while the box keeps the focus, so the
  // cells an intermediate smaller size cut off come back with a later larger one.
  RepaintTurn turn(editor_);  // the view is drawn once the scroll bars fit the new size
  // A size within the limit can still need more memory than there is. The note then takes the
  // place of the change, and the return leaves the scroll bars at their old range.
  try {
    editor_.History.Push(ResizeMap(w, h), g, /*mergeable=*/true);
  } catch (const std::bad_alloc&) {
    editor_.dialogs.Beep();
    ShowStatusNote(box, QStringLiteral("%1: für %2 × %3 Zellen reicht der Speicher nicht.")
                            .arg(what)
                            .arg(w)
                            .arg(h));
    return;
  }

  SetMaximum(view_.hScroll, g.MapWidth);
  SetMaximum(view_.vScroll, g.MapHeight);
  RepaintView(editor_);
}

void MapPanel::LeaveSizeBox() {
  editor_.History.CloseStep();  // the size edit is over: the next one is a step of its own
  // Comes after CloseStep, so the size step is closed even when nothing is left to show.
  if (editor_.Refreshing || !MapLoaded()) return;
  // The refresh writes the size in force into both boxes, which replaces a text that was not
  // accepted, such as "0". Under the guard, ChangeSize ignores the textChanged signals this sends.
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
  RepaintView(editor_);
}

void MapPanel::OnTilesShown() {
  Game& g = editor_.game;
  if (StampFormVisible(editor_) || editor_.Refreshing) return;
  editor_.refreshPanels(true);
  // Refresh draws the palette only while the doodads are shown, so the tiles need this call of
  // their own.
  editor_.drawPalettes(true);
  paletteBar->setMaximum(g.TileCount());
}

void MapPanel::OnDoodadsShown() {
  Game& g = editor_.game;
  if (StampFormVisible(editor_) || editor_.Refreshing) return;
  editor_.refreshPanels(true);  // lays out and draws the doodad palette
  paletteBar->setMaximum(g.DoodadCount());
}

void MapPanel::OnPaletteClicked(int i) {
  if (editor_.Refreshing || StampFormVisible(editor_) || !MapLoaded()) return;
  // Entries count from 1, as 0 stands for nothing selected: cell 3 with the bar at 20 selects 3 +
  // 20 + 1 = 24. The sum is formed in a wider type and then limited to 16 bits.
  editor_.SelIndex = ClampInt16(static_cast<long long>(i) + paletteBar->value() + 1);
  // A tile chosen to paint with: the fills paint it again rather than a terrain.
  if (tilesOption->isChecked()) editor_.tools.terrain = 0;
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}

void MapPanel::OnPaletteHovered(int i) {
  if (editor_.Refreshing || !MapLoaded()) return;
  const int n = i + paletteBar->value() + 1;
  paletteCells[i]->setToolTip((tilesOption->isChecked() ? QString("Tile nr.") : QString("Doodad nr.")) +
                     QString::number(n));
}

void MapPanel::OnPaletteScrolled() {
  if (StampFormVisible(editor_) || editor_.Refreshing) return;
  // Scrolling lays out the palette anew for doodads only; the tiles are redrawn in the layout they
  // have.
  editor_.drawPalettes(doodadsOption->isChecked());
}

// Unlike OnPaletteScrolled, a drag redraws the palette while the stamp form is visible too.
void MapPanel::OnPaletteDragged() {
  if (editor_.Refreshing) return;
  editor_.drawPalettes(doodadsOption->isChecked());
}

namespace {
QStringList TerrainNames(const TerrainSet& set) {
  QStringList names;
  for (const Terrain& t : set.Terrains) names << ToQString(t.Name);
  return names;
}
}  // namespace

void MapPanel::ChooseTerrain() {
  const TerrainSet& set = editor_.game.TilesetTerrains;
  const QString title = QStringLiteral("Gelände");
  if (set.Count() == 0) {
    editor_.dialogs.Message(QStringLiteral("Das Tileset dieser Karte hat keine Gelände. Im Tileset-Editor legt "
                                           "die Liste \"Gelände\" unter dem Tileset sie an."),
                            title, Dialogs::Icon::Information);
    return;
  }
  const QStringList names = TerrainNames(set);
  const std::optional<int> chosen =
      editor_.dialogs.Choose(QStringLiteral("Welches Gelände soll der Pinsel malen?"), title, names, true);
  // A cancelled dialog gives no value, and the terrain chosen before stays in force.
  if (!chosen || *chosen < 0 || *chosen >= set.Count()) return;
  // Terrains are stored from 1, with 0 for none, so the first name in the list, index 0, becomes
  // 1.
  editor_.tools.terrain = *chosen + 1;
  // The refresh reaches ShowTerrains, which puts the chosen name into the brush's tip, and enables
  // the tools, since a terrain is enough to paint with.
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}

// Runs at each Refresh and drops a choice that no longer fits: one beyond the last terrain, one
// without a map, or one made among other names. Comparing the names also notices a new tileset
// that has just as many terrains as the old one.
void MapPanel::ShowTerrains() {
  const TerrainSet& set = editor_.game.TilesetTerrains;
  if (editor_.tools.terrain > set.Count() || !MapLoaded()) editor_.tools.terrain = 0;
  // Another tileset's terrains: the choice starts again from none.
  const QStringList names = TerrainNames(set);
  if (names != terrainNames_) editor_.tools.terrain = 0;
  terrainNames_ = names;
  const int brush = MapToolIndex<TerrainBrushTool>();
  if (brush < 0) return;
  const ToolAbout& about = TerrainBrushTool::kAbout;
  QString tip = QString::fromUtf8(about.Tip());
  // The index is in range here: the tests above leave either 0 or a number up to set.Count(), and
  // names has one entry for each terrain.
  if (editor_.tools.terrain > 0) tip += QStringLiteral(" (gewählt: %1)").arg(names[editor_.tools.terrain - 1]);
  toolButtons[static_cast<size_t>(brush)]->setToolTip(tip);
}

// A click beside the controls drops the selected tile or doodad. The refresh then lets go the
// tools that need a tile, if the tile layer is shown and no terrain is chosen.
void MapPanel::OnBackgroundClicked() {
  if (!MapLoaded()) return;
  editor_.SelIndex = 0;
  RefreshingGuard guard(editor_);
  editor_.refreshPanels(true);
}

bool MapPanel::eventFilter(QObject* watched, QEvent* event) {
  if (EndsEntry(event)) {
    if (watched == mapWidthBox) OnMapWidthLeft();
    if (watched == mapHeightBox) OnMapHeightLeft();
  }
  // The filter only listens: the base class returns false, so the box still gets the event and
  // handles Enter or the loss of focus itself.
  return QWidget::eventFilter(watched, event);
}

void MapPanel::Refresh(bool keepLists) {
  Game& g = editor_.game;
  if (!keepLists) {
    SetMaximum(view_.hScroll, g.MapWidth);
    SetMaximum(view_.vScroll, g.MapHeight);
    FillFileCombo(mapChoice, g.MapList, g.MapName);
    FillFileCombo(tilesetChoice, g.TilesetList, g.TilesetName);
    FillFileCombo(doodadSetChoice, g.DoodadSetList, g.DoodadSetName);
  }
  const bool doodads = doodadsOption->isChecked();
  paletteBar->setMaximum(doodads ? g.DoodadCount() : g.TileCount());
  // A changed text can call ChangeSize through textChanged. The box then holds the size in force,
  // so even without a guard ChangeSize finds nothing to change and makes no undo step.
  ShowText(mapWidthBox, QString::number(g.MapWidth));
  ShowText(mapHeightBox, QString::number(g.MapHeight));

  // Has to come before noTile is worked out, because it may set tools.terrain back to 0.
  ShowTerrains();
  if (!StampFormVisible(editor_)) {
    const auto tools = MapTools();
    // Read before SwitchAllOff, after which no button is on; a tool marked keptWithoutTile is
    // switched on again from this index.
    const int chosen = FirstOn(toolGroup);
    // Nothing to paint with: every tool is let go, and only those that need no tile can be
    // pressed (the pipette picks one). A chosen terrain is something to paint with.
    const bool noTile = editor_.SelIndex == 0 && tilesOption->isChecked() && editor_.tools.terrain == 0;
    if (noTile) SwitchAllOff(toolGroup);
    for (size_t i = 0; i < tools.size(); ++i)
      toolButtons[i]->setEnabled(tools[i].about.Pressable(noTile, doodads));
    if (noTile) {
      // Pressing the button again sends idToggled, so tools.mapTool, cleared by SwitchAllOff,
      // names the kept tool again.
      if (chosen >= 0 && tools[chosen].about.keptWithoutTile) toolButtons[chosen]->setChecked(true);
      SetToolCursor(view_.view, ToolCursor::Arrow);
    } else if (chosen >= 0 && tools[chosen].about.cursor != ToolCursor::Arrow) {
      // A tool with the arrow, or none, leaves the view its pointer.
      SetToolCursor(view_.view, tools[chosen].about.cursor);
    }
  }
  if (doodads) DrawPalette(true);
}

void MapPanel::DrawPalette(bool relayout) { palette_->Draw(editor_, doodadsOption->isChecked(), relayout); }

void MapPanel::OnToolClicked(int index) {
  if (StampFormVisible(editor_) || editor_.Refreshing) return;
  const auto tools = MapTools();
  if (index < 0 || index >= static_cast<int>(tools.size())) return;
  const ToolAbout& tool = tools[index].about;
  if (ChooseTool(view_.view, toolGroup, tool)) tool.actAtOnce(editor_);
  // The tool is recognised by address, not by content, so the registry's entry must refer to
  // TerrainBrushTool::kAbout itself; a copy would not match. A further click on the brush asks for
  // the terrain again.
  if (&tool == &TerrainBrushTool::kAbout) ChooseTerrain();
}
