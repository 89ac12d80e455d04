// The icon view's items, one for each row of its model.
#pragma once

#include "widgets/icon-view/grid/geometry.h"

#include <ranges>
#include <span>
#include <vector>

namespace icon_view {

// Items are named by their index, which is also their row in the model.
constexpr int no_item = -1;
using ItemRange = std::ranges::iota_view<int, int>;

struct CellSize {
  Size size;
  bool visible = false;

  auto operator<=>(const CellSize&) const = default;
};

// What an item's cells ask for. All items that ask for the same share one.
struct Measurement {
  std::vector<CellSize> cells;
  Size size;

  auto operator<=>(const Measurement&) const = default;
};

// A line is a row or a column of the grid, whichever the layout mode fills first.
struct Item {
  // An estimate, or nothing, until `measured`.
  const Measurement* measurement = nullptr;

  // Where the last layout put the item, if `placed`. One that came later borrows a neighbour's
  // line, which keeps the list sorted by line.
  int line = 0;
  int slot = 0;
  int offset = 0;
  int length = 0;

  bool measured = false;
  bool placed = false;
  // Changed only through ItemList::select().
  bool selected = false;
  // Whether it was selected when the latest rubber band started.
  bool selected_before_band = false;
};

// Keeps the items in blocks, so that an insertion or a removal moves one block's items at most, and
// a search for selected items skips the blocks that have none.
class ItemList {
public:
  int size() const { return size_; }
  bool contains(int index) const { return index >= 0 && index < size_; }
  ItemRange indices() const { return ItemRange(0, size_); }

  Item& operator[](int index) {
    Block& block = blocks_[block_of(index)];
    return block.items[index - block.start];
  }

  const Item& operator[](int index) const {
    const Block& block = blocks_[block_of(index)];
    return block.items[index - block.start];
  }

  // Starts over with `count` new items.
  void reset(int count);
  void insert(int index, const Item& item);
  void erase(int index);
  // The item at old_indices[i] comes to i.
  void reorder(std::span<const int> old_indices);

  // Tells whether that was a change.
  bool select(int index, bool selected);
  // Grows with every change of an item's selection, so that one can tell whether there was any.
  unsigned selection_changes() const { return selection_changes_; }
  // The first selected item at or after `index`, or no_item.
  int next_selected(int index) const;
  // The first item of that line or a later one, or size(). The list has to be sorted by line.
  int first_from_line(int line) const;

private:
  struct Block {
    int start = 0;
    int selected_count = 0;
    std::vector<Item> items;

    int end() const { return start + int(items.size()); }
  };

  // Most walks go from one item to the next, so the block found last is tried first.
  size_t block_of(int index) const {
    if (recent_ >= blocks_.size() || index < blocks_[recent_].start ||
        index >= blocks_[recent_].end())
      recent_ = search_block(index);
    return recent_;
  }

  size_t search_block(int index) const;
  void append(const Item& item);
  void split(size_t block);
  void shift_after(size_t block, int distance);

  // None of them is empty.
  std::vector<Block> blocks_;
  int size_ = 0;
  unsigned selection_changes_ = 0;
  mutable size_t recent_ = 0;
};

} // namespace icon_view
