// The splash window.
#include "workspace/Splash.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "gamedata/GameFolder.h"
#include "qtsurface/SurfaceImage.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/PictureBox.h"
#include "session/QtText.h"
#include "session/WindowGeometry.h"
#include "workspace/Version.h"

// Only builds the window and its picture. Showing it, filling in the version and starting the
// clock are left to Start.
Splash::Splash(Editor& e) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), e_(e) {
  setObjectName("splash");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  // Of the height of 3330 twips the picture takes the upper 3000; the label gets the remaining
  // strip.
  setFixedSize(TwipsToPixels(4800), TwipsToPixels(3330));

  picture = new PictureBox(this);
  picture->setObjectName("Image1");
  picture->setGeometry(0, 0, TwipsToPixels(4800), TwipsToPixels(3000));
  picture->surface.background = 0x000000;
  picture->setCursor(Qt::PointingHandCursor);
  DrawPicture();
  connect(picture, &PictureBox::clicked, this, &Splash::OnPictureClicked);

  versionLabel = new QLabel(this);
  versionLabel->setObjectName("Label1");
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(8.25);
  versionLabel->setFont(f);
  QPalette lp = versionLabel->palette();
  lp.setColor(QPalette::WindowText, Qt::white);
  lp.setColor(QPalette::Window, Qt::black);
  versionLabel->setPalette(lp);
  versionLabel->setAutoFillBackground(true);
  // Starts 4 pixels from the left and is 8 narrower than the window, which leaves the same margin
  // on both sides.
  versionLabel->setGeometry(4, TwipsToPixels(3000), width() - 8, height() - TwipsToPixels(3000));
  versionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // Set up but not started: Start does that once the games are found.
  handOverClock = new QTimer(this);
  handOverClock->setObjectName("Timer1");
  handOverClock->setInterval(3000);
  connect(handOverClock, &QTimer::timeout, this, &Splash::OnHandOverTick);
}

// The picture is drawn here rather than shipped: a night sky over a row of tiles and the name.
void Splash::DrawPicture() {
  // The surface needs its final size before SurfaceImage is taken from it. Nothing copies img back
  // afterwards, so the painting relies on img sharing the surface's pixels.
  picture->surface.Resize(picture->width(), picture->height());
  QImage img = SurfaceImage(picture->surface);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, img.height());
  sky.setColorAt(0, QColor(8, 10, 40));
  sky.setColorAt(0.7, QColor(60, 30, 90));
  sky.setColorAt(1, QColor(150, 70, 60));
  p.fillRect(img.rect(), sky);
  // Stars at fixed places, so that every start looks the same.
  p.setPen(Qt::NoPen);
  // A small linear congruential generator; the unsigned type makes its overflow wrap in a defined
  // way. The lowest bits of such a sequence repeat quickly, so the positions are taken from the
  // bits above the eighth.
  uint32_t seed = 12345;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1103515245u + 12345u;
    int x = static_cast<int>((seed >> 8) % static_cast<uint32_t>(img.width()));
    seed = seed * 1103515245u + 12345u;
    // Half the height as the limit keeps the stars in the upper part of the sky.
    int y = static_cast<int>((seed >> 8) % static_cast<uint32_t>(img.height() / 2));
    // The opacity runs from 120 to 239, so some stars look fainter than others.
    p.setBrush(QColor(255, 255, 220, 120 + static_cast<int>(seed % 120)));
    p.drawEllipse(QPointF(x, y), 0.9, 0.9);
  }
  // A strip of grass and stone tiles along the bottom.
  const int tile = 16;
  // The last column may reach past the right edge, where the painter clips it.
  for (int x = 0; x < img.width(); x += tile) {
    for (int row = 0; row < 3; ++row) {
      // The rows start 48, 32 and 16 pixels above the bottom edge.
      int y = img.height() - (3 - row) * tile;
      // Row 0 has one colour throughout. Below it the colours alternate like a chessboard: at x =
      // 0, row 1 gives an odd sum and the first stone colour, row 2 an even sum and the second.
      QColor c = row == 0 ? QColor(40, 120, 50) : ((x / tile + row) % 2 ? QColor(90, 80, 70)
                                                                         : QColor(110, 100, 85));
      p.fillRect(x, y, tile, tile, c);
      p.setPen(c.darker(130));
      p.drawRect(x, y, tile - 1, tile - 1);
    }
  }
  QFont title(QStringLiteral("Serif"));
  title.setPixelSize(38);
  title.setBold(true);
  p.setFont(title);
  QRect titleRect(0, 40, img.width(), 60);
  p.setPen(QColor(0, 0, 0, 160));
  // The shadow comes first, 2 pixels right and down, so that the golden name lies on top of it.
  p.drawText(titleRect.translated(2, 2), Qt::AlignCenter, QStringLiteral("Zarvenia"));
  p.setPen(QColor(240, 210, 120));
  p.drawText(titleRect, Qt::AlignCenter, QStringLiteral("Zarvenia"));
  QFont sub(QStringLiteral("Sans"));
  sub.setPixelSize(16);
  p.setFont(sub);
  p.setPen(QColor(220, 220, 240));
  p.drawText(QRect(0, 96, img.width(), 24), Qt::AlignCenter, QStringLiteral("Editor"));
  // The painter has to finish with the image before the surface is refreshed from it.
  p.end();
  picture->surface.Refresh();
}

// Returns true with the clock running, or false after the error box with the clock never started,
// so no hand-over follows a failed search.
bool Splash::Start() {
  Game& g = e_.game;
  const QString version = VersionText();
  versionLabel->setText(QStringLiteral("Version ") + version);
  CenterOnScreen(this);
  show();
  // Lets the window paint itself now; the search for games below runs before control returns to
  // the event loop.
  QApplication::processEvents();
  e_.Zoom = 1;
  g.CoordScale = 1;
  if (!FindGames(g)) {
    e_.dialogs.Message(
        QStringLiteral("Unterverzeichniss '\\games' nicht gefunden. Stellen sie sicher daß sie "
                       "den Editor im Zarvenia Verzeichniss ausführen!"),
        QStringLiteral("Zarvenia Editor Version ") + version, Dialogs::Icon::Critical);
    return false;
  }
  // Sent before the clock starts, so the listeners know the games before any timed hand-over to
  // the chooser.
  emit e_.events.gamesFound();
  handOverClock->start();
  return true;
}

// Reached from the clock and from a click. The timer repeats by nature, so stopping it first keeps
// a click after one second from being followed by a second hand-over at three.
void Splash::OnHandOverTick() {
  handOverClock->stop();
  emit e_.events.chooserShown();
  hide();
}

// A click takes the same way as the clock, including the stop.
void Splash::OnPictureClicked() { OnHandOverTick(); }
