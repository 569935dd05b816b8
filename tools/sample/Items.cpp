// The items' doodad set: icons for weapons, spells, armour and things.
#include <cmath>
#include <numbers>

#include "sample/Sample.h"

namespace sample {
using namespace art;

namespace {
// Draws the item icons from hand-placed shapes on 32 by 32 sprites and gathers them in one sheet
// with a lookup by key. BuildItemIcons calls the drawing functions one after another, hands each
// result to the sheet and files the returned number under the icon's key. Within a picture the
// order of calls matters: later shapes lie over earlier ones, and Outline comes last, once the
// silhouette is complete. The drawing functions share no state; Bar serves those that need a
// slanted shaft, blade or stem.
constexpr float kPi = std::numbers::pi_v<float>;

// A thick line with shading across its width.
void Bar(Sprite& s, float x0, float y0, float x1, float y1, float r, RGB c) {
  // The two end points must differ, because len is a divisor below.
  float vx = x1 - x0, vy = y1 - y0, len = std::hypot(vx, vy);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Projects the pixel centre onto the segment. Clamping t to 0..1 measures pixels beyond an
      // end from the end point itself, which gives the bar round caps of radius r.
      float t = std::clamp((px * vx + py * vy) / (len * len), 0.0f, 1.0f);
      float dx = px - t * vx, dy = py - t * vy;
      float d = std::hypot(dx, dy);
      if (d > r) continue;
      // The sign depends on the direction of travel: for a bar drawn left to right the lower side
      // is positive and so lighter. Swapping the end points swaps the lit side.
      float side = (dx * -vy + dy * vx) / len / r;  // -1..1 across the bar
      s.Put(x, y, Shade(c, Dither(1.0f + 0.3f * side, x, y, 0.1f)));
    }
}

Sprite Fist() {
  Sprite s(32, 32);
  const RGB skin = Rgb(240, 196, 160);
  // Sleeve, back of the hand, four curled fingers and the thumb across them.
  s.Rect(4, 18, 11, 28, Rgb(56, 98, 178));
  s.Rect(4, 18, 11, 19, Rgb(86, 128, 208));
  s.Ball(17, 20, 8, 7, skin, 0.7f, 1.15f);
  // Centres sit at y = 13, 17, 21 and 25 with radius 2.3, so neighbouring fingers overlap
  // slightly; the crease lines at 15, 19 and 23 then part them again.
  for (int k = 0; k < 4; ++k) s.Ball(24, 13.0f + k * 4, 4, 2.3f, Add(skin, -k * 6), 0.7f, 1.2f);
  for (int k = 0; k < 3; ++k) s.Line(21, 15 + k * 4, 27, 15 + k * 4, Shade(skin, 0.72f));
  s.Ball(18, 26, 6, 2.6f, Shade(skin, 0.95f), 0.75f, 1.15f);
  s.Outline(0.35f);
  return s;
}

Sprite Sword() {
  Sprite s(32, 32);
  Bar(s, 9, 23, 27, 5, 2.2f, Rgb(200, 206, 220));
  // Runs beside the blade's axis, not on it: x + y is 33 here and 32 on the axis, which puts the
  // glint on the side Bar already lightens.
  s.Line(11, 22, 26, 7, Rgb(250, 252, 255));
  Bar(s, 6, 18, 14, 26, 1.6f, Rgb(190, 150, 60));
  Bar(s, 4, 28, 9, 23, 1.6f, Rgb(110, 70, 40));
  s.Ball(4, 28, 2, 2, Rgb(230, 196, 80));
  s.Outline(0.35f);
  return s;
}

Sprite Axe() {
  Sprite s(32, 32);
  Bar(s, 6, 28, 22, 6, 1.5f, Rgb(130, 88, 52));
  s.Poly({{17, 4}, {28, 6}, {29, 16}, {22, 15}, {19, 11}}, Rgb(176, 182, 196));
  s.Line(28, 7, 29, 15, Rgb(240, 244, 250));
  s.Outline(0.35f);
  return s;
}

Sprite Staff() {
  Sprite s(32, 32);
  Bar(s, 8, 29, 22, 8, 1.4f, Rgb(140, 96, 56));
  s.Ball(23, 7, 4.5f, 4.5f, Rgb(90, 200, 230), 0.7f, 1.4f);
  s.Put(22, 5, Rgb(255, 255, 255));
  s.Outline(0.35f);
  return s;
}

std::vector<Sprite> Fireball() {
  std::vector<Sprite> fr;
  for (int f = 0; f < 3; ++f) {
    Sprite s(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float dx = x + 0.5f - 18, dy = y + 0.5f - 18;
        float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
        // Five lobes, turned by 2.1 radians per frame. Three frames make 6.3, nearly a full turn,
        // so the step from the last frame back to the first looks like the others. The rim stays
        // at 5.5 or more, which keeps the divisor of t positive.
        float rim = 8 + 2.5f * std::sin(a * 5 + f * 2.1f);
        // A tail to the upper left.
        float tail = (dx < 0 && dy < 0) ? std::max(0.0f, 1 - std::fabs(dx - dy) / 8) * 10 : 0;
        if (r > rim + tail) continue;
        // Dividing by rim and tail together stretches the colour bands into the tail. Pixel (9, 9)
        // in frame 0 has r of about 12.0 and a limit of about 19.8, so t is 0.61 and the pixel is
        // orange.
        float t = r / (rim + tail);
        s.Put(x, y, t < 0.45f ? Rgb(255, 240, 160) : (t < 0.75f ? Rgb(252, 160, 40) : Rgb(222, 60, 24)));
      }
    s.Outline(0.4f);
    fr.push_back(s);
  }
  return fr;
}

Sprite Ice() {
  Sprite s(32, 32);
  s.Poly({{16, 2}, {21, 16}, {16, 30}, {11, 16}}, Rgb(170, 220, 250));
  s.Poly({{16, 2}, {21, 16}, {16, 16}}, Rgb(230, 246, 255));
  s.Poly({{16, 16}, {21, 16}, {16, 30}}, Rgb(110, 170, 220));
  s.Poly({{4, 14}, {11, 16}, {5, 20}}, Rgb(150, 206, 244));
  s.Poly({{28, 12}, {21, 16}, {27, 19}}, Rgb(150, 206, 244));
  s.Outline(0.4f);
  return s;
}

Sprite Heal() {
  Sprite s(32, 32);
  s.Ball(16, 16, 13, 13, Rgb(120, 210, 120), 0.75f, 1.2f);
  s.Rect(13, 7, 19, 25, Rgb(250, 250, 246));
  s.Rect(7, 13, 25, 19, Rgb(250, 250, 246));
  // The red bars are inset by one pixel on every side, leaving a white rim round the cross.
  s.Rect(14, 8, 18, 24, Rgb(220, 60, 60));
  s.Rect(8, 14, 24, 18, Rgb(220, 60, 60));
  s.Outline(0.35f);
  return s;
}

Sprite Skin() {
  Sprite s(32, 32);
  s.Ball(16, 16, 10, 12, Rgb(236, 190, 150), 0.7f, 1.15f);
  s.Outline(0.35f);
  return s;
}

Sprite Tunic(RGB c, bool chain, bool robe) {
  Sprite s(32, 32);
  int bottom = robe ? 30 : 26;
  for (int y = 4; y <= bottom; ++y)
    for (int x = 2; x <= 29; ++x) {
      float ax = std::fabs(x + 0.5f - 16);
      // Sleeves start at the body's edge, 8 pixels from the middle, and their inner bound moves
      // slightly inwards further down, so no gap opens between sleeve and body.
      bool sleeve = y >= 5 && y <= 13 && ax <= 14 && ax >= 8 - (y - 5) * 0.1f;
      // A robe widens downwards: half its width is 8 at y = 4 and 13.2 at y = 30.
      bool body = ax <= 8 + (robe ? (y - 4) * 0.2f : 0);
      bool neck = y < 8 && ax < 3.5f;
      if ((!sleeve && !body) || neck) continue;
      // Light falls from the left: v goes from 1.15 at x = 2 down to 0.475 at x = 29.
      float v = 1.15f - 0.025f * (x - 2);
      if (chain && (x + y) % 2 == 0) v *= 1.2f;
      s.Put(x, y, Shade(c, Dither(v, x, y, 0.1f)));
    }
  // The belt spans x = 8 to 23, exactly the width of the straight body. The robe's trim instead
  // starts at y = 8, where the neck opening ends.
  if (!robe) s.Rect(8, 20, 23, 21, Rgb(90, 60, 36));
  else s.Rect(15, 8, 16, 30, Rgb(236, 200, 80));
  s.Outline(0.35f);
  return s;
}

Sprite Potion(RGB c) {
  Sprite s(32, 32);
  s.Ball(16, 20, 9, 9, c, 0.6f, 1.3f);
  s.Rect(13, 5, 18, 12, Rgb(200, 220, 230));
  s.Rect(12, 3, 19, 5, Rgb(150, 100, 60));
  s.Rect(12, 16, 13, 18, Rgb(255, 255, 255));
  s.Outline(0.35f);
  return s;
}

Sprite Key() {
  Sprite s(32, 32);
  const RGB gold = Rgb(226, 186, 70);
  for (int y = 3; y <= 17; ++y)
    for (int x = 3; x <= 17; ++x) {
      float d = std::hypot(x + 0.5f - 10, y + 0.5f - 10);
      if (d <= 7 && d >= 3.5f) s.Put(x, y, Shade(gold, 1.15f - 0.03f * (x + y - 6)));
    }
  // The shaft starts about 5.7 pixels from the ring's centre, inside the band of 3.5 to 7. It
  // therefore joins the ring without a gap, and its round cap stays out of the hole.
  Bar(s, 14, 14, 27, 27, 1.8f, gold);
  s.Rect(21, 24, 23, 27, gold);
  s.Rect(25, 20, 27, 23, gold);
  s.Outline(0.35f);
  return s;
}

Sprite Bread() {
  Sprite s(32, 32);
  s.Ball(16, 18, 13, 8, Rgb(206, 146, 74), 0.6f, 1.2f);
  for (int k = 0; k < 3; ++k) s.Line(9 + k * 6, 14, 12 + k * 6, 20, Rgb(240, 206, 140));
  s.Outline(0.35f);
  return s;
}

Sprite Coins() {
  Sprite s(32, 32);
  const int cx[4] = {11, 20, 15, 16}, cy[4] = {22, 23, 17, 11};
  // Coins are laid from the bottom of the pile upwards, each with its mark, so a later coin may
  // cover part of an earlier one.
  for (int k = 0; k < 4; ++k) {
    s.Ball(float(cx[k]), float(cy[k]), 7, 4.5f, Rgb(236, 196, 70), 0.7f, 1.3f);
    s.Rect(cx[k] - 1, cy[k] - 1, cx[k] + 1, cy[k], Rgb(196, 150, 40));
  }
  s.Outline(0.35f);
  return s;
}

Sprite Fish() {
  Sprite s(32, 32);
  s.Ball(15, 16, 10, 6, Rgb(150, 170, 190), 0.6f, 1.3f);
  s.Poly({{23, 16}, {30, 10}, {30, 22}}, Rgb(120, 140, 166));
  s.Rect(9, 14, 10, 15, Rgb(20, 20, 30));
  s.Line(12, 19, 20, 19, Rgb(220, 230, 240));
  s.Outline(0.35f);
  return s;
}

Sprite Letter() {
  Sprite s(32, 32);
  s.Rect(4, 8, 27, 24, Rgb(240, 232, 210));
  s.Line(4, 8, 16, 17, Rgb(190, 180, 160));
  s.Line(27, 8, 16, 17, Rgb(190, 180, 160));
  s.Ball(16, 18, 3, 3, Rgb(200, 40, 40));
  s.Outline(0.4f);
  return s;
}

Sprite Herbs() {
  Sprite s(32, 32);
  for (int k = 0; k < 5; ++k) {
    // Fans five stems from 27 to 153 degrees. The tips lie on an ellipse, from about (5, 17) on
    // the left over (16, 6) in the middle to the right.
    float a = kPi * (0.15f + 0.7f * k / 4.0f);
    float ex = 16 - 12 * std::cos(a), ey = 26 - 20 * std::sin(a);
    Bar(s, 16, 27, ex, ey, 0.8f, Rgb(60, 120, 50));
    s.Ball(ex, ey, 3.2f, 2.2f, Rgb(100, 180, 70), 0.7f, 1.2f);
  }
  // Drawn after the stems so that the band covers the point where they meet.
  s.Rect(13, 25, 19, 27, Rgb(200, 170, 100));
  s.Outline(0.35f);
  return s;
}

Sprite Claws() {
  Sprite s(32, 32);
  for (int k = 0; k < 3; ++k) Bar(s, 8.0f + k * 7, 4, 4.0f + k * 7 + 6, 28, 1.3f, Rgb(236, 230, 214));
  s.Outline(0.35f);
  return s;
}

Sprite SlimeBlob() {
  Sprite s(32, 32);
  s.Ball(16, 20, 11, 9, Rgb(96, 196, 92), 0.6f, 1.3f);
  for (int k = 0; k < 3; ++k) s.Ball(8.0f + k * 8, 27, 2.5f, 2, Rgb(80, 170, 80));
  s.Rect(11, 14, 12, 15, Rgb(230, 255, 230));
  s.Outline(0.35f);
  return s;
}

Sprite Fur() {
  Sprite s(32, 32);
  s.Ball(16, 17, 13, 11, Rgb(130, 126, 134), 0.7f, 1.2f);
  for (int k = 0; k < 20; ++k) {
    int x = 5 + int(Rand01(k, 0, 401) * 22), y = 8 + int(Rand01(k, 1, 401) * 17);
    // Both ends must lie on the pelt, otherwise the hair is skipped; fewer than 20 may therefore
    // appear.
    if (s.Opaque(x, y) && s.Opaque(x + 1, y + 2)) s.Line(x, y, x + 1, y + 2, Rgb(90, 88, 96));
  }
  s.Outline(0.35f);
  return s;
}
}  // namespace

