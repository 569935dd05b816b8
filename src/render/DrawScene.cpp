// Drawing a play Scene in its order: map, figures, sprites, numbers, effect, dialogs, overlay.
#include "render/DrawScene.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "gamedata/Encoding.h"
#include "render/DrawMap.h"
#include "render/EventMarkers.h"
#include "render/PngWriter.h"
#include "gamedata/SafeFile.h"
#include "script/Game.h"

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The boxes: dark and translucent, so the game shows through a little, with a light frame.
const QColor kBoxFill(12, 16, 44, 218);
const QColor kBoxFrame(226, 228, 240);
const QColor kText(245, 245, 245);
const QColor kTextDisabled(140, 140, 150);
const QColor kChoiceBar(255, 255, 255, 48);
const QColor kChoiceMark(255, 214, 64);
const QColor kNoticeFrame(255, 110, 90);
constexpr int kMargin = 8;    // between a box and the view's edge
constexpr int kPadding = 10;  // between a box's frame and its text

QFont DialogFont(int pixels, bool bold = false) {
  QFont f = QGuiApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Reloads a surface when the name it shows changed or the assets were loaded anew.
void Reload(Surface& s, std::string& shownName, const std::string& name, bool assetsChanged,
            const Game& g) {
  if (!assetsChanged && shownName == name) return;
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
  if (c.markerTileW != g.TileWidth || c.markerTileH != g.TileHeight) {
    c.markerTileW = g.TileWidth;
    c.markerTileH = g.TileHeight;
    if (g.TileWidth > 0 && g.TileHeight > 0)
      FitEventMarkerStrip(MakeEventMarkerStrip(), c.markers, g.TileWidth, g.TileHeight);
  }
}

const Doodad* Frame(const List1<Doodad>& frames, const List1<Doodad>& set, int n) {
  if (frames.Valid(n)) return &frames[n];
  if (set.Valid(n)) return &set[n];
  return nullptr;
}

// A doodad as the map view draws one: its mask ANDed, then its picture XORed.
void Sprite(Surface& view, const Surface& bmp, const Doodad& f, int x, int y) {
  if (f.Width <= 0 || f.Height <= 0 || bmp.IsEmpty()) return;
  BitBlt(view, x, y, f.Width, f.Height, bmp, f.MaskX, f.MaskY, SRCAND);
  BitBlt(view, x, y, f.Width, f.Height, bmp, f.X, f.Y, SRCINVERT);
}

void DrawFigures(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  for (const SceneFigure& fig : s.Figures) {
    if (!fig.Visible || fig.Picture < 1) continue;
    const Doodad* f = Frame(g.CharDoodadFrames, g.CharDoodads, fig.Picture);
    if (!f) continue;
    Sprite(c.frame, c.charDoodads, *f, fig.BaseX - s.CameraX - f->Width / 2,
           fig.BaseY - s.CameraY - f->Height);
  }
}

void DrawSprites(const Scene& s, SceneCanvas& c) {
  const Game& g = *s.World;
  for (const SceneSprite& sp : s.Sprites) {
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
  const int px = c.markers.Width() / 2, py = c.markers.Height() / 5;
  const int x0 = std::max(1, s.CameraX / tw), y0 = std::max(1, s.CameraY / th);
  const int x1 = std::min<int>(g.EventCells.W, (s.CameraX + s.ViewWidth) / tw + 1);
  const int y1 = std::min<int>(g.EventCells.H, (s.CameraY + s.ViewHeight) / th + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!g.EventCells.Inside(x, y) || x > g.MapWidth || y > g.MapHeight) continue;
      const int row = EventMarkerRow(g.EventCells(x, y));
      if (row < 0) continue;
      const int vx = (x - 1) * tw - s.CameraX, vy = (y - 1) * th - s.CameraY;
      BitBlt(c.frame, vx, vy, tw, th, c.markers, px, row * py, SRCAND);
      BitBlt(c.frame, vx, vy, tw, th, c.markers, 0, row * py, SRCINVERT);
    }
  }
}

