// The editor's web export.
#include "session/WebExportMenu.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <system_error>

#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtFileDialogs.h"
#include "session/SavePrompt.h"
#include "webexport/WebExport.h"

namespace fs = std::filesystem;

// Returns without a message of its own when no game is open, a requested save failed or no folder
// was chosen. Answering No to the save question still exports, with the files as they last stood
// on disk.
void ExportWebGame(Editor& e, QWidget* window) {
  Game& g = e.game;
  if (g.GameRoot.empty()) return;
  // What is exported is what is on disk.
  if (!AskSaveChanges(e, false)) return;
  // Declared outside the if block because files points into it until the folder is chosen.
  std::unique_ptr<QtFileDialogs> own;
  FileDialogs* files = e.fileDialogs;
  if (!files) {
    own = std::make_unique<QtFileDialogs>(window);
    files = own.get();
  }
  const QString caption = QStringLiteral("Als Webspiel exportieren");
  // The chooser is given the folder that contains the game, not the game folder itself.
  const std::optional<QString> folder =
      files->OpenFolder(caption, QFile::decodeName(g.GameRoot.parent_path().c_str()));
  if (!folder) return;
  std::error_code ec;
  fs::path program = g.ProgramDir;
  // Without a ProgramDir, the Linux link to the running executable gives its folder. If the link
  // cannot be read, ec takes the error instead of an exception and program stays empty.
  if (program.empty()) program = fs::read_symlink("/proc/self/exe", ec).parent_path();
  WebExportOptions o = DefaultWebExportOptions(program);
  o.Game = g.GameRoot;
  o.Out = fs::path(QFile::encodeName(*folder).toStdString());
  // An empty text means success; any other is the reason shown to the user.
  const std::string why = ExportWeb(o);
  if (!why.empty()) {
    e.dialogs.Message(QString::fromStdString(why), caption, Dialogs::Icon::Exclamation);
    return;
  }
  e.dialogs.Message(QStringLiteral("Das Webspiel steht in „%1“. Dort sagt LIESMICH.txt, wie man es "
                                   "hochlädt und auf dem eigenen Rechner ausprobiert.")
                        .arg(QDir::toNativeSeparators(*folder)),
                    caption, Dialogs::Icon::Information);
}
