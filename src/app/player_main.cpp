// zarvenia-player: plays one game in the play window, for the players of a finished game.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "gamedata/GamesHome.h"
#include "playscreen/PlayView.h"
#include "playscreen/PlayWindow.h"

namespace fs = std::filesystem;

namespace {

// The one game in folder; empty when there is none or more than one.
fs::path OnlyGame(const fs::path& folder) {
  std::error_code ec;
  fs::path game;
  int found = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (GameFolderProblem(entry.path()).empty()) {
      game = entry.path();
      ++found;
    }
  }
  return found == 1 ? game : fs::path();
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer on the terminal, with no display needed.
  const CommandLine command = ReadCommandLine(argc, argv);
  if (const int code = AnswerCommandLine(command, "zarvenia-player"); code >= 0) return code;

  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Zarvenia"));
  app.setDesktopFileName(QStringLiteral("org.zarvenia.Player"));
  // Without an argument: the one game beside the program, else the one installed sample game,
  // else the folder the player chooses.
  fs::path game = command.path;
  if (game.empty()) {
    const fs::path programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    game = OnlyGame(programDir / "games");
    if (game.empty()) game = OnlyGame(InstalledGames(programDir));
    if (game.empty()) {
      const QString chosen = QFileDialog::getExistingDirectory(nullptr, QString::fromUtf8("Spielordner wählen"));
      if (chosen.isEmpty()) return 2;
      game = QFile::encodeName(chosen).toStdString();
    }
  }
  if (const std::string problem = GameFolderProblem(game); !problem.empty()) {
    QMessageBox::critical(nullptr, QStringLiteral("Zarvenia"),
                          QStringLiteral("Das Spiel kann nicht gestartet werden:\n%1\n%2")
                              .arg(QFile::decodeName(game.c_str()), QString::fromUtf8(problem.c_str())));
    return 2;
  }
  PlayWindowOptions options;
  options.gameFolder = fs::absolute(game);
  // Its players begin at the start menu.
  options.startMenu = true;
  // A shipped game keeps its saves in its own folder; one the player may not write (an
  // installed one) keeps them in the player's data folder.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  options.overlay = PlayerSaveFolder(options.gameFolder, fs::path(QFile::encodeName(data).toStdString()));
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
