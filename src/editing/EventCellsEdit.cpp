// Painting event cells: recorded writes and the fill of the whole event map.
#include "editing/EventCellsEdit.h"

#include <algorithm>
#include <utility>

namespace {

// Changes the event map through undoable commands of two kinds. The stroke edit writes cells at
// once and keeps a list of records, which Apply replays forwards and Revert walks backwards; the
// fill and the grid fit build a second block on their first Apply and afterwards only swap it with
// the one in use. The event grid may be smaller or larger than the map, so painting and filling
// stay within the part both cover. Each command also counts the memory it holds, including long
// strings inside the cells.
size_t HeapBytes(const std::string& s) {
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

// The part of the event grid that lies on the map.
int CoveredWidth(const GameData& g) { return std::min<int>(g.MapWidth, g.EventCells.W); }
int CoveredHeight(const GameData& g) { return std::min<int>(g.MapHeight, g.EventCells.H); }

// Memory a cell keeps beyond its own size (names too long for the string's own buffer).
size_t EventCellHeapBytes(const EventCell& c) {
  return HeapBytes(c.EnterScript) + HeapBytes(c.LeaveScript) + HeapBytes(c.PushScript) +
         HeapBytes(c.UseScript);
}

}  // namespace

EventCellsEdit::EventCellsEdit(std::string label) : label_(std::move(label)) {
  // A running total that Set and Merge keep up to date, so Bytes never has to walk the records.
  bytes_ = sizeof(*this) + label_.capacity();
}

void EventCellsEdit::Begin(const GameData& g) {
  begun_ = true;
  generation_ = g.EventCells.generation;
  stride_ = static_cast<unsigned>(g.EventCells.W);
}

CellArea EventCellsEdit::Cells() const { return AreaOfCells(records_, stride_); }

// Before Begin or a first write there is no grid to compare with, so an unused edit is not stale.
bool EventCellsEdit::Stale(const GameData& g) const {
  return begun_ && g.EventCells.generation != generation_;
}

// Coordinates count from 1 while records index from 0: on a grid 10 wide, cell (3, 2) is stored as
// 1 * 10 + 2 = 12.
void EventCellsEdit::Set(GameData& g, int x, int y, const EventCell& value) {
  if (!begun_) Begin(g);
  if (Stale(g)) return;
  if (x < 1 || y < 1 || x > CoveredWidth(g) || y > CoveredHeight(g)) return;
  EventCell& c = g.EventCells.At(x, y);
  // Without this, repainting equal cells would add records and Empty would report a change where
  // there is none.
  if (c == value) return;
  // Only the last value is compared, so writing A, A, B, A keeps three values: A, B, A.
  if (values_.empty() || values_.back() != value) {
    values_.push_back(value);
    bytes_ += sizeof(EventCell) + EventCellHeapBytes(value);
  }
  const uint32_t at = static_cast<uint32_t>(y - 1) * static_cast<uint32_t>(g.EventCells.W) +
                      static_cast<uint32_t>(x - 1);
  // The old cell's strings must be counted before the next line moves them out of the grid.
  bytes_ += sizeof(Record) + EventCellHeapBytes(c);
  records_.push_back(Record{at, static_cast<uint32_t>(values_.size() - 1), std::move(c)});
  // The cell was moved from just above, so it has to be assigned here to hold defined settings
  // again.
  c = values_.back();
}

// Indices are used unchecked: the grid must have the layout it had when the records were made.
void EventCellsEdit::Apply(GameData& g) {
  for (const Record& r : records_) g.EventCells.cells[r.cell] = values_[r.value];
}

void EventCellsEdit::Revert(GameData& g) {
  // Backwards, because a cell written twice has two records: A to B, then B to C. Undoing the
  // later one first ends at A.
  for (auto r = records_.rbegin(); r != records_.rend(); ++r) g.EventCells.cells[r->cell] = r->old;
}

bool EventCellsEdit::Merge(EditCommand& next) {
  auto* n = dynamic_cast<EventCellsEdit*>(&next);
  if (!n || n->label_ != label_) return false;
  const uint32_t base = static_cast<uint32_t>(values_.size());
  for (EventCell& v : n->values_) values_.push_back(std::move(v));
  for (Record& r : n->records_) {
    // The appended values start at base: with two values already here, the next piece's value 0
    // becomes 2.
    r.value += base;
    records_.push_back(std::move(r));
  }
  // The other edit's object size and label are taken off, since only its records and values move
  // over.
  bytes_ += n->bytes_ - sizeof(*n) - n->label_.capacity();
  return true;
}

namespace {

class EventFill : public EditCommand {
 public:
  EventFill(const EventCell& value, std::string label) : value_(value), label_(std::move(label)) {}

