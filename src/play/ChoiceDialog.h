// A dialog choosing one of its entries: the arrows move the choice around, Enter or Space take it.
#pragma once
#include "play/Dialog.h"

class ChoiceDialog : public Dialog {
 public:
  bool Key(PlayKey key, Game& g) override;
  bool Choose(int n, Game& g) override;

 protected:
  // Takes entry index (0-based); true when that answers the wait.
  virtual bool Take(int index, Game& g) = 0;
  // Left and Right move the choice too (an arrow over the field).
  virtual bool Sideways() const { return false; }
  int choice_ = 0;
};
