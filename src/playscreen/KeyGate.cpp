// Serialising the window's keys into whole-step presses and releases.
#include "playscreen/KeyGate.h"

#include <algorithm>

namespace {

bool IsArrow(PlayKey k) {
  return k == PlayKey::Up || k == PlayKey::Down || k == PlayKey::Left || k == PlayKey::Right;
}

InputEvent Event(InputEvent::Kind what, PlayKey k) { return {what, k, {}, 0}; }

}  // namespace

void KeyGate::Press(PlayKey k, int64_t now, const Send& send) {
  if (k == PlayKey::None || std::find(held_.begin(), held_.end(), k) != held_.end()) return;
  held_.push_back(k);
  queue_.push_back(Event(InputEvent::Kind::Press, k));
  Flush(now, send);
}

void KeyGate::Release(PlayKey k, int64_t now, const Send& send) {
  auto it = std::find(held_.begin(), held_.end(), k);
  if (it == held_.end()) return;
  const bool latest = it + 1 == held_.end();
  held_.erase(it);
  queue_.push_back(Event(InputEvent::Kind::Release, k));
  // The arrow held before this one walks on.
  if (latest && !held_.empty() && IsArrow(held_.back()))
    queue_.push_back(Event(InputEvent::Kind::Press, held_.back()));
  Flush(now, send);
}

void KeyGate::Boundary(int64_t now, const Send& send) { Flush(now, send); }

void KeyGate::ReleaseAll(int64_t now, const Send& send) {
  held_.clear();
  queue_.clear();
  if (down_ != PlayKey::None) queue_.push_back(Event(InputEvent::Kind::Release, down_));
  Flush(now, send);
}

void KeyGate::Flush(int64_t now, const Send& send) {
  while (!queue_.empty()) {
    const InputEvent e = queue_.front();
    if (e.What == InputEvent::Kind::Press) {
      if (down_ != PlayKey::None) {
        if (now <= downStep_) return;  // the key down now was pressed in this very step
        send(Event(InputEvent::Kind::Release, down_));
        down_ = PlayKey::None;
      }
      send(e);
      down_ = e.Key;
      downStep_ = now;
      queue_.pop_front();
      continue;
    }
    if (e.Key != down_) {  // released already, to make room for a later key
      queue_.pop_front();
      continue;
    }
    if (now <= downStep_) return;
    send(e);
    down_ = PlayKey::None;
    queue_.pop_front();
  }
}
