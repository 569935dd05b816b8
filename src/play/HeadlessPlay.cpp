// Feeding recorded input to a session at the steps it belongs to.
#include "play/HeadlessPlay.h"

#include "play/PlaySession.h"

HeadlessPlay::HeadlessPlay(PlaySession& session, const InputScript& input)
    : session_(session), input_(input), base_(session.StepCount()), start_(input.Start()) {}

namespace {

// A dialog that waits for a key (a message, "Game Over"): a "type" or "choose" behind it would
// wait for ever, since the keys come after it.
bool WaitsForAKey(WaitKind k) {
  return k == WaitKind::Message || k == WaitKind::GameOver;
}

}  // namespace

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
        const bool typing = t.Event.What == InputEvent::Kind::Type;
        const WaitKind shown = session_.CurrentScene().Dialog.Kind;
        const char* other = WaitsForAKey(shown) ? (shown == WaitKind::Message ? "a message" : "Game Over")
                            : typing && session_.ChoiceOpen() ? "a choice"
                            : !typing && session_.TextInputOpen() ? "a text input"
                                                                  : nullptr;
        if (other) {
          error_ = "line " + std::to_string(t.Line) + (typing ? ": type" : ": choose") +
                   " cannot answer " + other + " that is open" +
                   (WaitsForAKey(shown) ? " (a key closes it)" : "");
          return;
        }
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
      // An entry that cannot be chosen (a menu's "Speichern" under "SAVING OFF", a fight's
      // "Zauber" without spells) would be dropped, and the lines after it answer the wrong
      // question.
      if (t.Event.What == InputEvent::Kind::Choose) {
        const std::vector<SceneEntry>& shown = session_.CurrentScene().Dialog.Entries;
        const size_t i = static_cast<size_t>(t.Event.Choice) - 1;
        if (i < shown.size() && !shown[i].Enabled) {
          error_ = "line " + std::to_string(t.Line) + ": choose " + std::to_string(t.Event.Choice) +
                   ", but that entry cannot be chosen now";
          return;
        }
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

int HeadlessPlay::LeftOverLine() const {
  const auto& events = input_.Events();
  if (next_ < events.size()) return events[next_].Line;
  return input_.LineAfter(session_.StepCount() - base_ - delay_);
}

int64_t HeadlessPlay::Run(const HeadlessLimits& limits) {
  const int64_t first = session_.StepCount();
  while (session_.StepCount() < limits.MaxSteps && !session_.Quit()) {
    // The start is polled where the play window polls it: after the session's start and
    // after every step.
    if (start_.Poll(session_) == PendingStart::Result::Failed)
      startNote_ = start_.Start().What == PlayStart::Kind::Here
                       ? "here: " + start_.Start().Map + " could not be loaded"
                       : "fight: the fight could not begin";
    FeedDue();
    if (!error_.empty()) break;
    if (limits.UntilIdle && Spent() && session_.Idle()) break;
    session_.Step();
  }
  // Events of the last step are the play's too (a key let go as the recording ended).
  if (error_.empty() && !session_.Quit()) FeedDue();
  return session_.StepCount() - first;
}
