// Making a new game from the editor.
#include "workspace/NewGameMenu.h"

#include <QFile>
#include <QWidget>

#include "gamedata/GameFolder.h"
#include "gamedata/NewGame.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtFileDialogs.h"
#include "workspace/OpenGameFolder.h"

namespace fs = std::filesystem;

namespace {

// Takes why as UTF-8 and only shows it; the caller has to stop, which it does by returning this
// call.
void Refuse(Editor& e, const std::string& why) {
  e.dialogs.Message(QString::fromUtf8("Das neue Spiel kann nicht angelegt werden:\n") + QString::fromUtf8(why.c_str()),
                    QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
}

}  // namespace

// Collects the name, the place and the sample folder before MakeNewGame is called, so cancelling
// either question ends without a message and with nothing made.
void OnNewGameChosen(Editor& e, QWidget* window, EditorWindow from) {
  const auto name = e.dialogs.Input(QString::fromUtf8("Wie soll das neue Spiel heißen?"),
                                    QStringLiteral("Neues Spiel"), QString());
  if (!name) return;
  const std::string utf8 = name->toStdString();
  if (const std::string problem = NewGameNameProblem(utf8); !problem.empty()) return Refuse(e, problem);
  const Game& g = e.game;
  // The folder dialog starts in the games folder, else beside the open game, else at an empty path
  // when no game is open.
  const fs::path start = GamesFolder(g).value_or(g.GameRoot.empty() ? fs::path() : g.GameRoot.parent_path());
  QtFileDialogs platform(window);
  // A dialog object set in the session takes precedence over the platform's own.
  FileDialogs& files = e.fileDialogs ? *e.fileDialogs : platform;
  const auto chosen = files.OpenFolder(QString::fromUtf8("Ordner für das neue Spiel wählen"),
                                       QFile::decodeName(start.c_str()));
  if (!chosen || chosen->isEmpty()) return;
  // encodeName turns the chosen text back into file name bytes, the reverse of decodeName above.
  const fs::path place(QFile::encodeName(*chosen).toStdString());
  const auto sample = SampleGameFolder(g.ProgramDir);
  if (!sample) return Refuse(e, "Das Beispielspiel, dessen Bilder ein neues Spiel bekommt, ist nicht installiert.");
  std::string error;
  const auto folder = MakeNewGame(*sample, place, utf8, error);
  if (!folder) return Refuse(e, error);
  OpenGameFolder(e, *folder, from);
}