ItemIcons BuildItemIcons() {
  ItemIcons ic;
  // Numbers come from ic.sheet and mean nothing without it. A key used twice would keep only the
  // later number, while both pictures would stay in the sheet.
  auto add = [&](const std::string& key, const Sprite& s) { ic.of[key] = ic.sheet.Add(s); };
  add("faust", Fist());
  add("haut", Skin());
  add("schwert", Sword());
  add("axt", Axe());
  add("stab", Staff());
  // The key leads to the first frame only; the others are reached through the chain.
  ic.of["feuerball"] = ic.sheet.AddChain(Fireball());
  add("eis", Ice());
  add("heilung", Heal());
  add("leder", Tunic(Rgb(150, 100, 60), false, false));
  add("kette", Tunic(Rgb(160, 164, 176), true, false));
  add("robe", Tunic(Rgb(120, 70, 170), false, true));
  add("heiltrank", Potion(Rgb(220, 50, 60)));
  add("manatrank", Potion(Rgb(60, 90, 220)));
  add("schluessel", Key());
  add("brot", Bread());
  add("gold", Coins());
  add("fisch", Fish());
  add("brief", Letter());
  add("kraeuter", Herbs());
  add("klauen", Claws());
  add("fell", Fur());
  add("schleim", SlimeBlob());
  return ic;
}

}  // namespace sample
