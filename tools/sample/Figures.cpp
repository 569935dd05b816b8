// The characters' doodad set: people and monsters, each looking and walking in four
// directions (walking is a two-frame chain).
#include <cmath>

#include "sample/Sample.h"

namespace sample {
using namespace art;

namespace {
// The drawing functions have no case for Left: AddFigure asks only for Down, Right and Up and
// mirrors Right.
enum Dir { Down, Left, Right, Up };
enum Hat { NoHat, WizardHat, Helmet, Hood, Scarf, Cap };

// The first five colours are set by position in BuildFigures, so their order must stay skin, hair,
// shirt, pants, shoes. hatCol also colours the mask.
struct Looks {
  RGB skin, hair, shirt, pants, shoes, hatCol = {}, beardCol = {};
  Hat hat = NoHat;
  bool longHair = false, beard = false, dress = false, mask = false, apron = false, chain = false;
};

void Shaded(Sprite& s, int x0, int y0, int x1, int y1, RGB c, bool round = true) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (round && (y == y0 || y == y1) && (x == x0 || x == x1)) continue;
      float t = (x1 > x0) ? float(x - x0) / float(x1 - x0) : 0.5f;
      s.Put(x, y, Shade(c, Dither(1.15f - 0.35f * t, x, y, 0.1f)));
    }
}

