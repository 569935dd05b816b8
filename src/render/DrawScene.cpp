// Drawing a play Scene in its order: map, figures, sprites, numbers, effect, dialogs, overlay.
#include "render/DrawScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gamedata/SafeFile.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/PngWriter.h"
#include "render/SceneFont.h"
#include "render/Shapes.h"
#include "script/Game.h"

namespace {

// The boxes: dark and translucent, so the game shows through a little, with a light frame.
constexpr Colour kBoxFill = 0x0C102C;
constexpr Opacity kBoxOpacity = 218;
constexpr Colour kBoxFrame = 0xE2E4F0;
constexpr Colour kText = 0xF5F5F5;
constexpr Colour kTextDisabled = 0x8C8C96;
constexpr Colour kChoiceBar = 0xFFFFFF;
constexpr Opacity kChoiceBarOpacity = 48;
constexpr Colour kChoiceMark = 0xFFD640;
constexpr Colour kNoticeFrame = 0xFF6E5A;
constexpr int kMargin = 8;    // between a box and the view's edge
constexpr int kPadding = 10;  // between a box's frame and its text

constexpr TextStyle DialogFont(int pixels, bool bold = false) { return {pixels, bold}; }

// Reloads a surface when the name it shows changed or the assets were loaded anew.
void Reload(Surface& s, std::string& shownName, const std::string& name, bool assetsChanged,
            const Game& g) {
  // The name catches a switch to another bitmap; assetsChanged catches new contents under the same
  // name.
  if (!assetsChanged && shownName == name) return;
  // Noted before loading, so a bitmap that fails is not tried again on each frame, only after a
  // new name or a new asset serial.
  shownName = name;
  // A bitmap that cannot be read draws nothing; the game goes on as with an empty one.
  if (!LoadPictureAsset(s, g.GameRoot, name)) s.Empty();
}

void UpdatePictures(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  const bool changed = c.assetSerial != s.AssetSerial;
  c.assetSerial = s.AssetSerial;
  Reload(c.tiles, c.tilesName, g.TilesetBitmap, changed, g);
  Reload(c.mapDoodads, c.mapDoodadsName, g.DoodadBitmap, changed, g);
  Reload(c.charDoodads, c.charDoodadsName, g.CharDoodadBitmap, changed, g);
  Reload(c.itemDoodads, c.itemDoodadsName, g.ItemDoodadBitmap, changed, g);
  Reload(c.title, c.titleName, s.TitlePicture, false, g);
  if (c.markerTileW != g.TileWidth || c.markerTileH != g.TileHeight) {
    c.markerTileW = g.TileWidth;
    c.markerTileH = g.TileHeight;
    if (g.TileWidth > 0 && g.TileHeight > 0)
      FitEventMarkerStrip(MakeEventMarkerStrip(), c.markers, g.TileWidth, g.TileHeight);
  }
}

const Doodad* Frame(const OneBasedList<Doodad>& frames, const OneBasedList<Doodad>& set, int n) {
  if (frames.Valid(n)) return &frames[n];
  if (set.Valid(n)) return &set[n];
  return nullptr;
}

// A doodad as the map view draws one: its mask ANDed, then its picture XORed.
void Sprite(Surface& view, const Surface& bmp, const Doodad& f, int x, int y) {
  if (f.Width <= 0 || f.Height <= 0 || bmp.IsEmpty()) return;
  // The mask must go first. Where it is white the ground survives the AND, and black picture
  // pixels leave it alone in the XOR; where it is black the ground becomes 0, and 0 XOR 0x112233
  // gives the picture's own colour.
  BitBlt(view, x, y, f.Width, f.Height, bmp, f.MaskX, f.MaskY, SRCAND);
  BitBlt(view, x, y, f.Width, f.Height, bmp, f.X, f.Y, SRCINVERT);
}

// An enemy's life points as a bar under its feet: green for what is left, dark red for the rest.
void LifeBar(Surface& f, const SceneFigure& fig, int cameraX, int cameraY) {
  const int x = fig.BaseX - cameraX - kLifeBarWidth / 2, y = fig.BaseY + fig.Lift - cameraY + 2;
  f.Fill(x - 1, y - 1, kLifeBarWidth + 2, kLifeBarHeight + 2, 0x000000);
  f.Fill(x, y, kLifeBarWidth, kLifeBarHeight, kLifeBarLost);
  const int left = std::clamp(fig.HP, 0, fig.MaxHP) * kLifeBarWidth / fig.MaxHP;
  if (left > 0) f.Fill(x, y, left, kLifeBarHeight, kLifeBarLeft);
}

void DrawFigures(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  for (const SceneFigure& fig : s.Figures) {
    if (!fig.Visible || fig.Picture < 1) continue;
    const Doodad* f = Frame(g.CharDoodadFrames, g.CharDoodads, fig.Picture);
    if (!f) continue;
    Sprite(c.frame, c.charDoodads, *f, fig.BaseX - s.CameraX - f->Width / 2,
           fig.BaseY - s.CameraY - f->Height);
    if (fig.MaxHP > 0) LifeBar(c.frame, fig, s.CameraX, s.CameraY);
  }
}

void DrawSprites(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  for (const SceneSprite& sp : s.Sprites) {
    // A sprite's position is the top-left corner of its cell in map pixels. With tiles 32 high, a
    // doodad 48 high starts 32 - 48 = -16, so 16 pixels above that corner.
    const Doodad* f = Frame(g.DoodadFrames, g.Doodads, sp.Doodad);
    if (!f) continue;
    // Standing on the bottom-left corner of its cell, as a map cell's doodad does.
    Sprite(c.frame, c.mapDoodads, *f, sp.X - s.CameraX,
           sp.Y - s.CameraY + g.TileHeight - f->Height);
  }
}

// The event markers of event mode over the visible cells.
void DrawEventMarkers(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  const int tw = g.TileWidth, th = g.TileHeight;
  if (tw <= 0 || th <= 0 || c.markers.IsEmpty()) return;
  // Each as the map view draws one, with the view at the camera.
  MapViewInput in{g, c.tiles, c.mapDoodads, c.markers};
  in.originX = s.CameraX;
  in.originY = s.CameraY;
  const int x0 = std::max(1, s.CameraX / tw), y0 = std::max(1, s.CameraY / th);
  const int x1 = std::min<int>({g.EventCells.W, g.MapWidth, (s.CameraX + s.ViewWidth) / tw + 1});
  const int y1 = std::min<int>({g.EventCells.H, g.MapHeight, (s.CameraY + s.ViewHeight) / th + 1});
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) DrawCellMarker(in, c.frame, x, y);
}

