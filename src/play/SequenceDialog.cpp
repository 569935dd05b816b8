// The time a sequence holds the screen.
#include "play/SequenceDialog.h"

bool SequenceDialog::Open(Game&, int64_t step) {
  // 0 and 1 stand for the map and the fight sequence: nothing to wait for.
  if (duration_ <= 1) return true;
  end_ = step + (duration_ + 9) / 10;
  return false;
}