// Text with a dark rim, readable on any ground.
void RimmedText(QPainter& p, const QRect& r, int flags, const QString& text, const QColor& colour) {
  p.setPen(QColor(0, 0, 0));
  for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
    p.drawText(r.translated(d), flags, text);
  p.setPen(colour);
  p.drawText(r, flags, text);
}

void DrawPopups(const Scene& s, QPainter& p) {
  if (s.Popups.empty()) return;
  p.setFont(DialogFont(kPopupFontPixels, true));
  for (const ScenePopup& pop : s.Popups) {
    const QRect r(pop.CenterX - s.CameraX - 60, pop.CenterY - s.CameraY - 12, 120, 24);
    RimmedText(p, r, Qt::AlignCenter, Shown(pop.Text),
               QColor::fromRgb(pop.Gain ? kPopupGainColour : kPopupLossColour));
  }
}

// The picture the effect shows at its progress: the new picture revealed, or the old one
// hidden behind black.
void DrawEffect(const Scene& s, SceneCanvas& c, QPainter& p) {
  const SceneEffect& e = s.Effect;
  if (e.Kind == SceneEffectKind::None) return;
  const double t = std::clamp(e.Progress, 0.0, 1.0);
  const int W = s.ViewWidth, H = s.ViewHeight;
  const QImage source = e.Out && !c.effectStart.isNull() ? c.effectStart : c.frame.image.copy();
  const auto scaled = [&](double factor) {
    const double w = W * factor, h = H * factor;
    return QRectF((W - w) / 2, (H - h) / 2, w, h);
  };
  p.fillRect(0, 0, W, H, Qt::black);
  switch (e.Kind) {
    case SceneEffectKind::ZoomIn:
      // From the centre outwards: the new picture grows out of it, the old one swells into
      // the dark.
      if (e.Out) {
        p.drawImage(scaled(1 + t), source);
        p.fillRect(0, 0, W, H, QColor(0, 0, 0, static_cast<int>(std::lround(255 * t))));
      } else {
        p.drawImage(scaled(t), source);
      }
      break;
    case SceneEffectKind::ZoomOut:
      // Towards the centre: the old picture shrinks into it, the new one settles from large.
      if (e.Out) {
        p.drawImage(scaled(1 - t), source);
      } else {
        p.drawImage(scaled(2 - t), source);
        p.fillRect(0, 0, W, H, QColor(0, 0, 0, static_cast<int>(std::lround(255 * (1 - t)))));
      }
      break;
    case SceneEffectKind::HWipe: {
      const int edge = static_cast<int>(std::lround(W * t));
      if (e.Out)
        p.drawImage(QRect(edge, 0, W - edge, H), source, QRect(edge, 0, W - edge, H));
      else
        p.drawImage(QRect(0, 0, edge, H), source, QRect(0, 0, edge, H));
      break;
    }
    case SceneEffectKind::VWipe: {
      const int edge = static_cast<int>(std::lround(H * t));
      if (e.Out)
        p.drawImage(QRect(0, edge, W, H - edge), source, QRect(0, edge, W, H - edge));
      else
        p.drawImage(QRect(0, 0, W, edge), source, QRect(0, 0, W, edge));
      break;
    }
    case SceneEffectKind::None: break;
  }
}

void Box(QPainter& p, const QRect& r, const QColor& frame = kBoxFrame) {
  p.fillRect(r, kBoxFill);
  p.setPen(QPen(frame, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(1, 1, -1, -1));
}

// Lines wider than the box are broken between words (a word wider than the box stays whole
// and is cut at the edge).
QStringList Wrapped(const std::vector<std::string>& lines, const QFontMetrics& fm, int width) {
  QStringList out;
  for (const std::string& line : lines) {
    const QStringList words = Shown(line).split(QLatin1Char(' '));
    QString current;
    for (const QString& w : words) {
      const QString candidate = current.isEmpty() ? w : current + QLatin1Char(' ') + w;
      if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width) {
        out << current;
        current = w;
      } else {
        current = candidate;
      }
    }
    out << current;
  }
  return out;
}

// A small triangle pointing right, left of a chosen entry.
void ChoiceMark(QPainter& p, int x, int midY) {
  p.setPen(Qt::NoPen);
  p.setBrush(kChoiceMark);
  p.drawPolygon(QPolygon({QPoint(x, midY - 5), QPoint(x + 6, midY), QPoint(x, midY + 5)}));
  p.setBrush(Qt::NoBrush);
}

