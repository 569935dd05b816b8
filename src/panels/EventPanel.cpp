// The event panel Panel(3) of Mainedit.
#include "panels/EventPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "editing/EventCellsEdit.h"
#include "editing/SetMapAsset.h"
#include "gamedata/AssetFiles.h"
#include "session/EditorState.h"
#include "gamedata/Text.h"
#include "panels/EventLegend.h"
#include "panels/PanelSupport.h"
#include "panels/ToolStripFlow.h"
#include "render/EventMarkers.h"
#include "script/Game.h"
#include "session/Cursors.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/Repaint.h"
#include "session/RepaintTurn.h"
#include "session/SavePrompt.h"
#include "session/ReplaceAsset.h"

// Lets the user choose an event map and the map under it, and sets what the event tools paint.
// What the script lists and check boxes show is gathered by EventSettings and copied to
// editor_.tools.eventSettings as soon as a control changes, while the index of the pressed tool
// button goes to editor_.tools.eventTool; the panel shares its state with the tools through these
// two values. The eventSettingsTaken signal is the way back, from a cell to the controls. A full
// Refresh refills the lists and puts the settings back to no script and no flags.
EventPanel::EventPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(3)");
  PaintPanelBackground(this, QColor(0, 0, 0x80));  // dark blue
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  newEventMapButton = MakePictureButton(this, "Command8", PanelIcon::NewAsset, false);
  newEventMapButton->move(W - B, 8);
  connect(newEventMapButton, &QToolButton::clicked, this,
          [this] { CreateNewAsset(editor_, AssetKind::EventMap); });
  eventMapChoice = MakeChoiceList(this, "Combo9", 8, 8, W - B - 8);
  mapCaption = MakeCaption(this, "Label15", "Map:", 8, 39, 44);
  mapChoice = MakeChoiceList(this, "Combo11", 52, 38, W - 52);

  toolStrip = new QFrame(this);
  toolStrip->setObjectName("Picture6");
  toolStrip->setGeometry(8, 66, static_cast<int>(EventTools().size()) * B + 2, B + 2);
  toolGroup = MakeToolStrip(toolStrip, "Mal2butt", EventTools(), toolButtons);
  connect(toolGroup, &QButtonGroup::idClicked, this, [this](int i) { OnToolClicked(i); });
  // Follows toggles rather than clicks, so a button switched by code updates eventTool as well;
  // the index is negative when no button is on.
  connect(toolGroup, &QButtonGroup::idToggled, this,
          [this] { editor_.tools.eventTool = FirstOn(toolGroup); });

  enterCaption = MakeCaption(this, "Label16", "Betreten:", 8, 96, W - 8);
  enterScriptChoice = MakeChoiceList(this, "Combo10", 8, 114, W - 8);
  leaveCaption = MakeCaption(this, "Label17", "Verlassen:", 8, 140, W - 8);
  leaveScriptChoice = MakeChoiceList(this, "Combo8", 8, 158, W - 8);
  useCaption = MakeCaption(this, "Label19", "Benutzen:", 8, 184, W - 8);
  useScriptChoice = MakeChoiceList(this, "Combo12", 8, 202, W - 8);
  pushCaption = MakeCaption(this, "Label18", "Drücken:", 8, 228, W - 8);
  pushScriptChoice = MakeChoiceList(this, "Combo13", 8, 246, W - 8);

  walkableCheck = new QCheckBox("Begehbar", this);
  walkableCheck->setObjectName("Check1");
  walkableCheck->setGeometry(8, 274, W - 8, 20);
  chestCheck = new QCheckBox("Kiste", this);
  chestCheck->setObjectName("Check2");
  chestCheck->setGeometry(8, 296, W - 8, 20);
  // Hidden, but still part of the settings: TakeEventSettings sets it from cell.Box and
  // EventSettings reads it again, so a box taken from a cell is painted as a box. The legend uses
  // the room.
  chestCheck->setVisible(false);
  legend = new EventLegend(e, this);
  legend->move(8, 300);
  FitToolStrip(this, toolStrip, toolButtons);
  // The legend's wrapped texts decide its height, so the panel grows to fit it: at y 300 and 150
  // high, 300 + 150 + 4 gives 454 instead of 330.
  resize(kPanelWidth, std::max(height(), legend->y() + legend->height() + 4));

  connect(eventMapChoice, &QComboBox::activated, this, [this] { OnEventMapChosen(); });
  connect(mapChoice, &QComboBox::activated, this, [this] { OnMapChosen(); });
  for (QComboBox* c : {enterScriptChoice, leaveScriptChoice, useScriptChoice, pushScriptChoice})
    connect(c, &QComboBox::activated, this, [this, c] { OnScriptChosen(c); });

  // The event tools paint what the controls show, whoever changed them.
  for (QComboBox* c : {enterScriptChoice, leaveScriptChoice, useScriptChoice, pushScriptChoice}) {
    // Unlike activated above, the change signals also fire when code alters a list, so the pipette
    // and the refill in Refresh reach the tools without a call of their own.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { StoreEventSettings(); });
    connect(c, &QComboBox::currentTextChanged, this, [this] { StoreEventSettings(); });
  }
  for (QCheckBox* c : {walkableCheck, chestCheck})
    connect(c, &QCheckBox::toggled, this, [this] { StoreEventSettings(); });
  // With the panel as context object the connection ends with it, so no cell is handed to controls
  // that are gone.
  connect(&e.tools, &ToolState::eventSettingsTaken, this,
          [this](const EventCell& cell) { TakeEventSettings(cell); });
  // The controls got their first state before the signals were connected, so it is handed over
  // once by hand: empty lists give no scripts, and both flags are off.
  StoreEventSettings();
}

