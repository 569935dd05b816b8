// Where each thing of the world shows on the game screen.
#include "play/SceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "script/FightRules.h"
#include "script/Game.h"

namespace {

void AddFigure(Scene& s, const Game& g, const Character* c, Single x, Single y, Long dir,
               const FigureMotion& m, bool isPlayer, int npc) {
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
  f.BaseX = static_cast<int>(std::lround(cx * tw + tw / 2.0));
  f.BaseY = static_cast<int>(std::lround((cy + 1) * th)) - f.Lift;
  f.Visible = !(m.Moving && m.Look == MotionLook::Invisible);
  f.IsPlayer = isPlayer;
  f.NpcIndex = npc;
  f.Direction = static_cast<int>(dir);
  f.Walking = m.Moving;
  s.Figures.push_back(f);
}

void Figures(Scene& s, const Game& g, const SceneMotions& m) {
  for (int n = 1; n <= g.NpcCount(); ++n) {
    const Npc& c = g.Npcs[n];
    const Character* ch = g.Characters.Valid(c.CharNo) ? &g.Characters[c.CharNo] : nullptr;
    AddFigure(s, g, ch, c.X, c.Y, c.Direction, m.npcs[static_cast<size_t>(n)], false, n);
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

void SpritesAndNumbers(Scene& s, const Game& g, long now) {
  for (int i = 1; i <= g.VooDooCount(); ++i) {
    const VooDoo& v = g.VooDoos[i];
    const long span = v.EndTime - v.StartTime;
    const double left = span > 0 ? std::clamp(double(v.EndTime - now) / span, 0.0, 1.0) : 0;
    SceneSprite sp;
    sp.Doodad = v.Doodad;
    sp.X = static_cast<int>(std::lround((v.ToX - 1) * g.TileWidth + v.OffsetX * left));
    sp.Y = static_cast<int>(std::lround((v.ToY - 1) * g.TileHeight + v.OffsetY * left));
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
    sp.CenterX = static_cast<int>(std::lround((p.X - 0.5) * g.TileWidth));
    // From the middle of the target's figure (Lift is its height and a little more) upwards.
    sp.CenterY =
        static_cast<int>(std::lround(p.Y * g.TileHeight - p.Lift / 2.0 - done * g.TileHeight));
    s.Popups.push_back(sp);
  }
}

}  // namespace

void BuildWorldScene(Scene& s, const Game& g, const SceneMotions& m, long now) {
  s.World = &g;
  s.ShowMap = g.MapWidth > 0 && g.MapHeight > 0 && g.TileWidth > 0 && g.TileHeight > 0;
  s.MapPixelWidth = g.MapWidth * g.TileWidth;
  s.MapPixelHeight = g.MapHeight * g.TileHeight;
  Figures(s, g, m);
  Camera(s, g);
  SpritesAndNumbers(s, g, now);
}
