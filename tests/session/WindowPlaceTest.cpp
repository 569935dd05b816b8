// A window's size and place between runs.
#include <gtest/gtest.h>

#include <QSettings>
#include <QWidget>

#include "session/WindowGeometry.h"
#include "support/TempDir.h"

// Stores a window's size in an ini file and restores it to a second window, as between two runs.
// The first store must be destroyed before the second opens, because QSettings writes out its
// pending changes at the latest in its destructor.
TEST(WindowPlace, AWindowOpensAsLargeAsItWasLeftAndTheFirstStartKeepsItsSize) {
  TempDir dir;
  const QString file = QString::fromStdString((dir.path() / "place.ini").string());
  {
    QSettings store(file, QSettings::IniFormat);
    QWidget first;
    first.resize(370, 300);
    RestoreWindowPlace(&first, store, "Mainedit");  // nothing kept yet
    EXPECT_EQ(first.size(), QSize(370, 300));
    EXPECT_FALSE(HasRememberedPlace(&first));
    first.resize(640, 520);
    RememberWindowPlace(&first, store, "Mainedit");
  }
  QSettings store(file, QSettings::IniFormat);
  QWidget next;
  next.resize(370, 300);
  RestoreWindowPlace(&next, store, "Mainedit");
  EXPECT_EQ(next.size(), QSize(640, 520));
  EXPECT_TRUE(HasRememberedPlace(&next));
}
