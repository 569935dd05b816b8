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

GameChooser::GameChooser(Editor& e)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      e_(e) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Zarvenia Editor"));
  setModal(false);
  const QSize client = DesignedClientSize(4710, 3375);
  setFixedSize(client);

  Frame1 = new QGroupBox(QStringLiteral("Spiel wählen"), this);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(8, 6, client.width() - 16, client.height() - 50);

  List1 = new QListWidget(Frame1);
  List1->setObjectName("List1");
  List1->setGeometry(10, 22, Frame1->width() - 20, Frame1->height() - 32);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });

  const int buttonW = 90, buttonH = 25, buttonTop = client.height() - 8 - buttonH;
  Command1 = new QPushButton(QStringLiteral("Öffnen"), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(client.width() - 16 - 2 * buttonW, buttonTop, buttonW, buttonH);
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  connect(Command1, &QPushButton::clicked, this, &GameChooser::Command1_Click);

  Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(client.width() - 8 - buttonW, buttonTop, buttonW, buttonH);
  Command2->setAutoDefault(false);
  connect(Command2, &QPushButton::clicked, this, &GameChooser::Command2_Click);
  FolderLabel = new QLabel(this);
  FolderLabel->setObjectName("GamesFolderLabel");
  FolderLabel->setGeometry(8, buttonTop - 4, Command1->x() - 16, buttonH + 8);
  FolderLabel->setWordWrap(true);
  QFont small = FolderLabel->font();
  small.setPixelSize(10);
  FolderLabel->setFont(small);
  FolderLabel->setForegroundRole(QPalette::PlaceholderText);
  connect(&e.events, &EditorEvents::gamesFound, this, [this] {
    const Game& g = e_.game;
    for (int i = 1; i <= g.GameCount(); ++i) List1->addItem(ToQString(g.Games[i]));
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
  if (!home.isEmpty() && home != "/" && shown.startsWith(home + '/')) shown = '~' + shown.mid(home.size());
  const QFontMetrics fm(FolderLabel->font());
  FolderLabel->setText(fm.elidedText(shown, Qt::ElideMiddle, 2 * FolderLabel->width() - 8));
  FolderLabel->setToolTip(path);
}

void GameChooser::Command1_Click() {
  const int row = List1->currentRow();
  const bool selected = row >= 0 && List1->item(row) && List1->item(row)->isSelected();
  if (!selected || row + 1 > e_.game.GameCount()) {
    e_.dialogs.Beep();
    return;
  }
  OpenGame(e_, row + 1);
}

void GameChooser::Command2_Click() {
  e_.Ending = true;
  e_.endProgram();
}

void GameChooser::reject() { Command2_Click(); }

void GameChooser::closeEvent(QCloseEvent* ev) {
  ev->ignore();
  if (!e_.Ending) Command2_Click();
}

void OpenGame(Editor& e, int index) {
  Game& g = e.game;
  if (!g.Games.Valid(index)) return;
  const std::string name = g.Games[index];
  // Game names are game text; the folder on disk is found the way every asset name is.
  const std::filesystem::path games = GamesFolder(g).value_or(g.ProgramDir / "games");
  auto found = ResolveExisting(games, name);
  EnterGame(e, found ? *found : games / TextToFsName(name), name, ToQString(name));
}
