// The TMX entries of Mainedit's "Datei" menu: "Als TMX exportieren…" (map and event mode) and
// "TMX importieren…", with a file chooser and the exchange's messages.
#pragma once
#include <QObject>
#include <memory>

#include "session/FileDialogs.h"

struct Editor;
struct FileMenu;
class QAction;
class QWidget;

class TmxMenu : public QObject {
  Q_OBJECT
 public:
  // Adds the entries at the end of the window's "Datei" menu, behind a separator.
  TmxMenu(Editor& e, QWidget* window, FileMenu& fileMenu);
  ~TmxMenu() override;

  QAction* exportTmxEntry = nullptr;  // ExportTmxMnu: "Als TMX exportieren…"
  QAction* importTmxEntry = nullptr;  // ImportTmxMnu: "TMX importieren…"

  // The file choosers used from now on (tests answer through a fake); the default is Qt's.
  void SetFileDialogs(FileDialogs& files) { files_ = &files; }

  // Writes the map as it stands (in event mode with its event map) to a chosen TMX file.
  void OnExportChosen();
  // Makes a map with its assets from a chosen TMX file under a name the user gives.
  void OnImportChosen();
  // The export needs the map editor's picture: only map and event mode offer it.
  void UpdateEntries();

 private:
  Editor& e_;
  std::unique_ptr<FileDialogs> own_;
  FileDialogs* files_;
};
