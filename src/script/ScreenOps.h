// The game screen operations the script engine hands visible work to. In the editor they do
// nothing; tests and zarvenia-tool record the calls with RecordingScreenOps.
#pragma once
#include <string>
#include <vector>

#include "gamedata/GameData.h"
#include "gamedata/Portable.h"
#include "script/RunWait.h"

// Every operation has an empty body: the editor has no game screen. A game screen (or a
// recorder) overrides what it needs.
class ScreenOps {
 public:
  virtual ~ScreenOps() = default;

  // Shows (or hides) one of the game screens: 0 the map view, 18 choose an enemy,
  // 19 choose a party member, 20 the user list.
  virtual void SwitchScreen(Integer /*screen*/, bool /*show*/) {}
  virtual void RedrawScreen() {}
  // The tile size and the size the tiles are drawn at, pixels.
  virtual void SetTileMetrics(Single /*tileWidth*/, Single /*tileHeight*/, Single /*drawWidth*/,
                              Single /*drawHeight*/) {}
  virtual void PlaySoundEffect(const std::string& /*file*/) {}
  virtual void PlayMusic(const std::string& /*file*/) {}
  virtual void RunScriptByName(const std::string& /*name*/) {}
  virtual void ShowMessage(const std::string& /*text*/, Integer /*style*/) {}
  virtual void ShowTextInput(const std::string& /*title*/, const std::string& /*defaultText*/) {}
  // Starts a sequence: a cut-scene of that many milliseconds, or the fight (1) and map (0)
  // sequences of the fight commands and the game state loader.
  virtual void StartSequence(Integer /*value*/) {}
  // Copies the top-left width by height pixels of the screen's drawing surface to the same
  // place in the effect buffer (the picture a screen effect starts from).
  virtual void CopyScreenToEffect(Long /*screenDC*/, Long /*effectDC*/, Integer /*width*/,
                                  Integer /*height*/) {}
  // Shows a dialog of the game screen that none of the operations above asks for: a command of
  // its own asks for it by its kind (WaitKind::Named) and gives it what the wait's fields hold.
  // The run waits until the dialog is answered.
  virtual void ShowDialog(const RunWait& /*wait*/) {}
};

// One recorded operation: its name and its arguments as texts (numbers in decimal, Booleans
// "True"/"False", texts unchanged).
struct ScreenCall {
  std::string Name;
  std::vector<std::string> Args;
  bool operator==(const ScreenCall&) const = default;
};

// Records every call in order; performs nothing.
class RecordingScreenOps : public ScreenOps {
 public:
  std::vector<ScreenCall> Calls;

  void SwitchScreen(Integer screen, bool show) override {
    Add("SwitchScreen", {Num(screen), Flag(show)});
  }
  void RedrawScreen() override { Add("RedrawScreen", {}); }
  void SetTileMetrics(Single tw, Single th, Single dw, Single dh) override {
    Add("SetTileMetrics", {Num(tw), Num(th), Num(dw), Num(dh)});
  }
  void PlaySoundEffect(const std::string& file) override { Add("PlaySoundEffect", {file}); }
  void PlayMusic(const std::string& file) override { Add("PlayMusic", {file}); }
  void RunScriptByName(const std::string& name) override { Add("RunScriptByName", {name}); }
  void ShowMessage(const std::string& text, Integer style) override {
    Add("ShowMessage", {text, Num(style)});
  }
  void ShowTextInput(const std::string& title, const std::string& defaultText) override {
    Add("ShowTextInput", {title, defaultText});
  }
  void StartSequence(Integer value) override { Add("StartSequence", {Num(value)}); }
  void CopyScreenToEffect(Long screenDC, Long effectDC, Integer width, Integer height) override {
    Add("CopyScreenToEffect", {Num(screenDC), Num(effectDC), Num(width), Num(height)});
  }
  void ShowDialog(const RunWait& w) override {
    Add("ShowDialog", {w.What.Name(), w.Text, w.DefaultText, Num(w.Style), Num(w.Duration)});
  }

  // The calls of one name, in order.
  std::vector<ScreenCall> Named(const std::string& name) const {
    std::vector<ScreenCall> r;
    for (const ScreenCall& c : Calls)
      if (c.Name == name) r.push_back(c);
    return r;
  }
  // "Name(arg, arg)" per call, for messages and tests.
  static std::string Format(const ScreenCall& c) {
    std::string s = c.Name + "(";
    for (size_t i = 0; i < c.Args.size(); ++i) s += (i ? ", " : "") + c.Args[i];
    return s + ")";
  }

  static std::string Num(long long v) { return std::to_string(v); }
  // Shortest decimal text that reads back as the same Single ("32", "2.5").
  static std::string Num(Single v) { return ShortestDecimal(v); }
  static std::string Num(Integer v) { return Num(static_cast<long long>(v)); }
  static std::string Num(Long v) { return Num(static_cast<long long>(v)); }
  static std::string Flag(bool v) { return v ? "True" : "False"; }

 private:
  void Add(const char* name, std::vector<std::string> args) {
    Calls.push_back(ScreenCall{name, std::move(args)});
  }
};
