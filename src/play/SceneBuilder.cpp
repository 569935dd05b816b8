// Where each thing of the world shows on the game screen.
#include "play/SceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "play/EnemyDialog.h"
#include "script/FightRules.h"
#include "script/Game.h"

namespace {

// How far the fight's layout moves each fighter's figure from where the world has it, in map
// pixels (index = NPC number); empty outside a laid-out fight.
struct FieldShift {
  std::vector<int> dx, dy;
  std::vector<bool> away;  // a free slot waiting outside the view: nobody to draw

  // The shift of what stands on the cell (x, y) of a fighter on the field; 0, 0 elsewhere.
  void At(const Game& g, double x, double y, int& sx, int& sy) const {
    sx = sy = 0;
    const long cx = std::lround(x), cy = std::lround(y);
    if (std::abs(x - cx) > 1e-3 || std::abs(y - cy) > 1e-3) return;
    for (size_t n = 1; n < dx.size(); ++n) {
      const Npc& c = g.Npcs[static_cast<int>(n)];
      if (away[n] || std::lround(c.X) != cx || std::lround(c.Y) != cy) continue;
      sx = dx[n];
      sy = dy[n];
      return;
    }
  }
};

FieldShift ShiftOf(const Game& g, const SceneFightLayout* f) {
  FieldShift r;
  FighterColumns cols;
  if (!f || !g.FightMode || !FighterColumnsOf(g, cols) || g.NpcCount() != cols.Slots() ||
      f->cells.size() != static_cast<size_t>(cols.Slots()) + 1)
    return r;
  const size_t n = static_cast<size_t>(g.NpcCount()) + 1;
  r.dx.assign(n, 0);
  r.dy.assign(n, 0);
  r.away.assign(n, false);
  const int tw = g.TileWidth, th = g.TileHeight;
  for (int i = 1; i <= g.NpcCount(); ++i) {
    const FightCell& cell = f->cells[static_cast<size_t>(i)];
    const Npc& c = g.Npcs[i];
    const size_t k = static_cast<size_t>(i);
    r.away[k] = !c.Move.Active && (c.X < 1 || c.X > g.ViewColumns);
    if (cell.X == 0) continue;
    r.dx[k] = (cell.X - cols.X(i)) * tw;
    r.dy[k] = (cell.Y - cols.Y(i)) * th;
    // Towards the other side: the party faces left, the enemies right.
    if (i == f->acting)
      r.dx[k] += static_cast<int>(std::lround(f->forward * tw / 2.0)) * (cols.PartySide(i) ? -1 : 1);
  }
  return r;
}

void AddFigure(Scene& s, const Game& g, const Character* c, Single x, Single y, Long dir,
               const FigureMotion& m, bool isPlayer, int npc, int shiftX = 0, int shiftY = 0) {
  if (!c) return;
  SceneFigure f;
  const int tw = g.TileWidth, th = g.TileHeight;
  const bool walking = m.WalkingPicture();
  switch (dir) {
    case 1: f.Picture = walking && c->DooUpAni ? c->DooUpAni : c->DooUp; break;
    case 3: f.Picture = walking && c->DooLeftAni ? c->DooLeftAni : c->DooLeft; break;
    case 4: f.Picture = walking && c->DooRightAni ? c->DooRightAni : c->DooRight; break;
    default: f.Picture = walking && c->DooDownAni ? c->DooDownAni : c->DooDown; break;
  }
  const float cx = x - 1 + m.OffsetX(), cy = y - 1 + m.OffsetY();
  f.Lift = m.Lift(th);
  f.BaseX = static_cast<int>(std::lround(cx * tw + tw / 2.0)) + shiftX;
  f.BaseY = static_cast<int>(std::lround((cy + 1) * th)) - f.Lift + shiftY;
  f.Visible = !(m.Moving && m.Look == MotionLook::Invisible);
  f.IsPlayer = isPlayer;
  f.NpcIndex = npc;
  f.Direction = static_cast<int>(dir);
  f.Walking = m.Moving;
  s.Figures.push_back(f);
}

void Figures(Scene& s, const Game& g, const SceneMotions& m, const FieldShift& field) {
  for (int n = 1; n <= g.NpcCount(); ++n) {
    const Npc& c = g.Npcs[n];
    const Character* ch = g.Characters.Valid(c.CharNo) ? &g.Characters[c.CharNo] : nullptr;
    const size_t k = static_cast<size_t>(n);
    if (k < field.dx.size()) {
      if (!field.away[k])
        AddFigure(s, g, ch, c.X, c.Y, c.Direction, m.npcs[k], false, n, field.dx[k], field.dy[k]);
      continue;
    }
    AddFigure(s, g, ch, c.X, c.Y, c.Direction, m.npcs[k], false, n);
  }
  // The enemies' life bars.
  if (g.FightMode)
    for (SceneFigure& f : s.Figures)
      for (int e = 1; e <= g.EnemyCount(); ++e)
        if (g.Enemies[e].FighterSlot == f.NpcIndex && f.NpcIndex > 0) {
          f.HP = g.Enemies[e].Char.HP;
          f.MaxHP = std::max<int>(1, g.Enemies[e].Char.MaxHP);
        }
  const int first = FirstLivingMember(g);
  if (first && !g.FightMode)
    AddFigure(s, g, &g.Party[first].Char, g.PlayerX, g.PlayerY, g.PlayerDirection, m.player, true,
              0);
  std::stable_sort(s.Figures.begin(), s.Figures.end(),
                   [](const SceneFigure& a, const SceneFigure& b) { return a.BaseY < b.BaseY; });
}

// The player's figure in the middle, held inside the map; a fight shows the map from its
// corner, where the fighters are laid out.
void Camera(Scene& s, const Game& g) {
  auto axis = [](int mapPx, int viewPx, int centre) {
    if (mapPx <= viewPx) return -(viewPx - mapPx) / 2;
    return std::clamp(centre - viewPx / 2, 0, mapPx - viewPx);
  };
  int px = 0, py = 0;
  for (const SceneFigure& f : s.Figures)
    if (f.IsPlayer) px = f.BaseX, py = f.BaseY + f.Lift - g.TileHeight / 2;
  if (g.FightMode) {
    s.CameraX = s.MapPixelWidth < s.ViewWidth ? axis(s.MapPixelWidth, s.ViewWidth, 0) : 0;
    s.CameraY = s.MapPixelHeight < s.ViewHeight ? axis(s.MapPixelHeight, s.ViewHeight, 0) : 0;
  } else {
    s.CameraX = axis(s.MapPixelWidth, s.ViewWidth, px);
    s.CameraY = axis(s.MapPixelHeight, s.ViewHeight, py);
    // A figure taller than its cell stands out over the map's top edge on the top row: the
    // view shows it whole, with black above the map.
    for (const SceneFigure& f : s.Figures) {
      if (!f.IsPlayer) continue;
      const OneBasedList<Doodad>& frames = g.CharDoodadFrames.Valid(f.Picture) ? g.CharDoodadFrames
                                                                         : g.CharDoodads;
      if (frames.Valid(f.Picture)) s.CameraY = std::min(s.CameraY, f.BaseY - frames[f.Picture].Height);
    }
  }
}

void SpritesAndNumbers(Scene& s, const Game& g, long now, const FieldShift& field) {
  const int tw = g.TileWidth, th = g.TileHeight;
  for (int i = 1; i <= g.VooDooCount(); ++i) {
    const VooDoo& v = g.VooDoos[i];
    const long span = v.EndTime - v.StartTime;
    const double left = span > 0 ? std::clamp(double(v.EndTime - now) / span, 0.0, 1.0) : 0;
    // A sprite flying between fighters flies between their figures.
    int toX = 0, toY = 0, fromX = 0, fromY = 0;
    field.At(g, v.ToX, v.ToY, toX, toY);
    if (tw > 0 && th > 0)
      field.At(g, v.ToX + v.OffsetX / tw, v.ToY + v.OffsetY / th, fromX, fromY);
    SceneSprite sp;
    sp.Doodad = v.Doodad;
    sp.X = static_cast<int>(std::lround((v.ToX - 1) * tw + toX + (v.OffsetX + fromX - toX) * left));
    sp.Y = static_cast<int>(std::lround((v.ToY - 1) * th + toY + (v.OffsetY + fromY - toY) * left));
    s.Sprites.push_back(sp);
  }
  for (int i = 1; i <= g.PointsPopupCount(); ++i) {
    const PointsPopup& p = g.PointsPopups[i];
    // A number waits for the sprite flying to its target (the game loop delays its start).
    if (now < p.StartTime) continue;
    const long span = p.EndTime - p.StartTime;
    const double done = span > 0 ? std::clamp(double(now - p.StartTime) / span, 0.0, 1.0) : 1;
    ScenePopup sp;
    sp.Gain = p.Amount > 0 || (p.Amount == 0 && p.Heal);
    sp.Text = (sp.Gain ? "+" : "") + std::to_string(p.Amount);
    int dx = 0, dy = 0;
    field.At(g, p.X, p.Y, dx, dy);
    sp.CenterX = static_cast<int>(std::lround((p.X - 0.5) * tw)) + dx;
    // From the middle of the target's figure (Lift is its height and a little more) upwards.
    sp.CenterY = static_cast<int>(std::lround(p.Y * th - p.Lift / 2.0 - done * th)) + dy;
    s.Popups.push_back(sp);
  }
}

}  // namespace