void DrawPopups(const Scene& s, SceneCanvas& c) {
  const TextStyle font = DialogFont(kPopupFontPixels, true);
  for (const ScenePopup& pop : s.Popups) {
    const Rect r{pop.CenterX - s.CameraX - 60, pop.CenterY - s.CameraY - 12, 120, 24};
    c.text.DrawRimmedIn(c.frame, r, Align::Centre, LettersOf(pop.Text),
                        pop.Gain ? kPopupGainColour : kPopupLossColour, font);
  }
}

// The picture the effect shows at its progress: the new picture revealed, or the old one
// hidden behind black.
void DrawEffect(const Scene& s, SceneCanvas& c) {
  const SceneEffect& e = s.Effect;
  if (e.Kind == SceneEffectKind::None) return;
  const double t = std::clamp(e.Progress, 0.0, 1.0);
  const int W = s.ViewWidth, H = s.ViewHeight;
  // The frame is cleared below, so a picture taken from it is copied first (into a buffer kept
  // from frame to frame, so that an effect's frames allocate nothing).
  const bool fromStart = e.Out && !c.effectStart.IsEmpty();
  if (!fromStart) c.effectSource = c.frame;
  const Surface& source = fromStart ? c.effectStart : c.effectSource;
  Surface& f = c.frame;
  // The whole picture scaled by factor about the view's centre.
  const auto scaled = [&](double factor) {
    const double w = W * factor, h = H * factor;
    const int x = static_cast<int>(std::lround((W - w) / 2)), y = static_cast<int>(std::lround((H - h) / 2));
    StretchBlt(f, x, y, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), source, 0, 0,
               source.Width(), source.Height(), SRCCOPY);
  };
  const auto dim = [&](double part) {
    FillRect(f, {0, 0, W, H}, 0x000000, static_cast<int>(std::lround(255 * part)));
  };
  f.Fill(0, 0, W, H, 0x000000);
  switch (e.Kind) {
    case SceneEffectKind::ZoomIn:
      // From the centre outwards: the new picture grows out of it, the old one swells into
      // the dark.
      if (e.Out) {
        scaled(1 + t);
        dim(t);
      } else {
        scaled(t);
      }
      break;
    case SceneEffectKind::ZoomOut:
      // Towards the centre: the old picture shrinks into it, the new one settles from large.
      if (e.Out) {
        scaled(1 - t);
      } else {
        scaled(2 - t);
        dim(1 - t);
      }
      break;
    case SceneEffectKind::HWipe: {
      const int edge = static_cast<int>(std::lround(W * t));
      if (e.Out)
        BitBlt(f, edge, 0, W - edge, H, source, edge, 0, SRCCOPY);
      else
        BitBlt(f, 0, 0, edge, H, source, 0, 0, SRCCOPY);
      break;
    }
    case SceneEffectKind::VWipe: {
      const int edge = static_cast<int>(std::lround(H * t));
      if (e.Out)
        BitBlt(f, 0, edge, W, H - edge, source, 0, edge, SRCCOPY);
      else
        BitBlt(f, 0, 0, W, edge, source, 0, 0, SRCCOPY);
      break;
    }
    case SceneEffectKind::None: break;
  }
}

