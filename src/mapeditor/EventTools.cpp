// The event pencil and pipette, and the writing of the event settings.
#include "mapeditor/EventTools.h"

#include <QString>

#include "gamedata/Text.h"
#include "mapeditor/ToolCanvas.h"
#include "mapeditor/ViewState.h"
#include "session/Editor.h"
#include "render/EventMarkers.h"
#include "script/Game.h"
#include "session/Editor.h"
#include "mapeditor/ToolPictures.h"
#include "session/Dialogs.h"

const ToolAbout EventPencilTool::kAbout{
    .name = "Stift",
    .drawPicture = DrawPencilPicture,
    .cursor = ToolCursor::Pencil,
};

const ToolAbout EventPipetteTool::kAbout{
    .name = "Pipette",
    .drawPicture = DrawPipettePicture,
    .cursor = ToolCursor::Pipette,
};

const ToolAbout EventFillAllTool::kAbout{
    .name = "Alles füllen",
    .drawPicture = DrawFillAllPicture,
    .actAtOnce = EventFillAllTool::Act,
};

namespace {

bool EventMapLoaded(const Game& g) {
  return !g.EventMapName.empty() && !g.EventMapMapName.empty();
}

// The grid's fitting as the start of a step, or null when the grid covers the map.
std::unique_ptr<EditGroup> FitFirst(Game& g) {
  auto fit = FitEventGrid(g);
  if (!fit) return nullptr;
  auto group = std::make_unique<EditGroup>("Events");
  group->Add(std::move(fit), g);
  return group;
}

// One step: the stroke, behind the fitting of the grid when there was one.
void RecordStep(Editor& e, std::unique_ptr<EditGroup> fitted, std::unique_ptr<EventCellsEdit> cells) {
  if (fitted) {
    if (cells && !cells->Empty()) fitted->Add(std::move(cells), e.game);  // writes the same again
    e.History.Record(std::move(fitted));
  } else if (cells && !cells->Empty()) {
    e.History.Record(std::move(cells));
  }
}

}  // namespace

void PaintEventCells(Editor& e, const std::vector<CellPos>& cells, const char* label) {
  Game& g = e.game;
  std::unique_ptr<EditGroup> fitted = FitFirst(g);
  auto edit = std::make_unique<EventCellsEdit>(label);
  const EventCell settings = e.tools.eventSettings;
  for (const CellPos& c : cells) edit->Set(g, c.X, c.Y, settings);
  RecordStep(e, std::move(fitted), std::move(edit));
}

void EventPencilTool::Press(ToolCanvas& v, const ToolPoint& p) {
  if (!p.valid) return;
  trail_.Start(p.column, p.row);
  PaintCell(v, p.column, p.row);
}

void EventPencilTool::Move(ToolCanvas& v, const ToolPoint& p) {
  if (!p.valid) return;
  if (!trail_.Active()) return Press(v, p);
  for (const CellPos& c : trail_.MoveTo(p.column, p.row)) PaintCell(v, c.X, c.Y);
}

void EventPencilTool::PaintCell(ToolCanvas& v, int column, int row) {
  Editor& e = v.editor();
  Game& g = e.game;
  const ToolPoint p{column, row, true};
  if (!EventMapLoaded(g) || !v.OnMap(p.column, p.row)) return;
  // Another event map was loaded under the held button: the stroke so far belonged to the old
  // one, and the drag goes on as a stroke of the new one.
  if (stroke_ && stroke_->Stale(g)) {
    fitted_.reset();
    stroke_.reset();
  }
  if (!stroke_) {
    fitted_ = FitFirst(g);
    stroke_ = std::make_unique<EventCellsEdit>("Events");
    stroke_->Begin(g);  // the grid as fitted: the fitting belongs to this stroke too
  }
  stroke_->Set(g, p.column, p.row, e.tools.eventSettings);
  // Every marker has the same mask, so a new one covers the old; a cell without one shows its
  // tile again.
  const Integer tile = g.MapCells(p.column, p.row).Tile;
  if (EventMarkerRow(g.EventCells(p.column, p.row)) < 0 || tile < 1 || tile > g.TileCount())
    v.DrawCellTile(p.column, p.row, tile);
  else
    v.DrawCellMarker(p.column, p.row);
  v.Show();
}

void EventPencilTool::Finish(ToolCanvas& v) {
  trail_.End();
  if (stroke_ && !stroke_->Stale(v.editor().game))
    RecordStep(v.editor(), std::move(fitted_), std::move(stroke_));
  fitted_.reset();
  stroke_.reset();
}

void EventPipetteTool::Press(ToolCanvas& v, const ToolPoint& p) {
  Editor& e = v.editor();
  const Game& g = e.game;
  if (!EventMapLoaded(g) || !p.valid || !v.OnMap(p.column, p.row)) return;
  if (!g.EventCells.Inside(p.column, p.row)) return;
  e.tools.TakeEventSettings(g.EventCells(p.column, p.row));
}

void EventFillAllTool::Act(Editor& e) {
  Game& g = e.game;
  if (TrimSpaces(g.MapName).empty()) return;
  if (!e.dialogs.AskYesNo(
          QStringLiteral("Wollen sie WIRKLICH die gesammte Karte mit der Even-Einstellung füllen? "
                         "Die alte Karte wird überschrieben"),
          QStringLiteral("Die ganze Karte füllen???"), Dialogs::Icon::Question))
    return;
  // An event grid smaller than the map is fitted to it first, in the same step.
  auto fill = FillEvents(e.tools.eventSettings, "Alles füllen");
  if (auto fit = FitEventGrid(g)) {
    auto group = std::make_unique<EditGroup>("Alles füllen");
    group->Add(std::move(fit), g);
    group->Add(std::move(fill), g);
    e.History.Record(std::move(group));
  } else {
    e.History.Push(std::move(fill), g);
  }
}
