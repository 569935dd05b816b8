// zarvenia-player: plays one game in the play window, for the players of a finished game.
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <filesystem>
#include <string>

#include "playscreen/PlayView.h"
#include "playscreen/PlayWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Zarvenia"));
  const QStringList args = app.arguments();
  // Without an argument: the game beside the program, when there is exactly one.
  std::filesystem::path game;
  if (args.size() >= 2) {
    game = QFile::encodeName(args[1]).toStdString();
  } else {
    const std::filesystem::path games =
        std::filesystem::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()) / "games";
    std::error_code ec;
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(games, ec)) {
      if (std::filesystem::exists(entry.path() / "autoexec.skr", ec)) {
        game = entry.path();
        ++found;
      }
    }
    if (found != 1) game.clear();
  }
  if (game.empty()) {
    QMessageBox::critical(nullptr, QStringLiteral("Zarvenia"),
                          QStringLiteral("Aufruf: zarvenia-player SPIELORDNER"));
    return 2;
  }
  PlayWindowOptions options;
  options.gameFolder = std::filesystem::absolute(game);
  // Its players begin at the start menu. A shipped game keeps its saves in its own folder.
  options.startMenu = true;
  PlayWindow window(options);
  std::string error;
  if (!window.Start(error)) {
    QMessageBox::critical(nullptr, QStringLiteral("Zarvenia"),
                          QStringLiteral("Das Spiel kann nicht gestartet werden:\n%1")
                              .arg(QString::fromStdString(error)));
    return 2;
  }
  window.Closed = [] { QCoreApplication::quit(); };
  // Twice the view's size where the screen has room for it: pixel art stays sharp.
  const int menu = window.menuBar()->sizeHint().height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(1280, 1024);
  const bool twice = room.width() >= 1280 && room.height() >= 960 + menu + 40;
  window.resize(twice ? QSize(1280, 960 + menu) : QSize(640, 480 + menu));
  window.show();
  window.View()->setFocus();
  return app.exec();
}