// Draws a person facing down, up or right (left is the mirror image).
Sprite Person(const Looks& L, Dir dir, int phase) {
  Sprite s(32, 48);
  s.ShadowEllipse(16, 45.5f, 8.5f, 2.6f);
  const bool side = dir == Right;
  // Legs.
  if (!side) {
    // A lifted foot shortens its trouser leg by 2 and raises the shoe equally: with lift 2 the leg
    // ends at row 41 and the shoe covers rows 41 to 42, so no gap opens.
    int liftL = phase == 1 ? 2 : 0, liftR = phase == 2 ? 2 : 0;
    Shaded(s, 12, 34, 15, 43 - liftL, L.pants, false);
    Shaded(s, 17, 34, 20, 43 - liftR, L.pants, false);
    s.Rect(12, 43 - liftL, 15, 44 - liftL, L.shoes);
    s.Rect(17, 43 - liftR, 20, 44 - liftR, L.shoes);
  } else {
    auto leg = [&](int xTop, int xFoot, RGB c) {
      for (int y = 34; y <= 42; ++y) {
        // Slants the leg linearly from xTop at row 34 to xFoot at row 42. Multiplying before
        // dividing keeps the integer steps: from 14 to 10, row 38 gives 14 + (-4 * 4) / 8 = 12.
        int x = xTop + (xFoot - xTop) * (y - 34) / 8;
        s.Rect(x, y, x + 3, y, Shade(c, 1.0f));
      }
      s.Rect(xFoot, 43, xFoot + 4, 44, L.shoes);
    };
    if (phase == 0) {
      // The far leg is darker and drawn first, so the near leg overlaps it. The two walking phases
      // swap which foot is ahead.
      leg(14, 14, Shade(L.pants, 0.8f));
      leg(15, 15, L.pants);
    } else if (phase == 1) {
      leg(14, 10, Shade(L.pants, 0.75f));
      leg(15, 19, L.pants);
    } else {
      leg(14, 18, Shade(L.pants, 0.75f));
      leg(15, 12, L.pants);
    }
  }
  // Body.
  int bx0 = side ? 12 : 10, bx1 = side ? 20 : 22;
  // The shirt overlaps the leg tops at rows 34 and 35, so legs must be drawn before it.
  Shaded(s, bx0, 21, bx1, 35, L.shirt);
  if (L.chain)
    for (int y = 22; y <= 34; ++y)
      for (int x = bx0; x <= bx1; ++x)
        if ((x + y) % 2 == 0 && s.Opaque(x, y)) s.Put(x, y, Shade(s.Get(x, y), 1.2f));
  // The skirt widens by one pixel on each side every three rows: grow is 0 at row 30 and 3 at row
  // 41, so the front view ends at columns 7 to 25. Only the hem row is darkened by 0.2. It covers
  // the trousers down to there, leaving standing shoes visible.
  if (L.dress) {
    for (int y = 30; y <= 41; ++y) {
      int grow = (y - 30) / 3;
      for (int x = bx0 - grow; x <= bx1 + grow; ++x) {
        float t = float(x - (bx0 - grow)) / float(bx1 - bx0 + 2 * grow);
        s.Put(x, y, Shade(L.shirt, Dither(1.15f - 0.35f * t - (y == 41 ? 0.2f : 0), x, y, 0.1f)));
      }
    }
  }
  // Drawn after shirt and dress so that it lies on top. From the side only the front columns 17 to
  // 20 show it.
  if (L.apron && dir != Up) {
    int ax0 = side ? 17 : 12, ax1 = side ? 20 : 20;
    s.Rect(ax0, 27, ax1, 39, Rgb(240, 236, 226));
    s.Rect(ax0, 27, ax1, 27, Rgb(210, 204, 196));
  }
  if (!L.dress) s.Rect(bx0, 31, bx1, 32, Shade(L.pants, 0.6f));
  // Arms.
  int swing = phase == 1 ? 1 : (phase == 2 ? -1 : 0);
  if (!side) {
    Shaded(s, 7, 22 + swing, 9, 31 + swing, Shade(L.shirt, 0.95f), false);
    Shaded(s, 23, 22 - swing, 25, 31 - swing, Shade(L.shirt, 0.85f), false);
    if (dir == Down) {
      s.Rect(7, 32 + swing, 9, 33 + swing, L.skin);
      s.Rect(23, 32 - swing, 25, 33 - swing, Shade(L.skin, 0.9f));
    }
  } else {
    // The side arm keeps its shoulder at column 15 and shifts linearly, reaching the full offset
    // at row 31, where the hand continues it.
    int reach = phase == 1 ? 3 : (phase == 2 ? -3 : 0);
    for (int y = 22; y <= 31; ++y) {
      int x = 15 + reach * (y - 22) / 9;
      s.Rect(x, y, x + 2, y, Shade(L.shirt, 0.9f));
    }
    s.Rect(15 + reach, 32, 17 + reach, 33, L.skin);
  }
  // Head.
  s.Ball(16, 14.5f, 7.5f, 7.2f, L.skin, 0.85f, 1.12f, 0.08f);
  auto hairPx = [&](int x, int y) {
    if (s.In(x, y)) s.Put(x, y, Shade(L.hair, Dither(1.15f - 0.03f * (x - 8) - 0.01f * y, x, y, 0.1f)));
  };
  // Hair is painted over the finished head and body, and the face and hat follow later so that
  // they cover it.
  for (int y = 6; y <= 23; ++y)
    for (int x = 7; x <= 25; ++x) {
      // Restricts short hair to pixels already drawn close to the head's centre. The limit of 7.7
      // is slightly above the ball's radius so that its edge is included.
      bool head = s.Opaque(x, y) && y <= 22 && std::hypot(x + 0.5f - 16, (y + 0.5f - 14.5f) * 1.04f) < 7.7f;
      if (dir == Down) {
        if ((head && y < 11) || (head && (x <= 9 || x >= 23) && y < 17)) hairPx(x, y);
        // Long hair skips the head test, so its strands can hang past the head and over the
        // shoulders.
        if (L.longHair && (x <= 9 || x >= 23) && y >= 10 && y <= 24 && (x >= 7 && x <= 25)) hairPx(x, y);
      } else if (dir == Up) {
        if (head) hairPx(x, y);
        if (L.longHair && x >= 9 && x <= 23 && y >= 18 && y <= 25) hairPx(x, y);
      } else {
        // The figure looks right, so columns below 15 are the back of the head and hair reaches
        // lower there.
        if ((head && y < 11) || (head && x < 15 && y < 20)) hairPx(x, y);
        if (L.longHair && x >= 8 && x <= 14 && y >= 14 && y <= 25) hairPx(x, y);
      }
    }
  if (dir == Down) {
    RGB eye = Rgb(40, 30, 34);
    s.Rect(12, 14, 13, 16, eye);
    s.Rect(19, 14, 20, 16, eye);
    // One white pixel in the upper left of each eye; it must follow the dark rectangles, which
    // would otherwise cover it.
    s.Put(12, 14, Rgb(250, 250, 250));
    s.Put(19, 14, Rgb(250, 250, 250));
    s.Rect(15, 19, 17, 19, Shade(L.skin, 0.7f));
    // The beard is the lower part of a circle around the face, leaving out columns 15 to 17 of row
    // 19 so that the mouth drawn just before stays visible.
    if (L.beard)
      for (int y = 17; y <= 23; ++y)
        for (int x = 9; x <= 23; ++x)
          if (std::hypot(x + 0.5f - 16, y + 0.5f - 16) < 7.5f && !(y == 19 && x >= 15 && x <= 17))
            s.Put(x, y, Shade(L.beardCol, 1.05f - 0.02f * (x - 9)));
    if (L.mask) s.Rect(9, 17, 23, 21, Shade(L.hatCol, 0.7f));
  } else if (dir == Right) {
    s.Rect(19, 14, 20, 16, Rgb(40, 30, 34));
    // The head ball ends at about column 23.5, so these two pixels stick out as the nose.
    s.Put(24, 16, Shade(L.skin, 0.85f));
    s.Put(24, 15, L.skin);
    if (L.beard)
      for (int y = 17; y <= 23; ++y)
        for (int x = 14; x <= 24; ++x)
          if (std::hypot(x + 0.5f - 17, y + 0.5f - 16) < 7 && s.Opaque(x, y)) s.Put(x, y, L.beardCol);
    if (L.mask) s.Rect(17, 17, 23, 21, Shade(L.hatCol, 0.7f));
  }
  // Head gear.
  switch (L.hat) {
    // Half the width grows from 1 at row 0 to 8 at row 9 while the centre moves from column 19 to
    // 16, giving a cone whose tip leans right. The brim is painted afterwards, its upper row a
    // second time in a lighter tone.
    case WizardHat:
      for (int y = 0; y <= 9; ++y) {
        int half = 1 + y * 7 / 9;
        int cx = 16 + (9 - y) / 3;
        for (int x = cx - half; x <= cx + half; ++x)
          s.Put(x, y, Shade(L.hatCol, Dither(1.15f - 0.4f * float(x - cx + half) / float(2 * half + 1), x, y, 0.1f)));
      }
      s.Rect(5, 9, 27, 10, Shade(L.hatCol, 0.8f));
      s.Rect(5, 9, 27, 9, Shade(L.hatCol, 1.1f));
      s.Rect(11, 7, 21, 7, Rgb(236, 200, 80));
      break;
    // The dome is the upper half of a flattened circle centred on row 12. It uses fixed greys and
    // ignores hatCol; the nose guard appears only where the face is seen.
    case Helmet:
      for (int y = 5; y <= 12; ++y)
        for (int x = 8; x <= 24; ++x)
          if (std::hypot(x + 0.5f - 16, (y + 0.5f - 12) * 1.3f) < 9)
            s.Put(x, y, Shade(Rgb(170, 174, 186), Dither(1.2f - 0.04f * (x - 8) - 0.02f * (y - 5), x, y, 0.1f)));
      s.Rect(8, 11, 24, 12, Rgb(120, 124, 136));
      if (dir == Down) s.Rect(15, 12, 17, 16, Rgb(140, 144, 156));
      if (dir == Right) s.Rect(21, 12, 22, 16, Rgb(140, 144, 156));
      break;
    case Hood:
      for (int y = 4; y <= 24; ++y)
        for (int x = 6; x <= 26; ++x) {
          // Pixels within distance 9 of the centre become cloth unless they belong to the face
          // opening. Facing down, pixel (16, 14) has d of about 0.69, below 6, and stays face;
          // facing up there is no opening, so the back is closed.
          float d = std::hypot(x + 0.5f - 16, (y + 0.5f - 14) * 0.95f);
          bool face = dir == Down ? (d < 6 && y > 10) : (dir == Right ? (x > 16 && y > 10 && d < 7) : false);
          if (d < 9 && !face && (y < 22 || d > 7))
            s.Put(x, y, Shade(L.hatCol, Dither(1.15f - 0.03f * (x - 6), x, y, 0.1f)));
        }
      break;
    case Scarf:
      for (int y = 5; y <= 11; ++y)
        for (int x = 8; x <= 24; ++x)
          if (std::hypot(x + 0.5f - 16, (y + 0.5f - 12) * 1.2f) < 8.6f)
            s.Put(x, y, Shade(L.hatCol, Dither(1.15f - 0.03f * (x - 8), x, y, 0.1f)));
      // Light dots on every third column, from 8 to 23; at row 9 all of them fall inside the
      // cloth.
      for (int x = 8; x <= 24; x += 3) s.Put(x, 9, Rgb(250, 250, 240));
      break;
    case Cap:
      for (int y = 5; y <= 10; ++y)
        for (int x = 8; x <= 24; ++x)
          if (std::hypot(x + 0.5f - 16, (y + 0.5f - 11) * 1.2f) < 8.4f) s.Put(x, y, Shade(L.hatCol, 1.1f - 0.03f * (x - 8)));
      if (dir == Down) s.Rect(9, 10, 23, 11, Shade(L.hatCol, 0.7f));
      // In the side view the peak runs to column 27, four columns past the cap's edge.
      if (dir == Right) s.Rect(18, 10, 27, 11, Shade(L.hatCol, 0.7f));
      break;
    case NoHat: break;
  }
  // Comes after every part so that the outline is applied once to the complete figure.
  s.Outline(0.3f);
  return s;
}