void Box(Surface& f, const Rect& r, Colour frame = kBoxFrame) {
  FillRect(f, r, kBoxFill, kBoxOpacity);
  FrameRect(f, r, frame, 2);
}

// A small triangle pointing right, left of a chosen entry.
void ChoiceMark(Surface& f, int x, int midY) {
  FillPolygon(f, {{x, midY - 5}, {x + 6, midY}, {x, midY + 5}}, kChoiceMark);
}

// The message's lines broken to the box's width; the last page's lines are kept, as a message
// stays on screen for many frames.
const std::vector<Letters>& MessageLines(const SceneDialog& d, SceneCanvas& c, TextStyle font, int width) {
  if (c.wrappedWidth != width || c.wrappedFrom != d.Lines) {
    c.wrapped = c.text.Wrapped(d.Lines, font, width);
    c.wrappedFrom = d.Lines;
    c.wrappedWidth = width;
  }
  return c.wrapped;
}

// The message box; at the top of the view in a fight or over a list (a question), else at the
// bottom. Returns where it stands.
Rect MessageBox(const Scene& s, const SceneOverlay& o, SceneCanvas& c, bool atTop) {
  const SceneDialog& d = s.Dialog;
  const TextStyle font = DialogFont(kDialogFontPixels);
  TextPainter& t = c.text;
  const int width = s.ViewWidth - 2 * kMargin;
  const std::vector<Letters>& lines = MessageLines(d, c, font, width - 2 * kPadding - 4);
  // As tall as the page needs (two lines at least), never more than the lower third. In a
  // fight the box stands at the top, so that the fighters on the field stay in sight.
  const int third = s.ViewHeight / 3 - kMargin;
  const int shown = std::max<int>(2, static_cast<int>(lines.size()));
  const int height = std::min(third, shown * t.LineSpacing(font) + 2 * kPadding + 4);
  const int top = atTop ? kMargin : s.ViewHeight - kMargin - height;
  const Rect box{kMargin, top, width, height};
  Box(c.frame, box);
  const Rect inner = box.Adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  int y = inner.y;
  int letters = o.messageLetters;
  for (const Letters& line : lines) {
    if (y + t.Height(font) > inner.Bottom() + 1 || letters == 0) break;
    const std::u32string_view part =
        letters < 0 ? std::u32string_view(line) : std::u32string_view(line).substr(0, static_cast<size_t>(letters));
    if (letters > 0) letters = std::max(0, letters - static_cast<int>(line.size()));
    t.DrawIn(c.frame, {inner.x, y, inner.w, t.Height(font)}, Align::Left, part, kText, font);
    y += t.LineSpacing(font);
  }
  // More pages follow: a mark in the lower right corner, once the page is all there.
  if (d.Page + 1 < d.PageCount && o.messageLetters < 0) {
    const int x = inner.Right() - 10, by = inner.Bottom() - 8;
    FillPolygon(c.frame, {{x, by}, {x + 10, by}, {x + 5, by + 6}}, kChoiceMark);
  }
  return box;
}

