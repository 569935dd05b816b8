// The browser's picture of the game: the Scene drawn as the play window draws it, handed to the
// page as RGBA bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/MessageReveal.h"

struct Scene;
struct SceneCanvas;
class Surface;

class WebScreen {
 public:
  WebScreen();
  ~WebScreen();
  // The next frame as the play window shows it: a new message page appears letter by letter.
  void Draw(const Scene& s);
  // The frame as `zarvenia-tool play --shot` writes it: nothing drawn before, whole pages.
  void DrawShot(const Scene& s);
  // The message page shown has all its letters.
  bool PageComplete() const { return reveal_.Complete(); }
  void CompletePage() { reveal_.ShowWhole(); }

  const uint8_t* Rgba() const { return rgba_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Publish(const Surface& frame);
  std::unique_ptr<SceneCanvas> canvas_;
  std::vector<uint8_t> rgba_;
  int width_ = 640, height_ = 480;
  MessageReveal reveal_;
};
