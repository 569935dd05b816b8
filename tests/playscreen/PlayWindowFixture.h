// A play window on a copy of the sample game (its start script replaceable), with recorded sound.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "play/PlaySession.h"
#include "playscreen/PlayView.h"
#include "playscreen/PlayWindow.h"
#include "playscreen/RecordingSound.h"
#include "script/Game.h"
#include "support/FakeDialogs.h"
#include "support/TempDir.h"

struct PlayWindowFixture {
  TempDir game, overlay;
  RecordingSound sound;
  FakeDialogs dialogs;
  std::unique_ptr<PlayWindow> window;

  PlayWindowFixture() {
    std::filesystem::copy(std::filesystem::path(ZV_SOURCE_DIR) / "games" / "zarvenia", game.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  // Replaces the start script; lines joined with CR LF between BEGIN and END.
  void Autoexec(const std::string& body) {
    std::string text = "BEGIN\r\n";
    size_t at = 0;
    while (at <= body.size()) {
      const size_t nl = body.find('\n', at);
      text += body.substr(at, nl == std::string::npos ? std::string::npos : nl - at) + "\r\n";
      if (nl == std::string::npos) break;
      at = nl + 1;
    }
    game.Write("autoexec.skr", text + "END\r\n");
  }

  // The sample village with the hero standing at (x, y), and nothing asked.
  void Village(int x, int y, const std::string& more = {}) {
    Autoexec("LOADMAP \"karten\\eichenau.map\"\\ALLES\n"
             "LOADEVENTS \"karten\\eichenau.evn\"\n"
             "LOADDOODADS \"doodads\\figuren.doo\"\\CHARCTER\n"
             "SAVING ON\n"
             "ADDCHARACTER 1\n"
             "SETPOS " + std::to_string(x) + "\\" + std::to_string(y) + "\n" + more);
  }

  // Options of the window beyond the game, its overlay and the aids ("Kampf testen").
  PlayWindowOptions more;

  PlayWindow& Open(bool aids = true) {
    PlayWindowOptions o = more;
    o.gameFolder = game.path();
    o.overlay = overlay.path();
    o.aids = aids;
    o.recordFile = overlay.path() / "aufnahme.txt";
    window = std::make_unique<PlayWindow>(o, &sound, &dialogs);
    std::string error;
    EXPECT_TRUE(window->Start(error)) << error;
    // The tests drive the steps themselves.
    window->frameClock->stop();
    window->resize(700, 600);
    window->show();
    window->View()->setFocus();
    return *window;
  }

  PlaySession& S() { return window->Session(); }
  const Scene& Shown() { return S().CurrentScene(); }
  Game& W() { return S().World(); }
  void Key(Qt::Key k) { QTest::keyClick(window->View(), k); }
  void Steps(int n) { window->Advance(n); }
};