// Draws a bouncing dome: phase 1 is wide and flat, phase 2 narrow, tall and two pixels off the
// ground. The shadow follows the width but not the lift, so it stays on the ground.
Sprite Slime(Dir dir, int phase) {
  Sprite s(32, 32);
  float rx = phase == 1 ? 12.5f : (phase == 2 ? 10 : 11), ry = phase == 1 ? 7.5f : (phase == 2 ? 10.5f : 9);
  float lift = phase == 2 ? 2 : 0;
  s.ShadowEllipse(16, 28.5f, rx + 1, 2.5f);
  float cy = 28 - lift;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = (x + 0.5f - 16) / rx, dy = (y + 0.5f - cy) / ry;
      // Dropping everything below cy gives the flat base. The circle test also keeps the square
      // root below from receiving a negative value.
      if (dy > 0 || dx * dx + dy * dy > 1) continue;
      // Treats the dome as a unit hemisphere: nz is the surface normal's part towards the viewer.
      // The brightness is its dot product with a light direction from the upper left front,
      // clamped at 0, so v runs from 0.6 to about 1.25.
      float nz = std::sqrt(1 - dx * dx - dy * dy);
      float v = 0.6f + 0.65f * std::max(0.0f, -0.55f * dx - 0.65f * dy + 0.52f * nz);
      s.Put(x, y, Shade(Rgb(96, 196, 92), Dither(v, x, y, 0.1f)));
    }
  s.Rect(11, int(cy - ry * 0.75f), 12, int(cy - ry * 0.75f) + 1, Rgb(230, 255, 230));
  // Eyes and mouth hang on the dome's current height: standing gives 28 - 4.05, cut to row 23,
  // while the stretched phase gives row 21. Facing up, no face is drawn.
  int ey = int(cy - ry * 0.45f);
  if (dir == Down) {
    s.Rect(12, ey, 13, ey + 2, Rgb(20, 40, 20));
    s.Rect(19, ey, 20, ey + 2, Rgb(20, 40, 20));
    s.Rect(14, ey + 4, 18, ey + 4, Rgb(40, 90, 40));
  } else if (dir == Right) {
    s.Rect(21, ey, 22, ey + 2, Rgb(20, 40, 20));
    s.Rect(25, ey, 25, ey + 2, Rgb(20, 40, 20));
  }
  s.Outline(0.35f);
  return s;
}

