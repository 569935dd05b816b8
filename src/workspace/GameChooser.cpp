// The game chooser.
#include "workspace/GameChooser.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "gamedata/Encoding.h"
#include "gamedata/GameFolder.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/QtText.h"
#include "session/RecentGames.h"
#include "session/WindowGeometry.h"
#include "workspace/OpenGameFolder.h"
#include "workspace/RefreshPanels.h"

// Builds the fixed-size dialog and ties it to the session's notices: gamesFound fills the list,
// chooserShown centres and shows the window, gameOpened hides it. A chosen row goes through
// OnOpenClicked to OpenGame, which finds the folder and hands it to EnterGame. The button, Escape
// and the window's close box all end in OnCancelClicked.
GameChooser::GameChooser(Editor& e)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      e_(e) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  setModal(false);
  const QSize client = DesignedClientSize(4710, 3375);
  setFixedSize(client);

  gamesFrame = new QGroupBox(QStringLiteral("Spiel wählen"), this);
  gamesFrame->setObjectName("Frame1");
  gamesFrame->setGeometry(8, 6, client.width() - 16, client.height() - 50);

  gameList = new QListWidget(gamesFrame);
  gameList->setObjectName("List1");
  gameList->setGeometry(10, 22, gamesFrame->width() - 20, gamesFrame->height() - 32);
  connect(gameList, &QListWidget::itemDoubleClicked, this, [this] { OnOpenClicked(); });

  const int buttonW = 90, buttonH = 25, buttonTop = client.height() - 8 - buttonH;
  openButton = new QPushButton(QStringLiteral("Öffnen"), this);
  openButton->setObjectName("Command1");
  openButton->setGeometry(client.width() - 16 - 2 * buttonW, buttonTop, buttonW, buttonH);
  openButton->setDefault(true);
  openButton->setAutoDefault(true);
  connect(openButton, &QPushButton::clicked, this, &GameChooser::OnOpenClicked);

  cancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancelButton->setObjectName("Command2");
  cancelButton->setGeometry(client.width() - 8 - buttonW, buttonTop, buttonW, buttonH);
  // Without auto-default, Enter on the focused cancel button presses the default "Öffnen" instead.
  cancelButton->setAutoDefault(false);
  connect(cancelButton, &QPushButton::clicked, this, &GameChooser::OnCancelClicked);
  folderLabel = new QLabel(this);
  folderLabel->setObjectName("GamesFolderLabel");
  folderLabel->setGeometry(8, buttonTop - 4, openButton->x() - 16, buttonH + 8);
  folderLabel->setWordWrap(true);
  QFont small = folderLabel->font();
  small.setPixelSize(10);
  folderLabel->setFont(small);
  folderLabel->setForegroundRole(QPalette::PlaceholderText);
  // Rows are appended in the order of Games, which counts from 1, so row 0 holds Games[1];
  // OnOpenClicked relies on this.
  connect(&e.events, &EditorEvents::gamesFound, this, [this] {
    const Game& g = e_.game;
    for (int i = 1; i <= g.GameCount(); ++i) gameList->addItem(ToQString(g.Games[i]));
    ShowFolder();
  });
  connect(&e.events, &EditorEvents::chooserShown, this, [this] {
    CenterOnScreen(this);
    show();
  });
  connect(&e.events, &EditorEvents::gameOpened, this, [this] { hide(); });
}

GameChooser::~GameChooser() = default;

void GameChooser::ShowFolder() {
  const auto folder = GamesFolder(e_.game);
  const QString path = folder ? QFile::decodeName(folder->c_str()) : QString();
  QString shown = path;
  const QString home = QDir::homePath();
  // The slash in the comparison keeps a sibling folder whole: with home /home/u, /home/u/games
  // becomes ~/games, but /home/u2/games stays.
  if (!home.isEmpty() && home != "/" && shown.startsWith(home + '/')) shown = '~' + shown.mid(home.size());
  const QFontMetrics fm(folderLabel->font());
  // The label wraps, so the text may take about two label widths; the 8 pixels less leave room for
  // the break.
  folderLabel->setText(fm.elidedText(shown, Qt::ElideMiddle, 2 * folderLabel->width() - 8));
  folderLabel->setToolTip(path);
}

void GameChooser::OnOpenClicked() {
  const int row = gameList->currentRow();
  // A list can have a current row that is not selected, and the row is -1 when there is none; both
  // count as no choice.
  const bool selected = row >= 0 && gameList->item(row) && gameList->item(row)->isSelected();
  if (!selected || row + 1 > e_.game.GameCount()) {
    e_.dialogs.Beep();
    return;
  }
  OpenGame(e_, row + 1);
}

void GameChooser::OnCancelClicked() {
  // Set before endProgram, so that a close event arriving while the program ends does not start
  // the ending again.
  e_.Ending = true;
  e_.endProgram();
}

// QDialog calls this for Escape; its own version would merely hide the dialog and leave the
// program running.
void GameChooser::reject() { OnCancelClicked(); }

void GameChooser::closeEvent(QCloseEvent* ev) {
  // Ignoring the event keeps Qt from closing the window itself; the ending goes through
  // endProgram.
  ev->ignore();
  if (!e_.Ending) OnCancelClicked();
}

void OpenGame(Editor& e, int index) {
  Game& g = e.game;
  if (!g.Games.Valid(index)) return;
  const std::string name = g.Games[index];
  // Game names are game text; the folder on disk is found the way every asset name is.
  const std::filesystem::path games = GamesFolder(g).value_or(g.ProgramDir / "games");
  auto found = ResolveExisting(games, name);
  // When no existing entry matches, the path built from the converted name is passed on, so
  // EnterGame is called either way.
  EnterGame(e, found ? *found : games / TextToFsName(name), name, ToQString(name));
}
