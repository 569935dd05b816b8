// Export to and import from Tiled's TMX maps in the editor.
#include "workspace/TmxMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "session/EditorState.h"
#include "gamedata/GameFolder.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/FileMenu.h"
#include "session/QtFileDialogs.h"
#include "session/QtText.h"
#include "tmx/TmxExport.h"
#include "tmx/TmxImport.h"

namespace {

const QString kFilter = QStringLiteral("Tiled-Karten (*.tmx)");
// Import also accepts Tiled's JSON forms, while export writes .tmx only.
const QString kImportFilter = QStringLiteral("Tiled-Karten (*.tmx *.tmj *.json)");

QString FileName(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// A name of the game's text as the user reads it in a message.
QString Names(const std::vector<std::string>& names) {
  // Each name brings its own line break in front, so the result can follow a heading directly; an
  // empty list gives an empty text.
  QString out;
  for (const std::string& n : names) out += "\n" + ToQString(n);
  return out;
}

// What the import left out (warnings are UTF-8), after the files it wrote.
QString NotTaken(const std::vector<std::string>& warnings) {
  // The heading appears only when there are warnings, so a message without them ends after the
  // file names.
  QString out;
  if (!warnings.empty()) out = QString::fromUtf8("\n\nNicht übernommen:");
  for (const std::string& w : warnings) out += "\n" + QString::fromStdString(w);
  return out;
}

}  // namespace

// The window owns this object. files_ is set from own_, which works because the header declares
// own_ first; keep that order.
TmxMenu::TmxMenu(Editor& e, QWidget* window, FileMenu& fileMenu)
    : QObject(window), e_(e), own_(std::make_unique<QtFileDialogs>(window)), files_(own_.get()) {
  exportTmxEntry = new QAction(QString::fromUtf8("Als TMX exportieren…"), fileMenu.menu);
  exportTmxEntry->setObjectName("ExportTmxMnu");
  importTmxEntry = new QAction(QString::fromUtf8("TMX importieren…"), fileMenu.menu);
  importTmxEntry->setObjectName("ImportTmxMnu");
  fileMenu.menu->addSeparator();
  fileMenu.menu->addAction(exportTmxEntry);
  fileMenu.menu->addAction(importTmxEntry);
  connect(exportTmxEntry, &QAction::triggered, this, [this] { OnExportChosen(); });
  connect(importTmxEntry, &QAction::triggered, this, [this] { OnImportChosen(); });
  // The mode can change between two openings of the menu, so the state is worked out anew each
  // time it is about to show.
  connect(fileMenu.menu, &QMenu::aboutToShow, this, [this] { UpdateEntries(); });
  // Sets the state once at the start, before the menu has ever been opened.
  UpdateEntries();
}

TmxMenu::~TmxMenu() = default;

void TmxMenu::UpdateEntries() {
  const int mode = e_.EditMode;
  exportTmxEntry->setEnabled(mode == kMapMode || mode == kEventMode);
}

void TmxMenu::OnExportChosen() {
  Game& g = e_.game;
  // The same condition as in UpdateEntries, repeated because this method is public and can be
  // called without going through the menu entry.
  if (e_.EditMode != kMapMode && e_.EditMode != kEventMode) return;
  if (g.MapName.empty() || g.MapWidth <= 0 || g.MapHeight <= 0) {
    e_.dialogs.Message(QString::fromUtf8("Es ist keine Map geladen!"), "Fehler", Dialogs::Icon::Exclamation);
    return;
  }
  // Asset names separate folders with backslashes, which are turned so that QFileInfo can split
  // off the folder. "karten\eichenau.map" gives "eichenau", and the suggestion is eichenau.tmx in
  // the game's root. Only the last suffix is dropped: "a.b.map" becomes "a.b.tmx".
  const std::filesystem::path suggested =
      g.GameRoot / (QFileInfo(ToQString(g.MapName).replace('\\', '/')).completeBaseName().toStdString() + ".tmx");
  const auto chosen = files_->SaveFile(QString::fromUtf8("Als TMX exportieren"), FileName(suggested), kFilter);
  if (!chosen || chosen->isEmpty()) return;
  QString path = *chosen;
  // "wald" becomes "wald.tmx", while "wald.TMX" stays as typed.
  if (!path.endsWith(".tmx", Qt::CaseInsensitive)) path += ".tmx";
  // Events go along only in event mode with an event map loaded. In map mode the map is exported
  // alone, even if an event map's name is still set.
  const bool withEvents = e_.EditMode == kEventMode && !g.EventMapName.empty();
  std::vector<std::filesystem::path> written;
  std::string error;
  if (!ExportLoadedTmx(g, e_.tilesetPicture, e_.doodadPicture, withEvents, path.toStdString(), LayerEncoding::Csv, written,
                       error)) {
    e_.dialogs.Message("Export fehlgeschlagen: " + QString::fromStdString(error), "Fehler",
                       Dialogs::Icon::Exclamation);
    return;
  }
  e_.dialogs.Message(QString::fromUtf8("Die Map wurde als TMX exportiert:\n") + path, "TMX",
                     Dialogs::Icon::Information);
}

// Tries the import up to three times. Each failure that the user can settle leads to a question,
// and a yes sets one more option before the next try. The options add up, so a merge agreed to
// earlier still holds when files are replaced. A no ends the import without another message.
void TmxMenu::OnImportChosen() {
  Game& g = e_.game;
  const auto chosen = files_->OpenFile(QString::fromUtf8("TMX importieren"), FileName(g.GameRoot), kImportFilter);
  if (!chosen || chosen->isEmpty()) return;
  // The suggested name comes from the chosen file: "wald.tmx" offers "wald.map".
  const auto name = e_.dialogs.Input(QString::fromUtf8("Wie soll die importierte Karte heißen?"),
                                     QString::fromUtf8("TMX importieren"),
                                     QFileInfo(*chosen).completeBaseName() + ".map");
  if (!name || name->trimmed().isEmpty()) return;
  TmxImportOptions options;
  TmxImportReport report;
  std::string error;
  // The name is trimmed and converted to the bytes of the game's text; the path of the source file
  // is passed on as UTF-8.
  const std::string in = chosen->toStdString(), asset = ToBytes(name->trimmed());
  bool ok = ImportTmx(g.GameRoot, in, asset, options, report, error);
  // A map with more than a map of the game holds: merging its layers is offered.
  if (!ok && report.flattenWouldHelp) {
    // The import's own error explains what does not fit, so it stands in front of the question.
    if (!e_.dialogs.AskYesNo(QString::fromStdString(error) + QString::fromUtf8("\n\nEbenen zusammenführen?"),
                             QString::fromUtf8("Ebenen zusammenführen"), Dialogs::Icon::Question))
      return;
    options.flatten = true;
    ok = ImportTmx(g.GameRoot, in, asset, options, report, error);
  }
  // Asked after the merge question, because the merged try may be the one that comes upon existing
  // files. The test reads the report of the latest try.
  if (!ok && !report.existing.empty()) {
    if (!e_.dialogs.AskYesNo(QString::fromUtf8("Diese Dateien gibt es schon im Spiel:") + Names(report.existing) +
                                 QString::fromUtf8("\nSollen sie ersetzt werden?"),
                             QString::fromUtf8("TMX importieren"), Dialogs::Icon::Question))
      return;
    options.replace = true;
    ok = ImportTmx(g.GameRoot, in, asset, options, report, error);
  }
  // Catches failures that no question covers as well as a repeated try that failed again; error
  // then holds the text for the user.
  if (!ok) {
    e_.dialogs.Message("Import fehlgeschlagen: " + QString::fromStdString(error), "Fehler",
                       Dialogs::Icon::Exclamation);
    return;
  }
  const std::vector<std::string>& written = report.written;
  // The new files join the panels' choice lists.
  ClearFileLists(g);
  // Filling adds to what the lists hold, so without the clearing above the files already listed
  // would appear twice.
  FillFileLists(g, ".");
  e_.refreshPanels(false);
  // A successful import may have written no file; the message then says that nothing was changed
  // instead of ending after its heading.
  e_.dialogs.Message(QString::fromUtf8("Aus der TMX-Datei gespeichert:") +
                         (written.empty() ? QString::fromUtf8("\n(nichts geändert)") : Names(written)) +
                         NotTaken(report.warnings),
                     "TMX", Dialogs::Icon::Information);
}
