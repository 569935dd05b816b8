// The text input: a title and a line edit holding the default; Enter stores the text in InputText.
#pragma once
#include <string>
#include <utility>

#include "play/Dialog.h"

class TextInputDialog : public Dialog {
 public:
  TextInputDialog(std::string title, std::string text)
      : title_(std::move(title)), edit_(std::move(text)) {}
  bool Open(Game&, int64_t) override { return false; }
  bool Key(PlayKey key, Game& g) override;
  bool TakesText() const override { return true; }
  bool Type(const std::string& text, bool confirm, Game& g) override;
  void Fill(SceneDialog& d, const Game& g) const override;

 private:
  std::string title_, edit_;
};
