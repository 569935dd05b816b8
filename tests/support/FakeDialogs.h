// A Dialogs fake for widget tests: records every call and answers from queues.
#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "session/Dialogs.h"

class FakeDialogs : public Dialogs {
 public:
  struct Call {
    QString kind;  // "message", "question", "okcancel", "input", "choose", "beep"
    QString text, title;
    Icon icon = Icon::None;
  };
  std::vector<Call> calls;
  std::deque<bool> yesNoAnswers;                 // empty: answer No (also OK/Cancel: Cancel)
  std::deque<std::optional<QString>> inputAnswers;  // empty: cancel
  // Called with each call as it is made, while the box would be open.
  std::function<void(const Call&)> onCall;

  void Message(const QString& text, const QString& title, Icon icon) override {
    Note({"message", text, title, icon});
  }
  bool AskYesNo(const QString& text, const QString& title, Icon icon) override {
    Note({"question", text, title, icon});
    if (yesNoAnswers.empty()) return false;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  bool AskOkCancel(const QString& text, const QString& title, Icon icon) override {
    Note({"okcancel", text, title, icon});
    if (yesNoAnswers.empty()) return false;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override {
    Note({"input", prompt, title, Icon::None});
    lastInputDefault = defaultAnswer;
    if (inputAnswers.empty()) return std::nullopt;
    const bool answered = inputAnswers.front().has_value();
    const QString text = answered ? *inputAnswers.front() : QString();
    inputAnswers.pop_front();
    if (!answered) return std::nullopt;
    return text;
  }
  // Answers a choice with the front of chooseAnswers; empty: the first entry, or nullopt when
  // cancelling is allowed.
  std::deque<std::optional<int>> chooseAnswers;
  std::optional<int> Choose(const QString& prompt, const QString& title, const QStringList& items,
                            bool cancelAllowed) override {
    Note({"choose", prompt, title, Icon::None});
    lastChoiceItems = items;
    if (chooseAnswers.empty()) return cancelAllowed ? std::nullopt : std::optional<int>(0);
    const std::optional<int> a = chooseAnswers.front();
    chooseAnswers.pop_front();
    return a;
  }
  QStringList lastChoiceItems;
  void Beep() override { Note({"beep", {}, {}, Icon::None}); }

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

 private:
  void Note(Call c) {
    calls.push_back(std::move(c));
    if (onCall) onCall(calls.back());
  }
};
