// The games opened last, kept between runs in the editor's settings.
#include "session/RecentGames.h"

#include <QSettings>

namespace {

// Keeps a short list of game names under one settings key; both changes read it through
// RecentGames, edit the copy and write it back whole.
const QString kKey = QStringLiteral("ZuletztGeoeffnet");

void Store(QSettings* store, const QStringList& names) {
  store->setValue(kKey, names);
  // Writes the change out now rather than at a later pass of the event loop.
  store->sync();
}

}  // namespace

QStringList RecentGames(const QSettings* store) {
  if (!store) return {};
  QStringList names = store->value(kKey).toStringList();
  // An empty string equals a null QString, so blank entries go too.
  names.removeAll(QString());
  if (names.size() > kRecentGames) names = names.mid(0, kRecentGames);
  return names;
}

void RememberRecentGame(QSettings* store, const QString& name) {
  if (!store || name.isEmpty()) return;
  QStringList names = RecentGames(store);
  names.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
  names.prepend(name);
  // With five other names stored, prepending makes six, and the oldest is cut.
  Store(store, names.mid(0, kRecentGames));
}

void ForgetRecentGame(QSettings* store, const QString& name) {
  if (!store) return;
  QStringList names = RecentGames(store);
  names.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
  Store(store, names);
}
