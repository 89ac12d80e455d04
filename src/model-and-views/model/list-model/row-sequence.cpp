#include "model-and-views/model/list-model/row-sequence.h"

#include "model-and-views/model/list-model/rows.h"

#include <algorithm>

namespace {

// A block is split beyond this, and a fresh sequence is filled half as full, so that a search
// within a block stays short and the rows that follow an insertion are few.
constexpr size_t largest_block = 128;
constexpr size_t filled_block = largest_block / 2;

size_t offset_in_block(const Row* row) {
  const std::vector<Row*>& rows = row->block->rows;
  return size_t(std::ranges::find(rows, row) - rows.begin());
}

void link(RowSequence::Block* first, RowSequence::Block* second) {
  if (first)
    first->following = second;
  if (second)
    second->preceding = first;
}

} // namespace

Row* RowSequence::at(int position) const {
  if (position < 0 || position >= size_)
    return nullptr;
  const Block& block = *blocks_[block_index_of(position)];
  return block.rows[position - block.start];
}

Row* RowSequence::next(const Row* row) {
  const size_t offset = offset_in_block(row) + 1;
  if (offset < row->block->rows.size())
    return row->block->rows[offset];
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

int RowSequence::position_of(const Row* row) {
  return row->block->start + int(offset_in_block(row));
}

void RowSequence::insert(Row* row, int position) {
  if (blocks_.empty())
    blocks_.push_back(std::make_unique<Block>());
  const size_t index = position == size_ ? blocks_.size() - 1 : block_index_of(position);
  Block& block = *blocks_[index];
  block.rows.insert(block.rows.begin() + (position - block.start), row);
  row->block = &block;
  ++size_;
  renumber_from(index + 1);
  if (block.rows.size() > largest_block)
    split(index);
}

void RowSequence::remove(Row* row) {
  Block* block = row->block;
  block->rows.erase(block->rows.begin() + std::ptrdiff_t(offset_in_block(row)));
  row->block = nullptr;
  --size_;
  auto place = std::ranges::find(blocks_, block, &std::unique_ptr<Block>::get);
  if (block->rows.empty()) {
    link(block->preceding, block->following);
    place = blocks_.erase(place);
  } else {
    ++place;
  }
  renumber_from(size_t(place - blocks_.begin()));
}

void RowSequence::assign(const std::vector<Row*>& rows) {
  clear();
  for (size_t first = 0; first < rows.size(); first += filled_block) {
    auto block = std::make_unique<Block>();
    block->start = int(first);
    block->rows.assign(rows.begin() + std::ptrdiff_t(first),
                       rows.begin() + std::ptrdiff_t(std::min(rows.size(), first + filled_block)));
    for (Row* row : block->rows)
      row->block = block.get();
    link(blocks_.empty() ? nullptr : blocks_.back().get(), block.get());
    blocks_.push_back(std::move(block));
  }
  size_ = int(rows.size());
}

void RowSequence::clear() {
  blocks_.clear();
  size_ = 0;
}

size_t RowSequence::block_index_of(int position) const {
  const auto after =
      std::ranges::upper_bound(blocks_, position, std::less<>(),
                               [](const std::unique_ptr<Block>& block) { return block->start; });
  return size_t(after - blocks_.begin()) - 1;
}

void RowSequence::split(size_t index) {
  Block& full = *blocks_[index];
  auto second = std::make_unique<Block>();
  const auto middle = full.rows.begin() + std::ptrdiff_t(full.rows.size() / 2);
  second->rows.assign(middle, full.rows.end());
  full.rows.erase(middle, full.rows.end());
  second->start = full.start + int(full.rows.size());
  for (Row* row : second->rows)
    row->block = second.get();
  link(second.get(), full.following);
  link(&full, second.get());
  blocks_.insert(blocks_.begin() + std::ptrdiff_t(index) + 1, std::move(second));
}

void RowSequence::renumber_from(size_t index) {
  for (; index < blocks_.size(); ++index) {
    const Block* before = index > 0 ? blocks_[index - 1].get() : nullptr;
    blocks_[index]->start = before ? before->start + int(before->rows.size()) : 0;
  }
}
