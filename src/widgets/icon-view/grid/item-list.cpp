/*
 * Stores the items in consecutive blocks, each knowing the index of its first item and how many of
 * its items are selected. An index is resolved by finding its block and subtracting the block's
 * start. Insertion and removal therefore have to shift the starts of later blocks, and whatever
 * changes items has to keep the selected counts right, because next_selected() skips blocks by
 * them.
 */
#include "widgets/icon-view/grid/item-list.h"

namespace icon_view {
namespace {

// A block that has grown to twice this is split.
constexpr size_t block_size = 512;

} // namespace

void ItemList::reset(int count) {
  *this = {};
  while (size_ < count)
    append({});
}

void ItemList::insert(int index, const Item& item) {
  // The end index lies in no block, so block_of() could not find it.
  if (index == size_)
    return append(item);

  const size_t number = block_of(index);
  Block& block = blocks_[number];
  block.items.insert(block.items.begin() + (index - block.start), item);
  block.selected_count += item.selected;
  shift_after(number, +1);
  if (block.items.size() >= 2 * block_size)
    split(number);
}

void ItemList::erase(int index) {
  // Deselecting first takes the item out of its block's count while it can still be found.
  select(index, false);
  const size_t number = block_of(index);
  Block& block = blocks_[number];
  block.items.erase(block.items.begin() + (index - block.start));
  shift_after(number, -1);
  // Searches by line read each block's last item, so an empty block must not stay.
  if (block.items.empty())
    blocks_.erase(blocks_.begin() + long(number));
}

void ItemList::reorder(std::span<const int> old_indices) {
  ItemList reordered;
  for (const int old_index : old_indices)
    reordered.append((*this)[old_index]);
  *this = std::move(reordered);
}

bool ItemList::select(int index, bool selected) {
  Block& block = blocks_[block_of(index)];
  Item& item = block.items[index - block.start];
  if (item.selected == selected)
    return false;
  item.selected = selected;
  block.selected_count += selected ? +1 : -1;
  ++selection_changes_;
  return true;
}

int ItemList::next_selected(int index) const {
  if (!contains(index))
    return no_item;
  for (const Block& block : std::span(blocks_).subspan(block_of(index))) {
    if (block.selected_count == 0)
      continue;
    // Only the first block is entered midway; the maximum moves the index up to the start of each
    // later one, also after skipped blocks.
    for (index = std::max(index, block.start); index < block.end(); ++index)
      if (block.items[index - block.start].selected)
        return index;
  }
  return no_item;
}

int ItemList::first_from_line(int line) const {
  // Finds the first block whose last item reaches the line, then searches within it. If there is
  // none, as in an empty list, the answer is the size.
  const auto block = std::ranges::lower_bound(
      blocks_, line, {}, [](const Block& each) { return each.items.back().line; });
  if (block == blocks_.end())
    return size_;
  const auto item = std::ranges::lower_bound(block->items, line, {}, &Item::line);
  return block->start + int(item - block->items.begin());
}

size_t ItemList::search_block(int index) const {
  // The last block that starts at or before the index: with starts 0, 512 and 1024, index 600
  // gives block 1. The index must be in the list.
  return std::ranges::upper_bound(blocks_, index, {}, &Block::start) - blocks_.begin() - 1;
}

void ItemList::append(const Item& item) {
  if (blocks_.empty() || blocks_.back().items.size() >= block_size)
    blocks_.emplace_back().start = size_;
  blocks_.back().items.push_back(item);
  blocks_.back().selected_count += item.selected;
  ++size_;
}

void ItemList::split(size_t block) {
  Block& first = blocks_[block];
  Block second;
  second.items.assign(first.items.begin() + block_size, first.items.end());
  second.selected_count = int(std::ranges::count_if(second.items, &Item::selected));

  first.items.resize(block_size);
  first.items.shrink_to_fit();
  first.selected_count -= second.selected_count;
  // Must follow the resize, as end() counts the items left in the first half. Later blocks keep
  // their starts, since no item changes its index.
  second.start = first.end();
  blocks_.insert(blocks_.begin() + long(block) + 1, std::move(second));
}

void ItemList::shift_after(size_t block, int distance) {
  for (Block& later : std::span(blocks_).subspan(block + 1))
    later.start += distance;
  size_ += distance;
}

} // namespace icon_view
