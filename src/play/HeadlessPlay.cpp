// Feeding recorded input to a session at the steps it belongs to.
#include "play/HeadlessPlay.h"

#include "play/PlaySession.h"

HeadlessPlay::HeadlessPlay(PlaySession& session, const InputScript& input)
    : session_(session), input_(input), base_(session.StepCount()) {}

void HeadlessPlay::FeedDue() {
  const auto& events = input_.Events();
  const int64_t now = session_.StepCount() - base_;
  while (next_ < events.size()) {
    const InputScript::Timed& t = events[next_];
    if (t.Step + delay_ > now) return;
    if (t.WaitsForDialog) {
      const bool open = t.Event.What == InputEvent::Kind::Type ? session_.TextInputOpen()
                                                               : session_.ChoiceOpen();
      if (!open) {
        // Everything after it moves on by the step it waits.
        delay_ = now + 1 - t.Step;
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
    if (limits.UntilIdle && Spent() && session_.Idle()) break;
    session_.Step();
  }
  return session_.StepCount() - first;
}