void MessageBox(const Scene& s, const SceneOverlay& o, QPainter& p) {
  const SceneDialog& d = s.Dialog;
  p.setFont(DialogFont(kDialogFontPixels));
  const QFontMetrics fm(p.font());
  const int width = s.ViewWidth - 2 * kMargin;
  const QStringList lines = Wrapped(d.Lines, fm, width - 2 * kPadding - 4);
  // As tall as the page needs (two lines at least), never more than the lower third. In a
  // fight the box stands at the top, so that the fighters on the field stay in sight.
  const int third = s.ViewHeight / 3 - kMargin;
  const int shown = std::max<int>(2, static_cast<int>(lines.size()));
  const int height = std::min(third, shown * fm.lineSpacing() + 2 * kPadding + 4);
  const int top = s.Fight.Mode ? kMargin : s.ViewHeight - kMargin - height;
  const QRect box(kMargin, top, width, height);
  Box(p, box);
  const QRect inner = box.adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  p.setPen(kText);
  int y = inner.top();
  int letters = o.messageLetters;
  for (const QString& line : lines) {
    if (y + fm.height() > inner.bottom() + 1 || letters == 0) break;
    const QString part = letters < 0 ? line : line.left(letters);
    if (letters > 0) letters = std::max(0, letters - static_cast<int>(line.size()));
    p.drawText(QRect(inner.left(), y, inner.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               part);
    y += fm.lineSpacing();
  }
  // More pages follow: a mark in the lower right corner, once the page is all there.
  if (d.Page + 1 < d.PageCount && o.messageLetters < 0) {
    const int x = inner.right() - 10, by = inner.bottom() - 8;
    p.setPen(Qt::NoPen);
    p.setBrush(kChoiceMark);
    p.drawPolygon(QPolygon({QPoint(x, by), QPoint(x + 10, by), QPoint(x + 5, by + 6)}));
    p.setBrush(Qt::NoBrush);
  }
}

void TextInputBox(const Scene& s, QPainter& p) {
  const SceneDialog& d = s.Dialog;
  p.setFont(DialogFont(kDialogFontPixels));
  const QFontMetrics fm(p.font());
  const int w = std::min(s.ViewWidth - 2 * kMargin, 420);
  const int h = 2 * kPadding + 2 * fm.lineSpacing() + 16;
  const QRect box((s.ViewWidth - w) / 2, (s.ViewHeight - h) / 2, w, h);
  Box(p, box);
  const QRect inner = box.adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  p.setPen(kText);
  p.drawText(QRect(inner.left(), inner.top(), inner.width(), fm.height()),
             Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(Shown(d.Title), Qt::ElideRight, inner.width()));
  const QRect field(inner.left(), inner.top() + fm.lineSpacing() + 6, inner.width(),
                    fm.height() + 8);
  p.fillRect(field, QColor(255, 255, 255, 36));
  p.setPen(QPen(kBoxFrame, 1));
  p.drawRect(field.adjusted(0, 0, -1, -1));
  const QString text = Shown(d.Edit);
  const QRect textRect = field.adjusted(6, 0, -6, 0);
  // The end of a long text stays in sight, where the caret is.
  const int advance = fm.horizontalAdvance(text);
  const int shift = std::max(0, advance + 4 - textRect.width());
  p.save();
  p.setClipRect(textRect);
  p.setPen(kText);
  p.drawText(textRect.translated(-shift, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  const int caretX = textRect.left() + advance - shift + 1;
  p.fillRect(caretX, field.top() + 4, 2, field.height() - 8, kChoiceMark);
  p.restore();
}

// A masked doodad picture drawn with the painter, scaled down to fit size by size pixels.
void EntryPicture(QPainter& p, const Surface& bmp, const Doodad& f, const QRect& cell) {
  if (bmp.IsEmpty() || f.Width <= 0 || f.Height <= 0) return;
  const double k = std::min({1.0, static_cast<double>(cell.width()) / f.Width,
                             static_cast<double>(cell.height()) / f.Height});
  const int w = std::max(1, static_cast<int>(f.Width * k)), h = std::max(1, static_cast<int>(f.Height * k));
  const QRect target(cell.left() + (cell.width() - w) / 2, cell.top() + (cell.height() - h) / 2, w, h);
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(target, bmp.image, QRect(f.MaskX, f.MaskY, f.Width, f.Height));
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.drawImage(target, bmp.image, QRect(f.X, f.Y, f.Width, f.Height));
  p.restore();
}

enum class Place { Centre, LowerMiddle };

void ListBox(const Scene& s, SceneCanvas& c, QPainter& p, Place place, int width) {
  const SceneDialog& d = s.Dialog;
  const Game& g = *s.World;
  const Surface* bmp = nullptr;
  const List1<Doodad>* frames = nullptr;
  const List1<Doodad>* set = nullptr;
  if (d.Pictures == ScenePictureSet::Items) {
    bmp = &c.itemDoodads;
    frames = &g.ItemDoodadFrames;
    set = &g.ItemDoodads;
  } else if (d.Pictures == ScenePictureSet::Characters) {
    bmp = &c.charDoodads;
    frames = &g.CharDoodadFrames;
    set = &g.CharDoodads;
  }
  const QFont font = DialogFont(kDialogFontPixels);
  const QFontMetrics fm(font);
  const int pictureSize = bmp ? 32 : 0;
  const int rowH = std::max(fm.lineSpacing() + 6, pictureSize + 4);
  const int titleH = d.Title.empty() ? 0 : fm.lineSpacing() + 8;
  const int count = static_cast<int>(d.Entries.size());
  // As many rows as fit; the window of rows follows the choice.
  const int maxRows = std::max(1, (s.ViewHeight - 2 * kMargin - 2 * kPadding - titleH) / rowH);
  const int rows = std::clamp(count, 1, maxRows);
  const int first = std::clamp(d.Choice - rows / 2, 0, std::max(0, count - rows));
  const int w = std::min(width, s.ViewWidth - 2 * kMargin);
  const int h = 2 * kPadding + titleH + rows * rowH;
  QRect box = place == Place::Centre
                  ? QRect((s.ViewWidth - w) / 2, (s.ViewHeight - h) / 2, w, h)
                  : QRect((s.ViewWidth - w) / 2, s.ViewHeight - kMargin - h, w, h);
  Box(p, box);
  const QRect inner = box.adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
  int y = inner.top();
  if (titleH) {
    p.setFont(DialogFont(kDialogFontPixels, true));
    p.setPen(kText);
    p.drawText(QRect(inner.left(), y, inner.width(), fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
               Shown(d.Title));
    y += titleH;
  }
  p.setFont(font);
  const int textLeft = inner.left() + 14 + (pictureSize ? pictureSize + 6 : 0);
  for (int i = first; i < first + rows && i < count; ++i, y += rowH) {
    const SceneEntry& e = d.Entries[static_cast<size_t>(i)];
    const QRect row(inner.left(), y, inner.width(), rowH);
    if (i == d.Choice) {
      p.fillRect(row, kChoiceBar);
      ChoiceMark(p, row.left() + 2, row.center().y());
    }
    if (bmp && e.Picture > 0)
      if (const Doodad* f = Frame(*frames, *set, e.Picture))
        EntryPicture(p, *bmp, *f, QRect(inner.left() + 14, y + (rowH - pictureSize) / 2, pictureSize, pictureSize));
    p.setPen(e.Enabled ? kText : kTextDisabled);
    const QString detail = Shown(e.Detail);
    const int detailW = detail.isEmpty() ? 0 : fm.horizontalAdvance(detail) + 12;
    const QRect textRect(textLeft, y, row.right() - textLeft - detailW, rowH);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(Shown(e.Text), Qt::ElideRight, textRect.width()));
    if (!detail.isEmpty())
      p.drawText(QRect(row.right() - detailW, y, detailW - 4, rowH), Qt::AlignRight | Qt::AlignVCenter,
                 detail);
  }
  // Rows above or below the window: small marks on the frame.
  p.setPen(Qt::NoPen);
  p.setBrush(kChoiceMark);
  const int cx = box.center().x();
  if (first > 0)
    p.drawPolygon(QPolygon({QPoint(cx - 5, box.top() + 7), QPoint(cx + 5, box.top() + 7), QPoint(cx, box.top() + 2)}));
  if (first + rows < count)
    p.drawPolygon(QPolygon({QPoint(cx - 5, box.bottom() - 7), QPoint(cx + 5, box.bottom() - 7),
                            QPoint(cx, box.bottom() - 2)}));
  p.setBrush(Qt::NoBrush);
}

void EnemyArrow(const Scene& s, QPainter& p) {
  const SceneDialog& d = s.Dialog;
  const int x = d.ArrowX - s.CameraX, y = d.ArrowY - s.CameraY;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(kChoiceMark);
  p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x - 8, y - 12), QPoint(x - 3, y - 12), QPoint(x - 3, y - 22),
                          QPoint(x + 3, y - 22), QPoint(x + 3, y - 12), QPoint(x + 8, y - 12)}));
  p.setBrush(Qt::NoBrush);
  if (!d.Title.empty()) {
    p.setFont(DialogFont(kDialogFontPixels));
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(Shown(d.Title)) + 2 * kPadding + 8;
    const QRect box((s.ViewWidth - w) / 2, kMargin, w, fm.lineSpacing() + 2 * kPadding);
    Box(p, box);
    p.setPen(kText);
    p.drawText(box, Qt::AlignCenter, Shown(d.Title));
  }
}

