// The seam for every message box, question, input box and beep of the editor.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class Dialogs {
 public:
  enum class Icon { None, Information, Exclamation, Question, Critical };
  virtual ~Dialogs() = default;
  // A message box with an OK button.
  virtual void Message(const QString& text, const QString& title, Icon icon) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const QString& text, const QString& title, Icon icon) = 0;
  // An OK/Cancel question (the deletion of a character or item); true for OK.
  virtual bool AskOkCancel(const QString& text, const QString& title, Icon icon) = 0;
  // An input box; nullopt when cancelled.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                       const QString& defaultAnswer) = 0;
  // A list to choose one entry from (the user list of a script run); the 0-based row, or
  // nullopt when closed without a choice (only offered when cancelAllowed).
  virtual std::optional<int> Choose(const QString& prompt, const QString& title,
                                    const QStringList& items, bool cancelAllowed) = 0;
  virtual void Beep() = 0;
};
