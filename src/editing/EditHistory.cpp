// The edit history: applying, recording, undoing, redoing and trimming steps.
#include "editing/EditHistory.h"

#include <algorithm>
#include <utility>

void EditHistory::Push(std::unique_ptr<EditCommand> command, GameData& g, bool mergeable) {
  if (!command) return;
  command->Apply(g);
  Add(std::move(command), mergeable);
}

void EditHistory::Record(std::unique_ptr<EditCommand> command, bool mergeable) {
  if (!command) return;
  Add(std::move(command), mergeable);
}

void EditHistory::Add(std::unique_ptr<EditCommand> command, bool mergeable) {
  // Merging only continues the step just added: after an undo the top step is an old one, and
  // a new change must not slip into it.
  const bool canMerge = mergeable && open_ && done_ == steps_.size() && done_ > 0;
  const HistoryChange change{HistoryChange::Forward, command->Effect(), command->Cells()};
  DropRedoSteps();
  if (canMerge) {
    Step& top = steps_.back();
    if (top.command->Merge(*command)) {
      bytes_ -= top.bytes;
      top.bytes = top.command->Bytes();
      bytes_ += top.bytes;
      Trim();
      Notify(change);
      return;
    }
  }
  if (!steps_.empty()) {
    // A command may still grow after it was handed over (a stroke recorded at the press); count
    // the step below anew now that it is closed.
    Step& below = steps_.back();
    bytes_ -= below.bytes;
    below.bytes = below.command->Bytes();
    bytes_ += below.bytes;
  }
  Step step;
  step.bytes = command->Bytes();
  step.command = std::move(command);
  bytes_ += step.bytes;
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  open_ = true;
  Trim();
  Notify(change);
}

void EditHistory::DropRedoSteps() {
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
}

void EditHistory::Trim() {
  // Only steps that can be undone are dropped; the steps still to be redone stay in order.
  while (done_ > 1 && (steps_.size() > maxSteps_ || bytes_ > maxBytes_)) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --done_;
  }
}

unsigned EditHistory::Undo(GameData& g) {
  if (!CanUndo()) return 0;
  EditCommand& c = *steps_[--done_].command;
  c.Revert(g);
  open_ = false;
  Notify({HistoryChange::Undone, c.Effect(), c.Cells()});
  return c.Effect();
}

unsigned EditHistory::Redo(GameData& g) {
  if (!CanRedo()) return 0;
  EditCommand& c = *steps_[done_++].command;
  c.Apply(g);
  open_ = false;
  Notify({HistoryChange::Redone, c.Effect(), c.Cells()});
  return c.Effect();
}

std::string EditHistory::UndoLabel() const {
  return CanUndo() ? steps_[done_ - 1].command->Label() : std::string();
}

std::string EditHistory::RedoLabel() const {
  return CanRedo() ? steps_[done_].command->Label() : std::string();
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  open_ = false;
  Notify({});
}

void EditHistory::SetLimits(size_t steps, size_t bytes) {
  maxSteps_ = std::max<size_t>(steps, 1);
  maxBytes_ = bytes;
  Trim();
  Notify({});
}

void EditHistory::Notify(HistoryChange change) {
  if (Changed) Changed(change);
}