void TextInputBox(const Scene& s, SceneCanvas& c) {
  const SceneDialog& d = s.Dialog;
  const TextStyle font = DialogFont(kDialogFontPixels);
  TextPainter& t = c.text;
  Surface& f = c.frame;
  const int w = std::min(s.ViewWidth - 2 * kMargin, 420);
  const int h = 2 * kPadding + 2 * t.LineSpacing(font) + 16;
  const Rect box{(s.ViewWidth - w) / 2, (s.ViewHeight - h) / 2, w, h};
  Box(f, box);
  const Rect inner = box.Adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  t.DrawIn(f, {inner.x, inner.y, inner.w, t.Height(font)}, Align::Left,
           t.Elided(LettersOf(d.Title), font, inner.w), kText, font);
  const Rect field{inner.x, inner.y + t.LineSpacing(font) + 6, inner.w, t.Height(font) + 8};
  FillRect(f, field, 0xFFFFFF, 36);
  FrameRect(f, field, kBoxFrame, 1);
  const Letters text = LettersOf(d.Edit);
  const Rect textRect = field.Adjusted(6, 0, -6, 0);
  // The end of a long text stays in sight, where the caret is.
  const int advance = t.Advance(text, font);
  const int shift = std::max(0, advance + 4 - textRect.w);
  const int baseline = textRect.y + (textRect.h - t.Height(font)) / 2 + t.Ascent(font);
  t.Draw(f, textRect.x - shift, baseline, text, kText, font, textRect);
  const int caretX = textRect.x + advance - shift + 1;
  const Rect caret = Rect{caretX, field.y + 4, 2, field.h - 8}.Intersected(textRect);
  f.Fill(caret.x, caret.y, caret.w, caret.h, kChoiceMark);
}

// A masked doodad picture, scaled down to fit size by size pixels.
void EntryPicture(Surface& view, const Surface& bmp, const Doodad& f, const Rect& cell) {
  if (bmp.IsEmpty() || f.Width <= 0 || f.Height <= 0) return;
  const double k = std::min({1.0, static_cast<double>(cell.w) / f.Width, static_cast<double>(cell.h) / f.Height});
  const int w = std::max(1, static_cast<int>(f.Width * k)), h = std::max(1, static_cast<int>(f.Height * k));
  const int x = cell.x + (cell.w - w) / 2, y = cell.y + (cell.h - h) / 2;
  StretchBlt(view, x, y, w, h, bmp, f.MaskX, f.MaskY, f.Width, f.Height, SRCAND);
  StretchBlt(view, x, y, w, h, bmp, f.X, f.Y, f.Width, f.Height, SRCINVERT);
}

enum class Place { Centre, LowerMiddle };

