/*
 * Turns positions into rows and back by way of blocks of bounded length. A position descends the
 * tree of sums to a block and then indexes the block's vector; a row goes the other way, through
 * its block pointer, a search in that block and the sum of the sizes before it. An insertion or
 * removal alters one block and the sums that cover it, and only when a block appears or vanishes
 * does reindex() number and sum them all again. The rows belong to the caller, but their block
 * pointers are set here, and the static methods depend on them.
 */
#include "model-and-views/model/list-model/row-sequence.h"

#include "model-and-views/model/list-model/rows.h"

#include <algorithm>
#include <bit>

namespace {

// A block is split beyond this, and a fresh sequence is filled half as full, so that a search
// within a block stays short and the rows that follow an insertion are few.
constexpr size_t largest_block = 128;
constexpr size_t filled_block = largest_block / 2;

// The row must be in the block that it points to. The scan compares pointers only, over at most
// 128 of them.
size_t offset_in_block(const Row* row) {
  const std::vector<Row*>& rows = row->block->rows;
  return size_t(std::ranges::find(rows, row) - rows.begin());
}

// Either side may be null, which makes the other the first or the last of the chain.
void link(RowSequence::Block* first, RowSequence::Block* second) {
  if (first)
    first->following = second;
  if (second)
    second->preceding = first;
}

} // namespace

Row* RowSequence::at(int position) const {
  // The descent checks no bounds itself: for size_ it would give an index one past the last block.
  if (position < 0 || position >= size_)
    return nullptr;
  const size_t index = block_index_of(position);
  return blocks_[index]->rows[position - start_of(index)];
}

Row* RowSequence::next(const Row* row) {
  const size_t offset = offset_in_block(row) + 1;
  if (offset < row->block->rows.size())
    return row->block->rows[offset];
  // No block stays empty, so a neighbour has a front and a back row to give.
  const Block* following = row->block->following;
  return following ? following->rows.front() : nullptr;
}

Row* RowSequence::previous(const Row* row) {
  const size_t offset = offset_in_block(row);
  if (offset > 0)
    return row->block->rows[offset - 1];
  const Block* preceding = row->block->preceding;
  return preceding ? preceding->rows.back() : nullptr;
}

// The row must be in a sequence, since remove() clears the block pointer that is followed here.
int RowSequence::position_of(const Row* row) {
  return row->block->owner->start_of(row->block->index) + int(offset_in_block(row));
}

void RowSequence::insert(Row* row, int position) {
  // This block is empty only until the row goes in below. Reindexing gives it an owner and a node
  // in the tree, which resize_block() then adds to.
  if (blocks_.empty()) {
    blocks_.push_back(std::make_unique<Block>());
    reindex();
  }
  // An append goes to the last block, as no block holds position size_ yet. Any other position at
  // a border between blocks falls at the start of the later one.
  const size_t index = position == size_ ? blocks_.size() - 1 : block_index_of(position);
  Block& block = *blocks_[index];
  block.rows.insert(block.rows.begin() + (position - start_of(index)), row);
  row->block = &block;
  ++size_;
  resize_block(index, 1);
  if (block.rows.size() > largest_block)
    split(index);
}

void RowSequence::remove(Row* row) {
  Block* block = row->block;
  block->rows.erase(block->rows.begin() + std::ptrdiff_t(offset_in_block(row)));
  row->block = nullptr;
  --size_;
  if (!block->rows.empty()) {
    resize_block(block->index, -1);
    return;
  }
  // The neighbours are joined while the block still exists, for the erasure destroys it along with
  // its pointers and index.
  link(block->preceding, block->following);
  blocks_.erase(blocks_.begin() + std::ptrdiff_t(block->index));
  reindex();
}

void RowSequence::assign(const std::vector<Row*>& rows) {
  clear();
  // For example, 150 rows make blocks of 64, 64 and 22.
  for (size_t first = 0; first < rows.size(); first += filled_block) {
    auto block = std::make_unique<Block>();
    block->rows.assign(rows.begin() + std::ptrdiff_t(first),
                       rows.begin() + std::ptrdiff_t(std::min(rows.size(), first + filled_block)));
    for (Row* row : block->rows)
      row->block = block.get();
    // This comes before the push, while back() is still the preceding block and `block` has not
    // been moved from.
    link(blocks_.empty() ? nullptr : blocks_.back().get(), block.get());
    blocks_.push_back(std::move(block));
  }
  size_ = int(rows.size());
  reindex();
}

void RowSequence::clear() {
  blocks_.clear();
  sums_.clear();
  size_ = 0;
}

int RowSequence::start_of(size_t index) const {
  int start = 0;
  // Each step clears the lowest set bit. For index 6 it adds sums_[6], which covers blocks 4 and
  // 5, and then sums_[4], which covers blocks 0 to 3.
  for (size_t node = index; node > 0; node &= node - 1)
    start += sums_[node];
  return start;
}

// The block that holds the row at `position`, by descending the tree.
size_t RowSequence::block_index_of(int position) const {
  size_t node = 0;
  int left = position;
  // A step is taken when the position lies beyond all the rows it covers. With blocks of 64, 64
  // and 22, position 130 passes sums_[2] = 128 with 2 left, stays short of sums_[3] = 22, and so
  // ends in block 2.
  for (size_t step = std::bit_floor(blocks_.size()); step > 0; step /= 2)
    if (node + step <= blocks_.size() && sums_[node + step] <= left) {
      node += step;
      left -= sums_[node];
    }
  return node;
}

void RowSequence::resize_block(size_t index, int change) {
  // Adding the lowest set bit leads to the next node that covers this block. Among 8 blocks, index
  // 4 changes nodes 5, 6 and 8.
  for (size_t node = index + 1; node < sums_.size(); node += node & (~node + 1))
    sums_[node] += change;
}

void RowSequence::split(size_t index) {
  Block& full = *blocks_[index];
  auto second = std::make_unique<Block>();
  // A block splits at 129 rows, which leaves 64 here and gives 65 to the second.
  const auto middle = full.rows.begin() + std::ptrdiff_t(full.rows.size() / 2);
  second->rows.assign(middle, full.rows.end());
  full.rows.erase(middle, full.rows.end());
  for (Row* row : second->rows)
    row->block = second.get();
  // The second block takes over the old successor first, since the next call overwrites
  // full.following.
  link(second.get(), full.following);
  link(&full, second.get());
  blocks_.insert(blocks_.begin() + std::ptrdiff_t(index) + 1, std::move(second));
  reindex();
}

// Blocks come and go once in dozens of rows, so this is rare enough to walk them all.
void RowSequence::reindex() {
  // Node 0 stays unused, so the block at an index has the node one higher.
  sums_.assign(blocks_.size() + 1, 0);
  for (size_t index = 0; index < blocks_.size(); ++index) {
    blocks_[index]->owner = this;
    blocks_[index]->index = index;
    const size_t node = index + 1;
    sums_[node] += int(blocks_[index]->rows.size());
    // A node's sum is complete when the loop reaches it, because the nodes that add to it have
    // lower numbers. Passing it on to one parent builds the tree in a single walk.
    if (const size_t parent = node + (node & (~node + 1)); parent < sums_.size())
      sums_[parent] += sums_[node];
  }
}
