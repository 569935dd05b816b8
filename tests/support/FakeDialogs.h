// A Dialogs fake for widget tests: records every call and answers from queues.
#pragma once
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "session/Dialogs.h"

class FakeDialogs : public Dialogs {
 public:
  struct Call {
    QString kind;  // "message", "question", "okcancel", "input", "beep"
    QString text, title;
    Icon icon = Icon::None;
  };
  std::vector<Call> calls;
  std::deque<bool> yesNoAnswers;                 // empty: answer No (also OK/Cancel: Cancel)
  std::deque<std::optional<QString>> inputAnswers;  // empty: cancel

  void Message(const QString& text, const QString& title, Icon icon) override {
    calls.push_back({"message", text, title, icon});
  }
  bool AskYesNo(const QString& text, const QString& title, Icon icon) override {
    calls.push_back({"question", text, title, icon});
    if (yesNoAnswers.empty()) return false;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  bool AskOkCancel(const QString& text, const QString& title, Icon icon) override {
    calls.push_back({"okcancel", text, title, icon});
    if (yesNoAnswers.empty()) return false;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override {
    calls.push_back({"input", prompt, title, Icon::None});
    lastInputDefault = defaultAnswer;
    if (inputAnswers.empty()) return std::nullopt;
    const bool answered = inputAnswers.front().has_value();
    const QString text = answered ? *inputAnswers.front() : QString();
    inputAnswers.pop_front();
    if (!answered) return std::nullopt;
    return text;
  }
  void Beep() override { calls.push_back({"beep", {}, {}, Icon::None}); }

  QString lastInputDefault;
  // Texts of the calls of one kind, in order.
  std::vector<QString> Texts(const QString& kind) const {
    std::vector<QString> r;
    for (const Call& c : calls)
      if (c.kind == kind) r.push_back(c.text);
    return r;
  }
  int Count(const QString& kind) const { return static_cast<int>(Texts(kind).size()); }
  void Clear() { calls.clear(); }
};
