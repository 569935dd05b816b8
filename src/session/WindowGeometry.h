// Window sizes: twips to pixels, designed outer sizes, centring on the screen.
#pragma once
#include <QSize>

class QWidget;

// 15 twips per pixel.
constexpr int TwipsToPixels(int twips) { return twips / 15; }
// The client size of a window whose designed outer size (frame and title bar included) is
// given in twips. The menu bar, when the window has one, is part of the client size.
QSize DesignedClientSize(int widthTwips, int heightTwips);
// Moves a top-level window to the centre of the screen it is on.
void CenterOnScreen(QWidget* w);