// below: the top the box may not rise above (under a question), 0 for none; titled: whether the
// dialog's title heads the list.
void ListBox(const Scene& s, SceneCanvas& c, Place place, int width, int below = 0, bool titled = true) {
  const SceneDialog& d = s.Dialog;
  const Game& g = *s.World;
  TextPainter& t = c.text;
  Surface& view = c.frame;
  const Surface* bmp = nullptr;
  const OneBasedList<Doodad>* frames = nullptr;
  const OneBasedList<Doodad>* set = nullptr;
  if (d.Pictures == ScenePictureSet::Items) {
    bmp = &c.itemDoodads;
    frames = &g.ItemDoodadFrames;
    set = &g.ItemDoodads;
  } else if (d.Pictures == ScenePictureSet::Characters) {
    bmp = &c.charDoodads;
    frames = &g.CharDoodadFrames;
    set = &g.CharDoodads;
  }
  const TextStyle font = DialogFont(kDialogFontPixels);
  const int pictureSize = bmp ? 32 : 0;
  const int rowH = std::max(t.LineSpacing(font) + 6, pictureSize + 4);
  const int titleH = !titled || d.Title.empty() ? 0 : t.LineSpacing(font) + 8;
  const int count = static_cast<int>(d.Entries.size());
  // As many rows as fit; the window of rows follows the choice.
  const int maxRows =
      std::max(1, (s.ViewHeight - below - 2 * kMargin - 2 * kPadding - titleH) / rowH);
  const int rows = std::clamp(count, 1, maxRows);
  const int first = std::clamp(d.Choice - rows / 2, 0, std::max(0, count - rows));
  const int w = std::min(width, s.ViewWidth - 2 * kMargin);
  const int h = 2 * kPadding + titleH + rows * rowH;
  Rect box = place == Place::Centre ? Rect{(s.ViewWidth - w) / 2, (s.ViewHeight - h) / 2, w, h}
                                          : Rect{(s.ViewWidth - w) / 2, s.ViewHeight - kMargin - h, w, h};
  if (box.y < below + kMargin) box.y = below + kMargin;
  Box(view, box);
  const Rect inner = box.Adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  int y = inner.y;
  if (titleH) {
    t.DrawIn(view, {inner.x, y, inner.w, t.LineSpacing(font)}, Align::Left, LettersOf(d.Title), kText,
             DialogFont(kDialogFontPixels, true));
    y += titleH;
  }
  const int textLeft = inner.x + 14 + (pictureSize ? pictureSize + 6 : 0);
  for (int i = first; i < first + rows && i < count; ++i, y += rowH) {
    const SceneEntry& e = d.Entries[static_cast<size_t>(i)];
    const Rect row{inner.x, y, inner.w, rowH};
    if (i == d.Choice) {
      FillRect(view, row, kChoiceBar, kChoiceBarOpacity);
      ChoiceMark(view, row.x + 2, row.CentreY());
    }
    if (bmp && e.Picture > 0)
      if (const Doodad* f = Frame(*frames, *set, e.Picture))
        EntryPicture(view, *bmp, *f, {inner.x + 14, y + (rowH - pictureSize) / 2, pictureSize, pictureSize});
    const Colour colour = e.Enabled ? kText : kTextDisabled;
    const Letters detail = LettersOf(e.Detail);
    const int detailW = detail.empty() ? 0 : t.Advance(detail, font) + 12;
    const Rect textRect{textLeft, y, row.Right() - textLeft - detailW, rowH};
    t.DrawIn(view, textRect, Align::Left, t.Elided(LettersOf(e.Text), font, textRect.w), colour, font);
    if (!detail.empty())
      t.DrawIn(view, {row.Right() - detailW, y, detailW - 4, rowH}, Align::Right, detail, colour, font);
  }
  // Rows above or below the window: small marks on the frame.
  const int cx = box.CentreX();
  if (first > 0)
    FillPolygon(view, {{cx - 5, box.y + 7}, {cx + 5, box.y + 7}, {cx, box.y + 2}}, kChoiceMark);
  if (first + rows < count)
    FillPolygon(view, {{cx - 5, box.Bottom() - 7}, {cx + 5, box.Bottom() - 7}, {cx, box.Bottom() - 2}},
                kChoiceMark);
}

void EnemyArrow(const Scene& s, SceneCanvas& c) {
  const SceneDialog& d = s.Dialog;
  Surface& view = c.frame;
  const int x = d.ArrowX - s.CameraX, y = d.ArrowY - s.CameraY;
  const auto arrow = {Point{x, y},          Point{x - 8, y - 12}, Point{x - 3, y - 12}, Point{x - 3, y - 22},
                      Point{x + 3, y - 22}, Point{x + 3, y - 12}, Point{x + 8, y - 12}};
  FillPolygon(view, arrow, kChoiceMark);
  OutlinePolygon(view, arrow, 0x000000);
  if (!d.Title.empty()) {
    const TextStyle font = DialogFont(kDialogFontPixels);
    const Letters title = LettersOf(d.Title);
    const int w = c.text.Advance(title, font) + 2 * kPadding + 8;
    const Rect box{(s.ViewWidth - w) / 2, kMargin, w, c.text.LineSpacing(font) + 2 * kPadding};
    Box(view, box);
    c.text.DrawIn(view, box, Align::Centre, title, kText, font);
  }
}