void EventPanel::resizeEvent(QResizeEvent* event) {
  SidePanel::resizeEvent(event);
  FitToolStrip(this, toolStrip, toolButtons);
}

// The tool state belongs to the editor and stays when the panel goes, so the settings are emptied
// and the tool is set to -1, for none; otherwise both would keep the panel's last values.
EventPanel::~EventPanel() {
  editor_.tools.eventSettings = EventCell{};
  editor_.tools.eventTool = -1;
}

void EventPanel::StoreEventSettings() { editor_.tools.eventSettings = EventSettings(); }

void EventPanel::OnEventMapChosen() {
  Game& g = editor_.game;
  if (editor_.Refreshing || eventMapChoice->currentIndex() < 0) return;
  const std::string chosen = ChosenText(eventMapChoice);
  if (EqualsNoCase(chosen, g.EventMapName)) return;
  AssetReplacement r;
  // The lambda refers to the local name chosen, so it may run only until this function returns.
  r.load = [&] { return LoadEventMap(g, chosen, true); };
  r.failure = "Fehler beim laden der Event Map!";
  r.tilesetBitmap = r.doodadBitmap = true;
  r.choosesNothing = false;
  r.busy = window();
  ReplaceAsset(editor_, r);
}

void EventPanel::OnMapChosen() {
  Game& g = editor_.game;
  if (editor_.Refreshing || TrimSpaces(g.EventMapName).empty()) return;
  if (mapChoice->currentIndex() < 0) return;
  const std::string chosen = ChosenText(mapChoice);
  if (EqualsNoCase(chosen, g.EventMapMapName)) return;
  // The map comes with its tileset and doodad set, and the event grid starts empty at its size.
  auto choice = std::make_unique<SetEventMapMap>(chosen);
  // TryApply does the loading before anything enters the history, so a map that cannot be loaded
  // leaves a message and no undo step.
  if (!choice->TryApply(g)) {
    editor_.dialogs.Message("Fehler beim laden der Map!", "Fehler", Dialogs::Icon::Exclamation);
    return;
  }
  RepaintTurn turn(editor_);  // the view waits for the bitmaps of the map's sets
  editor_.History.Record(std::move(choice));
  // The game data holds the names of the bitmaps; the pictures themselves must be loaded before
  // the repaint below draws with them.
  LoadBitmapInto(editor_, editor_.tilesetPicture, g.TilesetBitmap);
  LoadBitmapInto(editor_, editor_.doodadPicture, g.DoodadBitmap);
  {
    // Refreshing the panels rewrites their controls. While the guard holds, handlers that test
    // Refreshing, such as those of the map panel's size boxes, do not take this for the user's
    // input. The block releases the guard before turn ends.
    RefreshingGuard guard(editor_);
    RepaintView(editor_);
    editor_.refreshPanels(false);
  }
}

