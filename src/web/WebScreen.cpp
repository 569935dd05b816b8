// Drawing the Scene for the page.
#include "web/WebScreen.h"

#include "play/Scene.h"

struct WebScreen::Canvas {};

WebScreen::WebScreen() : canvas_(std::make_unique<Canvas>()), rgba_(640 * 480 * 4, 0) {}
WebScreen::~WebScreen() = default;

void WebScreen::Draw(const Scene& s) {
  pageNumber_ = s.Dialog.Page;
  pageStep_ = s.Step;
}
void WebScreen::DrawShot(const Scene&) {}
