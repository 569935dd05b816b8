// Several edits that make one step, such as the tiles the stamp cuts from a tileset in one go.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editing/EditCommand.h"

class EditGroup : public EditCommand {
 public:
  explicit EditGroup(std::string label) : label_(std::move(label)) {}

  // Applies the command now, so the next one can be built from the data it leaves, and keeps it.
  void Add(std::unique_ptr<EditCommand> command, GameData& g);
  bool Empty() const { return parts_.empty(); }

  void Apply(GameData& g) override;
  void Revert(GameData& g) override;
  std::string Label() const override { return label_; }
  size_t Bytes() const override;
  unsigned Effect() const override;

 private:
  std::string label_;
  std::vector<std::unique_ptr<EditCommand>> parts_;
};
