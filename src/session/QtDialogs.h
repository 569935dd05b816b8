// The Dialogs seam on Qt: message boxes, questions and input boxes with German buttons.
#pragma once
#include "session/Dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
 public:
  void Message(const QString& text, const QString& title, Icon icon) override;
  bool AskYesNo(const QString& text, const QString& title, Icon icon) override;
  bool AskOkCancel(const QString& text, const QString& title, Icon icon) override;
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override;
  std::optional<int> Choose(const QString& prompt, const QString& title,
                            const QStringList& items, bool cancelAllowed) override;
  void Beep() override;
};
