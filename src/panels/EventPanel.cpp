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
#include "render/EventMarkers.h"
#include "script/Game.h"
#include "session/Cursors.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/NewAsset.h"
#include "session/QtText.h"
#include "session/Repaint.h"
#include "session/SavePrompt.h"

EventPanel::EventPanel(Editor& e, QWidget* parent) : SidePanel(e, parent) {
  setObjectName("Panel(3)");
  PaintPanelBackground(this, QColor(0, 0, 0x80));  // dark blue
  resize(kPanelWidth, 330);

  const int W = kPanelWidth, B = kButtonSize;
  Command8 = MakePictureButton(this, "Command8", PanelIcon::NewAsset, false);
  Command8->move(W - B, 8);
  connect(Command8, &QToolButton::clicked, this,
          [this] { CreateNewAsset(editor_, AssetKind::EventMap); });
  Combo9 = MakeChoiceList(this, "Combo9", 8, 8, W - B - 8);
  Label15 = MakeCaption(this, "Label15", "Map:", 8, 39, 44);
  Combo11 = MakeChoiceList(this, "Combo11", 52, 38, W - 52);

  Picture6 = new QFrame(this);
  Picture6->setObjectName("Picture6");
  Picture6->setGeometry(8, 66, static_cast<int>(EventTools().size()) * B + 2, B + 2);
  Mal2buttGroup = MakeToolStrip(Picture6, "Mal2butt", EventTools(), Mal2butt);
  connect(Mal2buttGroup, &QButtonGroup::idClicked, this, [this](int i) { Mal2buttClick(i); });
  connect(Mal2buttGroup, &QButtonGroup::idToggled, this,
          [this] { editor_.tools.eventTool = FirstOn(Mal2buttGroup); });

  Label16 = MakeCaption(this, "Label16", "Betreten:", 8, 96, W - 8);
  Combo10 = MakeChoiceList(this, "Combo10", 8, 114, W - 8);
  Label17 = MakeCaption(this, "Label17", "Verlassen:", 8, 140, W - 8);
  Combo8 = MakeChoiceList(this, "Combo8", 8, 158, W - 8);
  Label19 = MakeCaption(this, "Label19", "Benutzen:", 8, 184, W - 8);
  Combo12 = MakeChoiceList(this, "Combo12", 8, 202, W - 8);
  Label18 = MakeCaption(this, "Label18", "Drücken:", 8, 228, W - 8);
  Combo13 = MakeChoiceList(this, "Combo13", 8, 246, W - 8);

  Check1 = new QCheckBox("Begehbar", this);
  Check1->setObjectName("Check1");
  Check1->setGeometry(8, 274, W - 8, 20);
  Check2 = new QCheckBox("Kiste", this);
  Check2->setObjectName("Check2");
  Check2->setGeometry(8, 296, W - 8, 20);
  Check2->setVisible(false);
  Legend = new EventLegend(e, this);
  Legend->move(8, 300);
  resize(kPanelWidth, std::max(height(), Legend->y() + Legend->height() + 4));

  connect(Combo9, &QComboBox::activated, this, [this] { Combo9Click(); });
  connect(Combo11, &QComboBox::activated, this, [this] { Combo11Click(); });
  for (QComboBox* c : {Combo10, Combo8, Combo12, Combo13})
    connect(c, &QComboBox::activated, this, [this, c] { ScriptComboClick(c); });

  // The event tools paint what the controls show, whoever changed them.
  for (QComboBox* c : {Combo10, Combo8, Combo12, Combo13}) {
    connect(c, &QComboBox::currentIndexChanged, this, [this] { StoreEventSettings(); });
    connect(c, &QComboBox::currentTextChanged, this, [this] { StoreEventSettings(); });
  }
  for (QCheckBox* c : {Check1, Check2})
    connect(c, &QCheckBox::toggled, this, [this] { StoreEventSettings(); });
  connect(&e.tools, &ToolState::eventSettingsTaken, this,
          [this](const EventCell& cell) { TakeEventSettings(cell); });
  StoreEventSettings();
}

EventPanel::~EventPanel() {
  editor_.tools.eventSettings = EventCell{};
  editor_.tools.eventTool = -1;
}

void EventPanel::StoreEventSettings() { editor_.tools.eventSettings = EventSettings(); }

