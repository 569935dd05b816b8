// Feeding recorded input to a session at the steps it belongs to.
#include "play/HeadlessPlay.h"

#include "play/PlaySession.h"

HeadlessPlay::HeadlessPlay(PlaySession& session, const InputScript& input)
    : session_(session), input_(input), base_(session.StepCount()) {}

void HeadlessPlay::FeedDue() {
  const auto& events = input_.Events();
  const int64_t now = session_.StepCount() - base_;
  while (next_ < events.size() && error_.empty()) {
    const InputScript::Timed& t = events[next_];
    if (t.Step + delay_ > now) return;
    if (t.WaitsForDialog) {
      const bool open = t.Event.What == InputEvent::Kind::Type ? session_.TextInputOpen()
                                                               : session_.ChoiceOpen();
      if (!open) {
        // With nothing going on only a key could open a dialog, and the keys wait behind this
        // line: it would wait for ever.
        if (session_.Idle()) {
          error_ = "line " + std::to_string(t.Line) +
                   (t.Event.What == InputEvent::Kind::Type
                        ? ": type waits for a text input, but none is open and no script runs"
                        : ": choose waits for a choice, but none is open and no script runs");
          return;
        }
        // Everything after it moves on by the step it waits.
        delay_ = now + 1 - t.Step;
        return;
      }
      // A choice the dialog does not offer would be dropped, and every line after it would
      // answer the wrong question.
      const int entries = session_.ChoiceEntries();
      if (t.Event.What == InputEvent::Kind::Choose && t.Event.Choice > entries) {
        error_ = "line " + std::to_string(t.Line) + ": choose " + std::to_string(t.Event.Choice) +
                 ", but the open choice has " + std::to_string(entries) +
                 (entries == 1 ? " entry" : " entries");
        return;
      }
    }
    session_.Input(t.Event);
    ++next_;
  }
}

bool HeadlessPlay::Spent() const {
  return next_ >= input_.Events().size() &&
         session_.StepCount() - base_ >= input_.EndStep() + delay_;
}

int64_t HeadlessPlay::Run(const HeadlessLimits& limits) {
  const int64_t first = session_.StepCount();
  while (session_.StepCount() < limits.MaxSteps && !session_.Quit()) {
    FeedDue();
    if (!error_.empty()) break;
    if (limits.UntilIdle && Spent() && session_.Idle()) break;
    session_.Step();
  }
  return session_.StepCount() - first;
}