Sprite Wolf(Dir dir, int phase) {
  Sprite s(32, 32);
  const RGB fur = Rgb(126, 124, 134), belly = Rgb(188, 184, 190), dark = Rgb(70, 68, 80);
  s.ShadowEllipse(16, 29, 11, 2.5f);
  if (dir == Right) {
    int a = phase == 1 ? 2 : (phase == 2 ? -2 : 0);
    // Tilts a two-pixel-wide leg; the top at row 22 stays put and the foot at row 28 moves by the
    // full dxFoot.
    auto leg = [&](int x, int dxFoot, RGB c) {
      for (int y = 22; y <= 28; ++y) s.Rect(x + dxFoot * (y - 22) / 6, y, x + 1 + dxFoot * (y - 22) / 6, y, c);
    };
    // Far legs come before the body and near legs after it, which gives the depth. Opposite signs
    // within each pair make the legs stride apart and together diagonally.
    leg(8, -a, Shade(fur, 0.7f));
    leg(19, a, Shade(fur, 0.7f));
    s.Ball(14, 19, 10, 5.5f, fur, 0.6f, 1.2f);
    for (int x = 7; x <= 21; ++x) s.Put(x, 23, belly);
    leg(11, a, fur);
    leg(21, -a, fur);
    s.Ball(24, 14, 5.5f, 5, fur, 0.6f, 1.2f);
    s.Rect(26, 15, 30, 18, Shade(fur, 1.1f));
    s.Rect(26, 18, 29, 18, belly);
    s.Put(30, 15, Rgb(20, 20, 24));
    s.Rect(24, 12, 25, 13, Rgb(240, 200, 60));
    s.Poly({{20, 11}, {23, 4}, {25, 11}}, dark);
    // The tail descends in six overlapping steps, narrowing and darkening until it meets the
    // body's left edge near column 4, row 19.
    for (int k = 0; k < 6; ++k) s.Rect(2 + k / 2, 13 + k, 6, 14 + k, Shade(fur, 1.0f - 0.05f * k));
  } else if (dir == Down) {
    int a = phase == 1 ? 1 : (phase == 2 ? -1 : 0);
    s.Ball(16, 21, 8, 6, Shade(fur, 0.9f), 0.6f, 1.15f);
    s.Rect(11, 23 + a, 13, 29 + a, fur);
    s.Rect(19, 23 - a, 21, 29 - a, fur);
    s.Ball(16, 14, 6.5f, 6, fur, 0.6f, 1.2f);
    s.Poly({{9, 11}, {10, 3}, {14, 9}}, dark);
    s.Poly({{18, 9}, {22, 3}, {23, 11}}, dark);
    s.Rect(14, 16, 18, 20, belly);
    s.Rect(15, 17, 17, 18, Rgb(20, 20, 24));
    s.Rect(12, 13, 13, 14, Rgb(240, 200, 60));
    s.Rect(19, 13, 20, 14, Rgb(240, 200, 60));
  } else {
    int a = phase == 1 ? 1 : (phase == 2 ? -1 : 0);
    // Seen from behind, the legs are drawn first so that the body hides their tops; the tail then
    // goes over the body.
    s.Rect(11, 22 + a, 13, 28 + a, Shade(fur, 0.8f));
    s.Rect(19, 22 - a, 21, 28 - a, Shade(fur, 0.8f));
    s.Ball(16, 19, 7.5f, 8, fur, 0.6f, 1.2f);
    for (int k = 0; k < 5; ++k) s.Rect(15 - k / 3, 26 + k, 17 + k / 3, 26 + k, Shade(fur, 1.05f));
    s.Ball(16, 9, 5.5f, 5, fur, 0.6f, 1.2f);
    s.Poly({{10, 8}, {11, 1}, {14, 6}}, dark);
    s.Poly({{18, 6}, {21, 1}, {22, 8}}, dark);
  }
  s.Outline(0.35f);
  return s;
}