void EventPanel::Combo9Click() {
  Game& g = editor_.game;
  if (editor_.Refreshing || Combo9->currentIndex() < 0) return;
  const std::string chosen = ChosenText(Combo9);
  if (EqualsNoCase(chosen, g.EventMapName)) return;
  if (!AskSaveChanges(editor_, false)) {
    // The event map could not be saved: it stays loaded, and the list shows it again.
    editor_.refreshPanels(false);
    return;
  }
  QWidget* w = window();
  w->setCursor(Qt::WaitCursor);
  if (!LoadEventMap(g, chosen, true)) {
    w->unsetCursor();
    editor_.dialogs.Message("Fehler beim laden der Event Map!", "Fehler",
                            Dialogs::Icon::Exclamation);
    return;
  }
  editor_.History.Clear();
  LoadBitmapInto(editor_, editor_.Picture2, g.TilesetBitmap);
  LoadBitmapInto(editor_, editor_.Picture4, g.DoodadBitmap);
  w->unsetCursor();
  DrawMap(editor_);
  editor_.refreshPanels(false);
  editor_.Modified = false;
}

void EventPanel::Combo11Click() {
  Game& g = editor_.game;
  if (editor_.Refreshing || TrimSpaces(g.EventMapName).empty()) return;
  if (Combo11->currentIndex() < 0) return;
  const std::string chosen = ChosenText(Combo11);
  if (EqualsNoCase(chosen, g.EventMapMapName)) return;
  // The map comes with its tileset and doodad set, and the event grid starts empty at its size.
  auto choice = std::make_unique<SetEventMapMap>(chosen);
  if (!choice->TryApply(g)) {
    editor_.dialogs.Message("Fehler beim laden der Map!", "Fehler", Dialogs::Icon::Exclamation);
    return;
  }
  HandlerRepaints own(editor_);  // the view waits for the bitmaps of the map's sets
  editor_.History.Record(std::move(choice));
  LoadBitmapInto(editor_, editor_.Picture2, g.TilesetBitmap);
  LoadBitmapInto(editor_, editor_.Picture4, g.DoodadBitmap);
  {
    RefreshingGuard guard(editor_);
    DrawMap(editor_);
    editor_.refreshPanels(false);
  }
}

void EventPanel::ScriptComboClick(QComboBox* combo) {
  // A long script name can be read in full.
  combo->setToolTip(combo->currentText());
}

namespace {

std::string ScriptChoice(const QComboBox* c) {
  return c->currentIndex() <= 0 ? std::string() : TrimSpaces(ChosenText(c));
}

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
  cell.EnterScript = ScriptChoice(Combo10);
  cell.LeaveScript = ScriptChoice(Combo8);
  cell.UseScript = ScriptChoice(Combo12);
  cell.PushScript = ScriptChoice(Combo13);
  cell.Walkable = Check1->isChecked();
  cell.Box = Check2->isChecked();
  return cell;
}

void EventPanel::TakeEventSettings(const EventCell& cell) {
  ChooseScript(Combo10, cell.EnterScript);
  ChooseScript(Combo8, cell.LeaveScript);
  ChooseScript(Combo12, cell.UseScript);
  ChooseScript(Combo13, cell.PushScript);
  Check1->setChecked(cell.Walkable);
  Check2->setChecked(cell.Box);
}

void EventPanel::Refresh(bool keepLists) {
  if (keepLists) return;  // everything here belongs to a full refresh
  Game& g = editor_.game;
  SetMaximum(view_.HScroll1, g.MapWidth);
  SetMaximum(view_.VScroll1, g.MapHeight);
  FillFileCombo(Combo9, g.EventMapList, g.EventMapName);
  FillFileCombo(Combo11, g.MapList, g.EventMapMapName);
  for (QComboBox* c : {Combo10, Combo8, Combo12, Combo13}) {
    c->clear();
    c->addItem("Nichts");  // entry 0 always stands for no script
    c->setCurrentIndex(0);
    for (int i = 1; i <= g.ScriptCount(); ++i) c->addItem(ToQString(g.Scripts[i].Name));
  }
  Check1->setChecked(false);
  Check2->setChecked(false);
  const int chosen = FirstOn(Mal2buttGroup);
  SetToolCursor(view_.Picture1, chosen >= 0 ? EventTools()[chosen].about.cursor : ToolCursor::Arrow);
  // The strip at the pitch the map view reads it with.
  BuildEventMarkerCopy(editor_.Picture7a, editor_.Picture7, g.TileWidth, g.TileHeight);
}


void EventPanel::Mal2buttClick(int index) {
  const auto tools = EventTools();
  if (index < 0 || index >= static_cast<int>(tools.size())) return;
  const ToolAbout& tool = tools[index].about;
  if (ChooseTool(view_.Picture1, Mal2buttGroup, tool)) tool.actAtOnce(editor_);
}
