// Window sizes: twips to pixels, designed outer sizes, centring on the screen.
#pragma once
#include <QSize>

class QSettings;
class QString;
class QWidget;

// 15 twips per pixel.
constexpr int TwipsToPixels(int twips) { return twips / 15; }
// The client size of a window whose designed outer size (frame and title bar included) is
// given in twips. The menu bar, when the window has one, is part of the client size.
QSize DesignedClientSize(int widthTwips, int heightTwips);
// Sizes a top-level window to share of the screen it is on (its minimum size at least).
void SizeToScreenShare(QWidget* w, double share);
// Moves a top-level window to the centre of the screen it is on.
void CenterOnScreen(QWidget* w);

// A window's size and place between runs, kept in the store under key: the first start keeps
// the designed size, a window the user enlarged opens enlarged the next time. Restoring marks
// the window, so that it is not centred over its remembered place (HasRememberedPlace).
void RestoreWindowPlace(QWidget* w, QSettings& store, const QString& key);
void RememberWindowPlace(const QWidget* w, QSettings& store, const QString& key);
bool HasRememberedPlace(const QWidget* w);