// Calls draw(direction, phase) twelve times: four standing pictures with phase 0, then four chains
// of phases 1 and 2. Mirroring flips the shading too, so left views are lit from the right. A
// repeated key would replace the earlier entry.
void AddFigure(Figures& f, const std::string& key, auto draw) {
  FigurePictures p;
  p.down = f.sheet.Add(draw(Down, 0));
  p.left = f.sheet.Add(draw(Right, 0).Mirrored());
  p.right = f.sheet.Add(draw(Right, 0));
  p.up = f.sheet.Add(draw(Up, 0));
  p.downAni = f.sheet.AddChain({draw(Down, 1), draw(Down, 2)});
  p.leftAni = f.sheet.AddChain({draw(Right, 1).Mirrored(), draw(Right, 2).Mirrored()});
  p.rightAni = f.sheet.AddChain({draw(Right, 1), draw(Right, 2)});
  p.upAni = f.sheet.AddChain({draw(Up, 1), draw(Up, 2)});
  f.of[key] = p;
}
}  // namespace

Figures BuildFigures() {
  // The 12 matches the pictures AddFigure adds per figure and the 32 the width all three drawing
  // functions use, so these must change together.
  Figures f{DoodadSheet(12 * 32 * 2), {}};  // one figure per row
  // The inner lambda holds its own copy of the looks and gives Person the same (direction, phase)
  // form as Slime and Wolf.
  auto person = [&](const std::string& key, Looks L) {
    AddFigure(f, key, [L](Dir d, int ph) { return Person(L, d, ph); });
  };
  const RGB skin = Rgb(240, 196, 160), skin2 = Rgb(214, 164, 120);
  Looks held{skin, Rgb(120, 76, 40), Rgb(56, 98, 178), Rgb(110, 84, 60), Rgb(70, 46, 30)};
  person("held", held);
  Looks mage{Rgb(246, 210, 180), Rgb(240, 216, 120), Rgb(120, 70, 170), Rgb(96, 56, 140), Rgb(70, 40, 90)};
  mage.hat = WizardHat;
  mage.hatCol = Rgb(110, 60, 160);
  mage.longHair = true;
  mage.dress = true;
  person("magierin", mage);
  // No hatCol is needed here, as the helmet has its own colours.
  Looks warrior{skin, Rgb(200, 80, 40), Rgb(150, 154, 166), Rgb(120, 60, 44), Rgb(70, 46, 30)};
  warrior.hat = Helmet;
  warrior.longHair = true;
  warrior.chain = true;
  person("kriegerin", warrior);
  Looks innkeeper{skin, Rgb(110, 60, 36), Rgb(170, 50, 56), Rgb(120, 40, 44), Rgb(70, 40, 30)};
  innkeeper.hat = Scarf;
  innkeeper.hatCol = Rgb(220, 170, 60);
  // The dress is painted in the shirt colour and also suppresses the belt.
  innkeeper.dress = true;
  innkeeper.apron = true;
  person("wirtin", innkeeper);
  Looks fisher{skin2, Rgb(140, 130, 120), Rgb(220, 190, 60), Rgb(60, 80, 110), Rgb(50, 40, 30)};
  fisher.hat = Cap;
  fisher.hatCol = Rgb(50, 70, 130);
  fisher.beard = true;
  fisher.beardCol = Rgb(170, 160, 150);
  person("fischer", fisher);
  Looks mayor{skin, Rgb(230, 230, 226), Rgb(140, 36, 44), Rgb(50, 44, 60), Rgb(30, 24, 24)};
  mayor.beard = true;
  mayor.beardCol = Rgb(236, 236, 232);
  person("buergermeister", mayor);
  // These two already take direction and phase, so they are passed directly without any Looks.
  AddFigure(f, "schleim", Slime);
  AddFigure(f, "wolf", Wolf);
  Looks bandit{skin2, Rgb(50, 40, 30), Rgb(96, 110, 60), Rgb(80, 62, 46), Rgb(40, 30, 24)};
  bandit.hat = Hood;
  // Colours both the hood and, darkened to 0.7, the mask seen in its opening.
  bandit.hatCol = Rgb(80, 60, 44);
  bandit.mask = true;
  person("raeuber", bandit);
  return f;
}

}  // namespace sample
