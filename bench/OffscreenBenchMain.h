// The main of a benchmark program that needs a Qt application (pictures), offscreen unless
// told otherwise.
#pragma once
#include <benchmark/benchmark.h>

#include <QGuiApplication>

inline int RunOffscreenBenchmarks(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
