// The "Gelände" list under the tileset sheet in tileset mode: the tileset's terrains, opened and
// closed with its button, with new, rename, colour and delete. While it is open the sheet shows
// the terrains on the tiles' corners, and a click on a corner gives it the terrain chosen here.
#pragma once
#include <QWidget>

struct Editor;
class QListWidget;
class QToolButton;
class QPushButton;

class TerrainList : public QWidget {
  Q_OBJECT
 public:
  TerrainList(Editor& e, QWidget* parent);

  // The controls; beside each, its object name.
  QToolButton* openButton;     // TerrainToggle: "Gelände", opens and closes the list
  QListWidget* list;           // TerrainList: the terrains, each with its colour
  QPushButton* newButton;      // TerrainNew: "Neu"
  QPushButton* renameButton;   // TerrainRename: "Umbenennen"
  QPushButton* colourButton;   // TerrainColour: "Farbe"
  QPushButton* deleteButton;   // TerrainDelete: "Löschen"

  void OnOpenToggled(bool open);
  void OnTerrainChosen(int row);
  void OnNewClicked();
  void OnRenameClicked();
  void OnColourClicked();
  void OnDeleteClicked();

  // Shows the terrains of the loaded tileset, the chosen one kept while it exists.
  void Refresh();

 private:
  bool TilesetLoaded() const;
  void ShowOpen(bool open);
  // Rename, colour and delete need a chosen terrain.
  void EnableButtons();
  // The chosen terrain's number, 0 for none.
  int Chosen() const;
  // A name typed for a terrain: the name, or empty after telling why it cannot be one (other:
  // the terrain being renamed, which may keep its own name).
  std::string AskName(const QString& title, const std::string& current, int other);
  void Push(struct TerrainSet set, const char* label);

  Editor& e_;
};
