// Drawing the Scene for the page: DrawScene into a Surface, its 0xFFRRGGBB pixels turned into
// the canvas's RGBA bytes.
#include "web/WebScreen.h"

#include "play/Scene.h"
#include "render/DrawScene.h"

WebScreen::WebScreen() : canvas_(std::make_unique<SceneCanvas>()), rgba_(640 * 480 * 4, 0) {}
WebScreen::~WebScreen() = default;

void WebScreen::Draw(const Scene& s) {
  SceneOverlay overlay;
  // A new message page appears letter by letter, as the play window shows it.
  overlay.messageLetters = reveal_.Letters(s, false);
  Publish(DrawScene(s, *canvas_, overlay));
}

void WebScreen::DrawShot(const Scene& s) {
  // Nothing drawn before, as --shot draws it: a fresh canvas, the page whole.
  SceneCanvas fresh;
  Publish(DrawScene(s, fresh));
  // What the page shows next goes on from here, the page whole.
  reveal_.Letters(s, true);
  reveal_.ShowWhole();
}

void WebScreen::Publish(const Surface& frame) {
  width_ = frame.Width();
  height_ = frame.Height();
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  uint8_t* out = rgba_.data();
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = frame.Row(y);
    for (int x = 0; x < width_; ++x, out += 4) {
      const uint32_t c = row[x];
      out[0] = static_cast<uint8_t>(c >> 16);
      out[1] = static_cast<uint8_t>(c >> 8);
      out[2] = static_cast<uint8_t>(c);
      out[3] = 0xFF;
    }
  }
}
