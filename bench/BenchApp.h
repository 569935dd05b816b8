// The one QApplication of a benchmark program that makes widgets.
#pragma once
#include <QApplication>

inline QApplication& BenchApp() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}