void BuildWorldScene(Scene& s, const Game& g, const SceneMotions& m, long now) {
  s.World = &g;
  s.ShowMap = g.MapWidth > 0 && g.MapHeight > 0 && g.TileWidth > 0 && g.TileHeight > 0;
  s.MapPixelWidth = g.MapWidth * g.TileWidth;
  s.MapPixelHeight = g.MapHeight * g.TileHeight;
  const FieldShift field = ShiftOf(g, m.fight);
  Figures(s, g, m, field);
  Camera(s, g);
  SpritesAndNumbers(s, g, now, field);
}

void AimEnemyArrow(Scene& s, const Game& g) {
  if (s.Dialog.Kind != WaitKind::EnemyChoice) return;
  const std::vector<int> enemies = ChoosableEnemies(g);
  if (s.Dialog.Choice < 0 || s.Dialog.Choice >= static_cast<int>(enemies.size())) return;
  const int slot = g.Enemies[enemies[static_cast<size_t>(s.Dialog.Choice)]].FighterSlot;
  for (const SceneFigure& f : s.Figures)
    if (!f.IsPlayer && f.NpcIndex == slot) {
      // Over the top of the cell the figure stands on.
      s.Dialog.ArrowX = f.BaseX;
      s.Dialog.ArrowY = f.BaseY + f.Lift - g.TileHeight;
    }
}