  void Apply(GameData& g) override {
    if (filled_) {
      g.EventCells.SwapCells(other_);
      return;
    }
    const int w = CoveredWidth(g), h = CoveredHeight(g);
    // Leaves filled_ false, so Revert does nothing and a later Apply tries again.
    if (w < 1 || h < 1) return;
    other_ = g.EventCells.cells;
    const size_t stride = static_cast<size_t>(g.EventCells.W);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) other_[static_cast<size_t>(y) * stride + x] = value_;
    g.EventCells.SwapCells(other_);
    // After the swap other_ holds the former cells, and it is their strings that are measured.
    bytes_ = 0;
    for (const EventCell& c : other_) bytes_ += EventCellHeapBytes(c);
    bytes_ += other_.capacity() * sizeof(EventCell);
    filled_ = true;
  }
  void Revert(GameData& g) override {
    if (filled_) g.EventCells.SwapCells(other_);
  }
  std::string Label() const override { return label_; }
  size_t Bytes() const override {
    return sizeof(*this) + label_.capacity() + EventCellHeapBytes(value_) + bytes_;
  }
  unsigned Effect() const override { return kEditEventCells; }

 private:
  EventCell value_;
  std::string label_;
  bool filled_ = false;
  std::vector<EventCell> other_;  // the grid's cells not in the event map now
  size_t bytes_ = 0;              // what other_ keeps, counted once when it was made
};

}  // namespace

std::unique_ptr<EditCommand> FillEvents(const EventCell& value, std::string label) {
  return std::make_unique<EventFill>(value, std::move(label));
}

namespace {

class GridFit : public EditCommand {
 public:
  GridFit(int w, int h) : w_(w), h_(h) {}

  void Apply(GameData& g) override {
    if (!made_) {
      other_.Reset(w_, h_);
      const int w = std::min(w_, g.EventCells.W), h = std::min(h_, g.EventCells.H);
      for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) other_(x, y) = g.EventCells(x, y);
      made_ = true;
    }
    // The whole grid is swapped, not just its cells, because width and height change too.
    std::swap(g.EventCells, other_);
  }
  void Revert(GameData& g) override {
    if (made_) std::swap(g.EventCells, other_);
  }
  std::string Label() const override { return "Events"; }
  size_t Bytes() const override { return sizeof(*this) + other_.cells.capacity() * sizeof(EventCell); }
  unsigned Effect() const override { return kEditEventCells; }

 private:
  int w_, h_;
  bool made_ = false;
  Grid<EventCell> other_;  // the grid not in the event map now
};

}  // namespace

std::unique_ptr<EditCommand> FitEventGrid(const GameData& g) {
  if (g.MapWidth < 1 || g.MapHeight < 1) return nullptr;
  // One short side is enough to refit, and the result has exactly the map's size: a 100 x 20 grid
  // on a 50 x 40 map becomes 50 x 40, and columns 51 to 100 return only on revert.
  if (g.EventCells.W >= g.MapWidth && g.EventCells.H >= g.MapHeight) return nullptr;
  return std::make_unique<GridFit>(g.MapWidth, g.MapHeight);
}
