// Turning the session's input events back into the lines of an input file.
#include "playscreen/InputRecorder.h"

#include "gamedata/Encoding.h"

void InputRecorder::Add(int64_t step, const InputEvent& e) { items_.push_back({step, e, {}}); }

void InputRecorder::Note(int64_t step, const std::string& text) {
  items_.push_back({step, {}, text});
}

std::string InputRecorder::Text(int64_t endStep) const {
  std::string out = "# Eingaben einer Sitzung (zarvenia-tool play --input DATEI)\n";
  int64_t now = 0;
  const auto waitUntil = [&](int64_t step) {
    if (step > now) out += "wait " + std::to_string((step - now) * 10) + "\n";
    if (step > now) now = step;
  };
  // A key pressed and not yet written: its press step.
  PlayKey pending = PlayKey::None;
  int64_t pressedAt = 0;
  const auto closeKey = [&](int64_t releasedAt) {
    if (pending == PlayKey::None) return;
    // "key" holds for one step; a release is never in its press's step.
    const int64_t length = releasedAt > pressedAt ? releasedAt - pressedAt : 1;
    if (length == 1)
      out += std::string("key ") + PlayKeyName(pending) + "\n";
    else
      out += std::string("hold ") + PlayKeyName(pending) + " " + std::to_string(length * 10) + "\n";
    now = pressedAt + length;
    pending = PlayKey::None;
  };
  for (const Item& it : items_) {
    if (!it.note.empty()) {
      out += "# " + Cp1252ToUtf8(it.note) + "\n";
      continue;
    }
    const InputEvent& e = it.event;
    switch (e.What) {
      case InputEvent::Kind::Press:
        closeKey(it.step);
        waitUntil(it.step);
        pending = e.Key;
        pressedAt = it.step;
        break;
      case InputEvent::Kind::Release:
        if (e.Key == pending) closeKey(it.step);
        break;
      case InputEvent::Kind::Type:
        closeKey(it.step);
        waitUntil(it.step);
        out += "type " + Cp1252ToUtf8(e.Text) + "\n";  // input files are UTF-8
        break;
      case InputEvent::Kind::Choose:
        closeKey(it.step);
        waitUntil(it.step);
        out += "choose " + std::to_string(e.Choice) + "\n";
        break;
    }
  }
  closeKey(endStep);
  waitUntil(endStep);
  return out;
}
