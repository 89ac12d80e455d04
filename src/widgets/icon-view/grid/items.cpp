// The grid's items as they come and go, and what they measure.
#include "widgets/icon-view/grid/grid.h"

#include <utility>

namespace icon_view {

void Grid::reset(int item_count) {
  *this = {};
  items_.reset(item_count);
  unmeasured_count_ = item_count;
}

void Grid::insert(int index) {
  // Taking over the previous item's line keeps lines in ascending order, on which
  // first_from_line() relies.
  items_.insert(index, {.line = index > 0 ? items_[index - 1].line : 0});
  ++unmeasured_count_;
}

void Grid::erase(int index) {
  // Read before the item is gone; only one that was still unmeasured lowers the count.
  unmeasured_count_ -= !items_[index].measured;
  items_.erase(index);
}

void Grid::reorder(std::span<const int> old_indices) {
  items_.reorder(old_indices);
  shuffled_ = true;
}

bool Grid::set_measurement(int index, const Measurement& measurement) {
  Item& item = items_[index];
  const bool same_size = item.measurement && item.measurement->size == measurement.size;
  unmeasured_count_ -= !std::exchange(item.measured, true);
  // Equal measurements share one set entry, and set entries stay at their address when others are
  // added. Comparing pointers below thus compares contents, including cells that differ within the
  // same total size.
  estimate_ = &*measurements_.insert(measurement).first;
  remeasured_ |= std::exchange(item.measurement, estimate_) != estimate_;
  return !same_size;
}

void Grid::forget_measurement(int index) {
  // The old measurement stays in place as the item's estimate; forgetting twice counts once.
  unmeasured_count_ += std::exchange(items_[index].measured, false);
}

void Grid::forget_measurements() {
  if (unmeasured_count_ < items_.size())
    for (const int index : items_.indices())
      forget_measurement(index);
  estimate_ = nullptr;
  estimates_obsolete_ = true;
}

void Grid::estimate_unmeasured() {
  // With nothing measured yet, an empty measurement of size 0 by 0 stands in, so that every item
  // has one to read after this.
  if (!estimate_)
    estimate_ = &*measurements_.emplace().first;

  largest_item_ = {};
  for (const int index : items_.indices()) {
    Item& item = items_[index];
    // A measurement that was forgotten singly is still the better guess, and is replaced only once
    // all have been declared obsolete.
    if (!item.measured && (estimates_obsolete_ || !item.measurement))
      item.measurement = estimate_;
    largest_item_.grow_to(item.measurement->size);
  }
  estimates_obsolete_ = false;
}

bool Grid::outgrows_slots(int index) const {
  const Size size = items_[index].measurement->size;
  // Compares along the line only, height in columns and width in rows, because that is what slots
  // are sized by.
  return fills_columns() ? size.height > largest_item_.height : size.width > largest_item_.width;
}

// Sums along the stack and takes the maximum across it: cells of 16 by 16 and 40 by 12 with
// spacing 6 make 62 by 16 side by side, or 40 by 34 one above the other.
Size stacked_size(std::span<const CellSize> cells, bool beside, int spacing) {
  Size stack;
  for (const CellSize& cell : cells) {
    if (!cell.visible)
      continue;
    const int gap = &cell == cells.data() ? 0 : spacing;
    if (beside)
      stack.grow_to({stack.width + gap + cell.size.width, cell.size.height});
    else
      stack.grow_to({cell.size.width, stack.height + gap + cell.size.height});
  }
  return stack;
}

} // namespace icon_view
