// The edit history of the loaded asset: the steps that can be undone and redone.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/EditCommand.h"

// What one change of the history did, as its watchers learn it.
struct HistoryChange {
  enum Kind {
    Forward,  // a command pushed or recorded, or taken into the newest step
    Undone,
    Redone,
    Other     // cleared, or its limits changed
  };
  Kind kind = Other;
  unsigned effect = 0;  // the command's EditEffect bits; 0 when no data changed
  CellArea cells;       // the map cells it touched (EditCommand::Cells); empty for all
};

class EditHistory {
 public:
  // Applies the command and records it as the newest step; the steps undone before are dropped.
  // With mergeable, a command the newest step takes (EditCommand::Merge) joins that step. An
  // Apply that throws (std::bad_alloc) leaves the history as it was.
  void Push(std::unique_ptr<EditCommand> command, GameData& g, bool mergeable = false);
  // The same for a command that has already changed the data (a pencil stroke writes as it goes).
  void Record(std::unique_ptr<EditCommand> command, bool mergeable = false);

  // Revert the newest step, or apply again the step undone last; the step's Effect(), 0 when there
  // is nothing to undo or redo.
  unsigned Undo(GameData& g);
  unsigned Redo(GameData& g);
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // Label of the step Undo or Redo would take; empty when there is none.
  std::string UndoLabel() const;
  std::string RedoLabel() const;

  // The gesture of the newest step is over (a size box was left): the next command starts a step
  // of its own even where it could merge.
  void CloseStep() { open_ = false; }

  // Forgets every step (the asset was replaced).
  void Clear();
  // At most `steps` steps and `bytes` bytes of kept data; the oldest steps go first, the newest
  // step always stays, also when it alone is larger.
  void SetLimits(size_t steps, size_t bytes);
  // Steps held, those that can be undone and those that can be redone.
  size_t Steps() const { return steps_.size(); }
  size_t Bytes() const { return bytes_; }

  // Called after every change of the history with what it did: the GUI's after-edit path and
  // its menus follow it.
  std::function<void(const HistoryChange&)> Changed;

  static constexpr size_t kDefaultSteps = 200;
  static constexpr size_t kDefaultBytes = size_t{256} << 20;

 private:
  struct Step {
    std::unique_ptr<EditCommand> command;
    size_t bytes = 0;  // what it kept when last counted
  };
  void Add(std::unique_ptr<EditCommand> command, bool mergeable);
  void DropRedoSteps();
  void Trim();
  void Notify(HistoryChange change);

  std::deque<Step> steps_;  // oldest first
  size_t done_ = 0;         // steps_[0, done_) are applied
  size_t bytes_ = 0;
  size_t maxSteps_ = kDefaultSteps, maxBytes_ = kDefaultBytes;
  // The newest step was added last (not undone or redone since), so the next command of its
  // gesture may still join it.
  bool open_ = false;
};
