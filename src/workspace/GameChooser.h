// The game chooser "Form1": lists the games found at start-up and opens the chosen one.
#pragma once
#include <QDialog>

struct Editor;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class GameChooser : public QDialog {
  Q_OBJECT
 public:
  // Enters itself in the session.
  explicit GameChooser(Editor& e);
  ~GameChooser() override;
  QGroupBox* gamesFrame = nullptr;      // Frame1
  QListWidget* gameList = nullptr;      // List1
  QPushButton* openButton = nullptr;    // Command1: "Öffnen", the default button
  QPushButton* cancelButton = nullptr;  // Command2: "Abbrechen", the cancel button
  // Which folder the list shows (beside the program, or the user's own games folder); its tool
  // tip holds the whole path.
  QLabel* folderLabel = nullptr;  // GamesFolderLabel

  // "Öffnen" and the double click on a game: opens the selected game, or beeps.
  void OnOpenClicked();
  // "Abbrechen", Escape and closing the window end the program at once.
  void OnCancelClicked();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* ev) override;

 private:
  void ShowFolder();
  Editor& e_;
};

// Opens game number index (1-based) of Games: sets GameRoot, GamePath and GameName, shows
// Mainedit in map mode, hides the chooser, fills the file lists and refreshes the panels.
void OpenGame(Editor& e, int index);