void GameOverScreen(const Scene& s, QPainter& p) {
  p.fillRect(0, 0, s.ViewWidth, s.ViewHeight, QColor(0, 0, 0, 190));
  p.setFont(DialogFont(48, true));
  RimmedText(p, QRect(0, 0, s.ViewWidth, s.ViewHeight), Qt::AlignCenter, QStringLiteral("Game Over"),
             QColor(230, 40, 40));
}

// During a fight: the round and the party's life and magic points, the member whose turn it
// is marked.
void FightStatus(const Scene& s, QPainter& p) {
  // A message of the fight takes the top of the view.
  if (!s.Fight.Mode || s.Dialog.Kind == WaitKind::Message) return;
  const QFont font = DialogFont(13);
  const QFontMetrics fm(font);
  const int rowH = fm.lineSpacing() + 2;
  const int w = 230;
  const int party = static_cast<int>(s.Fight.Party.size());
  const int rows = party + (s.Fight.Round > 0 ? 1 : 0);
  if (rows == 0) return;
  const QRect box(s.ViewWidth - kMargin - w, kMargin, w, rows * rowH + 12);
  Box(p, box);
  p.setFont(font);
  int y = box.top() + 6;
  if (s.Fight.Round > 0) {
    const QString round = s.Fight.Rounds > 0 ? QStringLiteral("Runde %1 von %2").arg(s.Fight.Round).arg(s.Fight.Rounds)
                                             : QStringLiteral("Runde %1").arg(s.Fight.Round);
    p.setPen(kChoiceMark);
    p.drawText(QRect(box.left() + 18, y, w - 26, rowH), Qt::AlignLeft | Qt::AlignVCenter, round);
    y += rowH;
  }
  for (int i = 1; i <= party; ++i, y += rowH) {
    const SceneFighter& m = s.Fight.Party[static_cast<size_t>(i - 1)];
    if (s.Fight.TurnIsParty && s.Fight.Turn == i) ChoiceMark(p, box.left() + 6, y + rowH / 2);
    p.setPen(m.Alive ? kText : kTextDisabled);
    const QRect r(box.left() + 18, y, w - 26, rowH);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(Shown(m.Name), Qt::ElideRight, 80));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("HP %1/%2  MP %3/%4").arg(m.HP).arg(m.MaxHP).arg(m.MP).arg(m.MaxMP));
  }
}

