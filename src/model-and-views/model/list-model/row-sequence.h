// RowSequence: the rows of a list model in their order, found by position without a walk.
//
// The rows lie in short blocks, whose sizes a Fenwick tree sums, so that an insertion or a removal
// moves the rows of one block and finds any position in logarithmic time. That costs a folder of a
// hundred thousand rows a pointer for each, where a balanced tree would cost a node.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

struct Row;

class RowSequence {
public:
  struct Block {
    RowSequence* owner = nullptr;
    // Among the owner's blocks.
    size_t index = 0;
    std::vector<Row*> rows;
    Block* preceding = nullptr;
    Block* following = nullptr;
  };

  RowSequence() = default;
  RowSequence(const RowSequence&) = delete;
  RowSequence& operator=(const RowSequence&) = delete;

  int size() const { return size_; }
  // These three give null when there is no such row.
  Row* at(int position) const;
  static Row* next(const Row* row);
  static Row* previous(const Row* row);
  static int position_of(const Row* row);

  // At a position from 0 to size().
  void insert(Row* row, int position);
  void remove(Row* row);
  // Replaces all rows by these, in this order.
  void assign(const std::vector<Row*>& rows);
  void clear();

  // The first position whose row `comes_after` is true of, or size(). It must be false up to some
  // position and true from there on. The blocks are searched by their first rows, then the block.
  template <typename ComesAfter> int place_after_equals(const ComesAfter& comes_after) const {
    const auto later = std::ranges::partition_point(
        blocks_, [&](const auto& block) { return !comes_after(block->rows.front()); });
    if (later == blocks_.begin())
      return 0;
    const Block& block = **(later - 1);
    const auto row =
        std::ranges::partition_point(block.rows, [&](const Row* row) { return !comes_after(row); });
    return start_of(block.index) + int(row - block.rows.begin());
  }

private:
  // The number of rows in the blocks before this one.
  int start_of(size_t index) const;
  size_t block_index_of(int position) const;
  void resize_block(size_t index, int change);
  void split(size_t index);
  // After blocks came or went.
  void reindex();

  // In order, and none of them empty.
  std::vector<std::unique_ptr<Block>> blocks_;
  // A Fenwick tree of the blocks' sizes, from 1.
  std::vector<int> sums_;
  int size_ = 0;
};