// The start menu over the game's title picture, or over its name on a dark screen.
void StartScreen(const Scene& s, SceneCanvas& c) {
  const int W = s.ViewWidth, H = s.ViewHeight;
  if (!s.TitlePicture.empty() && !c.title.IsEmpty()) {
    StretchBlt(c.frame, 0, 0, W, H, c.title, 0, 0, c.title.Width(), c.title.Height(), SRCCOPY);
  } else {
    c.frame.Fill(0, 0, W, H, 0x101426);
    if (!s.Dialog.Entries.empty() && !s.Dialog.StartSlots)
      c.text.DrawRimmedIn(c.frame, {0, H / 8, W, H / 4}, Align::Centre, LettersOf(s.Dialog.Title),
                          0xF0D890, DialogFont(40, true));
  }
  // The game's name stands above the menu, not in it; the slots' page keeps its title.
  ListBox(s, c, Place::Centre, 360, H / 3, s.Dialog.StartSlots);
}

void GameOverScreen(const Scene& s, SceneCanvas& c) {
  FillRect(c.frame, {0, 0, s.ViewWidth, s.ViewHeight}, 0x000000, 190);
  c.text.DrawRimmedIn(c.frame, {0, 0, s.ViewWidth, s.ViewHeight}, Align::Centre, U"Game Over", 0xE62828,
                      DialogFont(48, true));
}

// During a fight: the round and the party's life and magic points, the member whose turn it
// is marked.
void FightStatus(const Scene& s, SceneCanvas& c) {
  // A message of the fight takes the top of the view.
  if (!s.Fight.Mode || s.Dialog.Kind == WaitKind::Message) return;
  TextPainter& t = c.text;
  const TextStyle font = DialogFont(13);
  const int rowH = t.LineSpacing(font) + 2;
  const int w = 230;
  const int party = static_cast<int>(s.Fight.Party.size());
  const int rows = party + (s.Fight.Round > 0 ? 1 : 0);
  if (rows == 0) return;
  const Rect box{s.ViewWidth - kMargin - w, kMargin, w, rows * rowH + 12};
  Box(c.frame, box);
  int y = box.y + 6;
  if (s.Fight.Round > 0) {
    std::string round = "Runde " + std::to_string(s.Fight.Round);
    if (s.Fight.Rounds > 0) round += " von " + std::to_string(s.Fight.Rounds);
    t.DrawIn(c.frame, {box.x + 18, y, w - 26, rowH}, Align::Left, LettersOf(round), kChoiceMark, font);
    y += rowH;
  }
  for (int i = 1; i <= party; ++i, y += rowH) {
    const SceneFighter& m = s.Fight.Party[static_cast<size_t>(i - 1)];
    if (s.Fight.TurnIsParty && s.Fight.Turn == i) ChoiceMark(c.frame, box.x + 6, y + rowH / 2);
    const Colour colour = m.Alive ? kText : kTextDisabled;
    const Rect r{box.x + 18, y, w - 26, rowH};
    t.DrawIn(c.frame, r, Align::Left, t.Elided(LettersOf(m.Name), font, 80), colour, font);
    const std::string points = "LP " + std::to_string(m.HP) + "/" + std::to_string(m.MaxHP) + "  MP " +
                               std::to_string(m.MP) + "/" + std::to_string(m.MaxMP);
    t.DrawIn(c.frame, r, Align::Right, LettersOf(points), colour, font);
  }
}

void Notice(const Scene& s, SceneCanvas& c) {
  if (s.Notice.empty()) return;
  TextPainter& t = c.text;
  const TextStyle font = DialogFont(kDialogFontPixels);
  const int w = s.ViewWidth - 2 * kMargin;
  const std::vector<Letters> lines = t.Wrapped({s.Notice}, font, w - 2 * kPadding - 4);
  const Rect box{kMargin, kMargin, w, static_cast<int>(lines.size()) * t.LineSpacing(font) + 2 * kPadding};
  Box(c.frame, box, kNoticeFrame);
  int y = box.y + kPadding;
  for (const Letters& l : lines) {
    t.DrawIn(c.frame, {box.x + kPadding + 2, y, w - 2 * kPadding, t.LineSpacing(font)}, Align::Left, l, kText, font);
    y += t.LineSpacing(font);
  }
}

