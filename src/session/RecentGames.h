// The games opened last, newest first, kept between runs in the editor's settings.
#pragma once
#include <QStringList>

class QSettings;

inline constexpr int kRecentGames = 5;

// The names of the games opened last (as the chooser lists them), newest first; none without
// a store.
QStringList RecentGames(const QSettings* store);
// Puts name first, drops an older entry of the same name (ignoring case) and keeps the newest
// five.
void RememberRecentGame(QSettings* store, const QString& name);
// Drops name (ignoring case), for a game that is no longer there.
void ForgetRecentGame(QSettings* store, const QString& name);