void Notice(const Scene& s, QPainter& p) {
  if (s.Notice.empty()) return;
  p.setFont(DialogFont(kDialogFontPixels));
  const QFontMetrics fm(p.font());
  const int w = s.ViewWidth - 2 * kMargin;
  const QStringList lines = Wrapped({s.Notice}, fm, w - 2 * kPadding - 4);
  const QRect box(kMargin, kMargin, w, static_cast<int>(lines.size()) * fm.lineSpacing() + 2 * kPadding);
  Box(p, box, kNoticeFrame);
  p.setPen(kText);
  int y = box.top() + kPadding;
  for (const QString& l : lines) {
    p.drawText(QRect(box.left() + kPadding + 2, y, w - 2 * kPadding, fm.lineSpacing()),
               Qt::AlignLeft | Qt::AlignVCenter, l);
    y += fm.lineSpacing();
  }
}

void OverlayLines(const Scene& s, const SceneOverlay& o, QPainter& p) {
  if (o.lines.empty()) return;
  p.setFont(DialogFont(12));
  const QFontMetrics fm(p.font());
  int y = s.ViewHeight / 2 - static_cast<int>(o.lines.size()) * fm.lineSpacing() / 2;
  for (const std::string& line : o.lines) {
    const QString t = Shown(line);
    const QRect r(kMargin, y, fm.horizontalAdvance(t) + 8, fm.lineSpacing());
    p.fillRect(r, QColor(0, 0, 0, 150));
    p.setPen(QColor(255, 255, 160));
    p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
    y += fm.lineSpacing();
  }
}

}  // namespace

