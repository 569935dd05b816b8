// "Datei" > "Zuletzt geöffnet".
#include "workspace/RecentGameMenu.h"

#include <QAction>
#include <QMenu>

#include "gamedata/Text.h"
#include "script/Game.h"
#include "session/Dialogs.h"
#include "session/Editor.h"
#include "session/EditorState.h"
#include "session/QtText.h"
#include "session/RecentGames.h"
#include "session/ReplaceAsset.h"
#include "workspace/GameChooser.h"
#include "workspace/ModeSwitch.h"

void FillRecentMenu(Editor& e, QMenu* menu, EditorWindow from) {
  menu->clear();
  const QStringList names = RecentGames(e.settings);
  if (names.isEmpty()) {
    menu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < names.size(); ++i) {
    const std::string name = ToBytes(names[i]);
    QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]));
    a->setObjectName(QStringLiteral("RecentGame(%1)").arg(i));
    a->setCheckable(true);
    a->setChecked(EqualsNoCase(name, e.game.GameName));
    QObject::connect(a, &QAction::triggered, menu, [&e, name, from] {
      OpenRecentGame(e, name, from);
    });
  }
}

bool OpenRecentGame(Editor& e, const std::string& name, EditorWindow from) {
  Game& g = e.game;
  if (EqualsNoCase(name, g.GameName)) return true;
  int index = 0;
  for (int i = 1; i <= g.GameCount(); ++i)
    if (EqualsNoCase(g.Games[i], name)) index = i;
  if (index == 0) {
    e.dialogs.Message(QStringLiteral("Das Spiel \"%1\" gibt es nicht mehr.").arg(ToQString(name)),
                      QStringLiteral("Fehler"), Dialogs::Icon::Exclamation);
    ForgetRecentGame(e.settings, ToQString(name));
    return false;
  }
  // Map mode of the game open now asks about the work of the mode being left and empties the
  // assets; then nothing of the old game stays behind.
  if (!SwitchMode(e, kMapMode, from)) return false;
  const List1<std::string> games = g.Games;
  ResetGameData(g);
  g.Games = games;
  ForgetEdits(e);
  e.Modified = false;
  OpenGame(e, index);
  return true;
}
