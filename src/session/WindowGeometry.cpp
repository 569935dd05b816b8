// Window sizes and placement.
#include "session/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {
// The frame of a sizeable window as the designed sizes count it: a 4 pixel border on each
// side and a title bar of 19 pixels.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;
}  // namespace

QSize DesignedClientSize(int widthTwips, int heightTwips) {
  // For example, 9000 by 6000 twips are 600 by 400 pixels outside, which leaves 592 by 373 for the
  // client area.
  return {TwipsToPixels(widthTwips) - kFrameWidth, TwipsToPixels(heightTwips) - kFrameHeight};
}

void SizeToScreenShare(QWidget* w, double share) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize avail = screen->availableGeometry().size();
  const QSize wanted(static_cast<int>(avail.width() * share), static_cast<int>(avail.height() * share));
  // Width and height are bounded separately: 1000 by 500 wanted with a minimum of 800 by 600 gives
  // 1000 by 600.
  w->resize(wanted.expandedTo(w->minimumSize()));
}

void CenterOnScreen(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect avail = screen->availableGeometry();
  QSize outer = w->frameGeometry().size();
  // A frame size smaller than the widget itself cannot be right, so the widget's own size is
  // centred then.
  if (outer.width() < w->width() || outer.height() < w->height()) outer = w->size();
  w->move(avail.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

namespace {
constexpr const char* kRestored = "zvPlaceRestored";
}  // namespace

void RestoreWindowPlace(QWidget* w, QSettings& store, const QString& key) {
  const QByteArray saved = store.value(key + QStringLiteral("/geometry")).toByteArray();
  // With nothing stored, or data Qt refuses, the window stays unmarked and HasRememberedPlace
  // answers false.
  if (saved.isEmpty() || !w->restoreGeometry(saved)) return;
  w->setProperty(kRestored, true);
}

void RememberWindowPlace(const QWidget* w, QSettings& store, const QString& key) {
  store.setValue(key + QStringLiteral("/geometry"), w->saveGeometry());
  // Writes the store out at once instead of leaving it to a later event loop pass, which may not
  // come when the program is closing.
  store.sync();
}

// A property that was never set reads as an invalid variant, which toBool turns into false.
bool HasRememberedPlace(const QWidget* w) { return w->property(kRestored).toBool(); }