void EventPanel::OnScriptChosen(QComboBox* combo) {
  // A long script name can be read in full.
  combo->setToolTip(combo->currentText());
}

namespace {

// Goes by position, not by text: index 0 is "Nichts" and -1 means nothing is chosen, and both give
// "". A script that is itself named "Nichts" stands further down and is returned by its name.
std::string ScriptChoice(const QComboBox* c) {
  return c->currentIndex() <= 0 ? std::string() : TrimSpaces(ChosenText(c));
}

// The search starts at 1 so that a script's name cannot match the "Nichts" entry. Without a match
// the list stays as it is; of several names that differ only in case, the last one is chosen.
void ChooseScript(QComboBox* c, const std::string& name) {
  if (name.empty()) {
    c->setCurrentIndex(0);
    return;
  }
  for (int i = 1; i < c->count(); ++i)
    if (EqualsNoCase(ToBytes(c->itemText(i)), name)) c->setCurrentIndex(i);
}

}  // namespace

EventCell EventPanel::EventSettings() const {
  EventCell cell;
  cell.EnterScript = ScriptChoice(enterScriptChoice);
  cell.LeaveScript = ScriptChoice(leaveScriptChoice);
  cell.UseScript = ScriptChoice(useScriptChoice);
  cell.PushScript = ScriptChoice(pushScriptChoice);
  cell.Walkable = walkableCheck->isChecked();
  cell.Box = chestCheck->isChecked();
  return cell;
}

// A control that changes here signals at once, so StoreEventSettings runs in between with a mix of
// old and new values. The last change leaves the complete settings with the tools, so no call is
// needed at the end.
void EventPanel::TakeEventSettings(const EventCell& cell) {
  ChooseScript(enterScriptChoice, cell.EnterScript);
  ChooseScript(leaveScriptChoice, cell.LeaveScript);
  ChooseScript(useScriptChoice, cell.UseScript);
  ChooseScript(pushScriptChoice, cell.PushScript);
  walkableCheck->setChecked(cell.Walkable);
  chestCheck->setChecked(cell.Box);
}

void EventPanel::Refresh(bool keepLists) {
  if (keepLists) return;  // everything here belongs to a full refresh
  Game& g = editor_.game;
  SetMaximum(view_.hScroll, g.MapWidth);
  SetMaximum(view_.vScroll, g.MapHeight);
  FillFileCombo(eventMapChoice, g.EventMapList, g.EventMapName);
  FillFileCombo(mapChoice, g.MapList, g.EventMapMapName);
  for (QComboBox* c : {enterScriptChoice, leaveScriptChoice, useScriptChoice, pushScriptChoice}) {
    c->clear();
    c->addItem("Nichts");  // entry 0 always stands for no script
    c->setCurrentIndex(0);
    // Scripts are numbered from 1, which matches the list because entry 0 is taken: entry 3 is
    // Scripts[3].
    for (int i = 1; i <= g.ScriptCount(); ++i) c->addItem(ToQString(g.Scripts[i].Name));
  }
  walkableCheck->setChecked(false);
  chestCheck->setChecked(false);
  const int chosen = FirstOn(toolGroup);
  // The index is tested first because it is negative when no tool is on, and must not be used to
  // look into EventTools() then.
  SetToolCursor(view_.view, chosen >= 0 ? EventTools()[chosen].about.cursor : ToolCursor::Arrow);
  // The strip at the pitch the map view reads it with.
  BuildEventMarkerCopy(editor_.markerStrip, editor_.fittedMarkers, g.TileWidth, g.TileHeight);
}


void EventPanel::OnToolClicked(int index) {
  const auto tools = EventTools();
  if (index < 0 || index >= static_cast<int>(tools.size())) return;
  const ToolAbout& tool = tools[index].about;
  // A click normally just chooses the tool; actAtOnce is called when ChooseTool returns true, and
  // relies on the index test above.
  if (ChooseTool(view_.view, toolGroup, tool)) tool.actAtOnce(editor_);
}
