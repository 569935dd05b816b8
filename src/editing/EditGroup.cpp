// Several edits in one step: applied in order, reverted in reverse order.
#include "editing/EditGroup.h"

// Each part changes the data as it is added, so a filled group goes to EditHistory::Record; Push
// would apply it twice.
void EditGroup::Add(std::unique_ptr<EditCommand> command, GameData& g) {
  if (!command) return;
  command->Apply(g);
  parts_.push_back(std::move(command));
}

void EditGroup::Apply(GameData& g) {
  for (auto& c : parts_) c->Apply(g);
}

void EditGroup::Revert(GameData& g) {
  // Later parts were built on data the earlier ones left.
  for (auto c = parts_.rbegin(); c != parts_.rend(); ++c) (*c)->Revert(g);
}

size_t EditGroup::Bytes() const {
  // sizeof does not evaluate parts_[0], so an empty group works too.
  size_t n = sizeof(*this) + label_.capacity() + parts_.capacity() * sizeof(parts_[0]);
  for (const auto& c : parts_) n += c->Bytes();
  return n;
}

unsigned EditGroup::Effect() const {
  unsigned e = 0;
  for (const auto& c : parts_) e |= c->Effect();
  return e;
}