const QImage& DrawScene(const Scene& s, SceneCanvas& c, const SceneOverlay& overlay) {
  // The picture an effect starts from is the frame on show when it began.
  if (s.Effect.Kind != SceneEffectKind::None && s.Effect.Serial != c.effectSerial) {
    c.effectSerial = s.Effect.Serial;
    c.effectStart = c.frame.image.size() == QSize(s.ViewWidth, s.ViewHeight) ? c.frame.image.copy()
                                                                              : QImage();
  }
  if (c.frame.Width() != s.ViewWidth || c.frame.Height() != s.ViewHeight)
    c.frame.Resize(s.ViewWidth, s.ViewHeight);
  c.frame.background = Qt::black;
  c.frame.Clear();
  if (!s.World) return c.frame.image;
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

  QPainter p(&c.frame.image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // 4. Damage numbers. 5. The screen effect.
  DrawPopups(s, p);
  DrawEffect(s, c, p);
  // 6. Dialogs and menus, then the overlay.
  FightStatus(s, p);
  switch (s.Dialog.Kind) {
    case WaitKind::Message: MessageBox(s, overlay, p); break;
    case WaitKind::TextInput: TextInputBox(s, p); break;
    case WaitKind::UserList: ListBox(s, c, p, Place::Centre, 380); break;
    case WaitKind::MemberChoice: ListBox(s, c, p, Place::Centre, 380); break;
    case WaitKind::EnemyChoice: EnemyArrow(s, p); break;
    // Between the enemies on the left and the party on the right.
    case WaitKind::FightMenu: ListBox(s, c, p, Place::LowerMiddle, 260); break;
    case WaitKind::Menu: ListBox(s, c, p, Place::Centre, 440); break;
    case WaitKind::GameOver: break;
    case WaitKind::Sequence: break;
    case WaitKind::FightResult:
      p.fillRect(0, 0, s.ViewWidth, s.ViewHeight, QColor(0, 0, 0, 190));
      ListBox(s, c, p, Place::Centre, 300);
      break;
    case WaitKind::Effect: break;
    case WaitKind::Fight: break;
    case WaitKind::None: break;
  }
  if (s.GameOver || s.Dialog.Kind == WaitKind::GameOver) GameOverScreen(s, p);
  Notice(s, p);
  OverlayLines(s, overlay, p);
  p.end();
  return c.frame.image;
}

bool WriteScenePng(const Scene& s, const std::filesystem::path& out, std::string& error) {
  SceneCanvas canvas;
  const QImage& frame = DrawScene(s, canvas);
  AtomicFile file;
  PngWriter png;
  if (!file.Open(out)) {
    error = file.Error();
    return false;
  }
  if (!png.Begin(file, frame.width(), frame.height()) || !png.WriteRows(frame, frame.height()) ||
      !png.End()) {
    error = png.Error();
    return false;
  }
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}