void OverlayLines(const Scene& s, const SceneOverlay& o, SceneCanvas& c) {
  if (o.lines.empty()) return;
  TextPainter& t = c.text;
  const TextStyle font = DialogFont(12);
  int y = s.ViewHeight / 2 - static_cast<int>(o.lines.size()) * t.LineSpacing(font) / 2;
  for (const std::string& line : o.lines) {
    const Letters text = LettersOf(line);
    const Rect r{kMargin, y, t.Advance(text, font) + 8, t.LineSpacing(font)};
    FillRect(c.frame, r, 0x000000, 150);
    t.DrawIn(c.frame, r.Adjusted(4, 0, 0, 0), Align::Left, text, 0xFFFFA0, font);
    y += t.LineSpacing(font);
  }
}

}  // namespace

const Surface& DrawScene(const Scene& s, SceneCanvas& c, const SceneOverlay& overlay) {
  // The picture an effect starts from is the frame on show when it began.
  if (s.Effect.Kind != SceneEffectKind::None && s.Effect.Serial != c.effectSerial) {
    c.effectSerial = s.Effect.Serial;
    if (c.frame.Width() == s.ViewWidth && c.frame.Height() == s.ViewHeight)
      c.effectStart = c.frame;
    else
      c.effectStart.Empty();
  }
  if (c.frame.Width() != s.ViewWidth || c.frame.Height() != s.ViewHeight)
    c.frame.Resize(s.ViewWidth, s.ViewHeight);
  c.frame.background = 0x000000;
  // The map view's routine clears the frame itself.
  if (!s.World || !s.ShowMap) c.frame.Clear();
  if (!s.World) return c.frame;
  UpdatePictures(s, c);

  // 1. Tiles and doodads with the map view's own routine, its view at the camera.
  if (s.ShowMap) {
    MapViewInput in{*s.World, c.tiles, c.mapDoodads, c.markers};
    in.originX = s.CameraX;
    in.originY = s.CameraY;
    RenderMapView(in, c.frame);
  }
  // 2. and 3. Figures (already row by row), flying sprites; the playtest's event markers.
  DrawFigures(s, c);
  DrawSprites(s, c);
  if (overlay.events && s.ShowMap) DrawEventMarkers(s, c);

  // 4. Damage numbers. 5. The screen effect.
  DrawPopups(s, c);
  DrawEffect(s, c);
  // 6. Dialogs and menus, then the overlay.
  FightStatus(s, c);
  switch (s.Dialog.Kind) {
    case WaitKind::Message: MessageBox(s, overlay, c, s.Fight.Mode); break;
    case WaitKind::TextInput: TextInputBox(s, c); break;
    case WaitKind::UserList:
      // A question asked just before stays above its answers.
      ListBox(s, c, Place::Centre, 380, s.Dialog.Lines.empty() ? 0 : MessageBox(s, overlay, c, true).Bottom());
      break;
    case WaitKind::MemberChoice: ListBox(s, c, Place::Centre, 380); break;
    case WaitKind::EnemyChoice: EnemyArrow(s, c); break;
    // Between the enemies on the left and the party on the right.
    case WaitKind::FightMenu: ListBox(s, c, Place::LowerMiddle, 260); break;
    case WaitKind::Menu: ListBox(s, c, Place::Centre, 440); break;
    case WaitKind::GameOver: break;
    case WaitKind::Sequence: break;
    case WaitKind::FightResult:
      FillRect(c.frame, {0, 0, s.ViewWidth, s.ViewHeight}, 0x000000, 190);
      ListBox(s, c, Place::Centre, 300);
      break;
    case WaitKind::StartMenu: StartScreen(s, c); break;
    case WaitKind::Effect: break;
    case WaitKind::Fight: break;
    case WaitKind::None: break;
  }
  if (s.GameOver || s.Dialog.Kind == WaitKind::GameOver) GameOverScreen(s, c);
  Notice(s, c);
  OverlayLines(s, overlay, c);
  return c.frame;
}

bool WriteScenePng(const Scene& s, const std::filesystem::path& out, std::string& error) {
  SceneCanvas canvas;
  if (!canvas.text.Ready(&error)) return false;
  const Surface& frame = DrawScene(s, canvas);
  const int w = frame.Width(), h = frame.Height();
  AtomicFile file;
  PngWriter png;
  if (!file.Open(out)) {
    error = file.Error();
    return false;
  }
  // The writer keeps the rows it compresses: the frame is handed over, not copied.
  if (!png.Begin(file, w, h) || !png.WriteRows(std::move(canvas.frame), h) || !png.End()) {
    error = png.Error();
    return false;
  }
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}
