// RowSequence: the rows of a list model in their order, found by position without a walk.
//
// The rows lie in short blocks, each of which knows its first position, so that an insertion or a
// removal moves the rows of one block and renumbers the blocks after it. That costs a folder of a
// hundred thousand rows a pointer for each, where a balanced tree would cost a node.
#pragma once

#include <memory>
#include <vector>

struct Row;

class RowSequence {
public:
  struct Block {
    int start = 0;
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
  // position and true from there on.
  template <typename ComesAfter> int place_after_equals(const ComesAfter& comes_after) const {
    int low = 0;
    int high = size_;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (comes_after(at(middle)))
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  }

private:
  size_t block_index_of(int position) const;
  void split(size_t index);
  void renumber_from(size_t index);

  // In order, and none of them empty.
  std::vector<std::unique_ptr<Block>> blocks_;
  int size_ = 0;
};
