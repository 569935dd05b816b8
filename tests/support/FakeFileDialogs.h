// A FileDialogs fake for widget tests: records each chooser and answers from a queue.
#pragma once
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "session/FileDialogs.h"

// Each override logs its arguments in calls and then takes its result from Next(), so a test
// queues answers first and reads calls afterwards; the three choosers share one queue, in call
// order.
class FakeFileDialogs : public FileDialogs {
 public:
  struct Call {
    QString kind;  // "save", "open", "folder"
    QString caption, start, filter;
  };
  std::vector<Call> calls;
  std::deque<std::optional<QString>> answers;  // empty: cancel

  std::optional<QString> SaveFile(const QString& caption, const QString& suggested,
                                  const QString& filter) override {
    calls.push_back({"save", caption, suggested, filter});
    return Next();
  }
  std::optional<QString> OpenFile(const QString& caption, const QString& folder,
                                  const QString& filter) override {
    calls.push_back({"open", caption, folder, filter});
    return Next();
  }

  std::optional<QString> OpenFolder(const QString& caption, const QString& folder) override {
    calls.push_back({"folder", caption, folder, {}});
    return Next();
  }

 private:
  // A queued nullopt is used up and also means cancel. The answer is copied out before
  // pop_front(), which destroys the element.
  std::optional<QString> Next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};
