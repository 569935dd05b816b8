// The play window's costs: from "Spielen" to the first frame on the sample game (under 200 ms)
// and on the same game with 1 GB of further files (within 1.5 times), and the frames the
// window draws in 10 s of play on its own timer (60 a second; run it under Xvfb for a real
// display: xvfb-run -a bench-gui_playwindow --benchmark_filter=Frames).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <string>

#include "playscreen/PlayView.h"
#include "playscreen/PlayWindow.h"
#include "playscreen/RecordingSound.h"

namespace fs = std::filesystem;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct TempFolder {
  fs::path path;
  TempFolder() {
    char tmpl[] = "/tmp/zv-bench-window-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A copy of the sample game; with big, 1 GB of sparse files beside it.
void SampleGame(const fs::path& to, bool big, benchmark::State& state) {
  fs::copy(fs::path(ZV_SOURCE_DIR) / "games" / "zarvenia", to, fs::copy_options::recursive);
  if (!big) return;
  for (int i = 0; i < 4; ++i) {
    const fs::path p = to / "filme" / ("intro" + std::to_string(i) + ".avi");
    fs::create_directories(p.parent_path());
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::ftruncate(fd, 256LL << 20) != 0) state.SkipWithError("no sparse file");
    ::close(fd);
  }
}

// The editor's playtest on the game.
PlayWindowOptions Options(const fs::path& game, const fs::path& overlay) {
  PlayWindowOptions o;
  o.gameFolder = game;
  o.overlay = overlay;
  o.aids = true;
  return o;
}

void Start(PlayWindow& w, benchmark::State& state) {
  std::string error;
  if (!w.Start(error)) state.SkipWithError(error.c_str());
}

// What "Spielen" does once the save question is answered: the window, the game loaded afresh
// with its start script run to its first wait, and the first frame drawn and shown.
void BM_StartToFirstFrame(benchmark::State& state) {
  App();
  TempFolder game, overlay;
  SampleGame(game.path, state.range(0) != 0, state);
  RecordingSound sound;
  for (auto _ : state) {
    PlayWindow w(Options(game.path, overlay.path), &sound);
    Start(w, state);
    w.show();
    w.View()->repaint();
    benchmark::DoNotOptimize(w.Frame().constBits());
    state.PauseTiming();
    w.close();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "sample game + 1 GB" : "sample game");
}

// Ten seconds of the sample game on the window's own timer, walking to and fro.
void BM_FramesInTenSeconds(benchmark::State& state) {
  App();
  TempFolder game, overlay;
  SampleGame(game.path, false, state);
  RecordingSound sound;
  for (auto _ : state) {
    PlayWindow w(Options(game.path, overlay.path), &sound);
    Start(w, state);
    w.resize(1280 + 260, 960 + 150);
    w.show();
    const int64_t before = w.FramesDrawn();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const int64_t frames = w.FramesDrawn() - before;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = frames * 1000.0 / static_cast<double>(t.elapsed());
    w.close();
  }
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesInTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);
