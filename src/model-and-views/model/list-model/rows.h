// Rows: the ordered rows of a list model, found by file or by position without a walk.
#pragma once

#include "base/flat-set.h"
#include "model-and-views/model/list-model/file-order.h"
#include "model-and-views/model/list-model/row-sequence.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

struct Row {
  // Sizes are never negative.
  static constexpr gint64 not_counted = -1;

  bool is_counted() const { return counted_size != not_counted; }

  Ref<KorvanFile> file;
  // The record by which the row was placed. The file may load a better one without a word, so
  // comparing these instead keeps the rows in a valid order at all times.
  Ref<KorvanVfsInfo> key;
  RowSequence::Block* block = nullptr;
  // What the row has added to the total size, if it has been counted.
  gint64 counted_size = not_counted;
};

template <typename Item> struct Keyed {
  const KorvanVfsInfo* key;
  Item item;
  // At hand, since fetching the records from memory would cost more than comparing them does.
  const char* name = key->display_name;
  // The place of the type among the types, when the order goes by type.
  int type_rank = 0;
};

// A Row keeps its address for as long as it is among the rows.
class Rows {
public:
  // For each position, where its row stood before. Empty when no row has moved.
  using Permutation = std::vector<int>;

  explicit Rows(const FileOrder& order) : order_(order) {}

  int size() const { return int(index_.size()); }
  // These three give null when there is no such row.
  Row* find(KorvanFile* file);
  Row* at(int position) const { return sequence_.at(position); }
  static Row* next(const Row* row) { return RowSequence::next(row); }
  static int position_of(const Row* row) { return RowSequence::position_of(row); }

  void reserve(size_t count) { index_.reserve(count); }
  Row* insert(KorvanFile* file, int position);
  // Rows for these files in this order, when there are none yet.
  void fill(const std::vector<Keyed<KorvanFile*>>& files);
  // After the rows that compare lower or equal.
  Row* insert_sorted(KorvanFile* file);
  // Before the first row if it compares lower, or else right after it.
  Row* insert_beside_first(KorvanFile* file);
  void remove(Row* row);
  void clear();

  // Takes the file's current record as the key, unless the row would have to move for that.
  bool rekey_in_place(Row* row);
  // Takes the rows' current records as keys, and moves them where they belong.
  Permutation move_into_place(const std::vector<Row*>& strays);
  // A view takes long to follow even a permutation that moves nothing, so none is given.
  Permutation sort();

private:
  Row* vacant_row();
  Row* new_row(KorvanFile* file);
  int sorted_place(const Row* row);
  int end_of_leading_folders();

  struct ByFile {
    static const KorvanFile* key(const Row* row) { return row->file; }
    static size_t hash(const KorvanFile* file) { return reinterpret_cast<uintptr_t>(file); }
    static bool equal(const KorvanFile* a, const KorvanFile* b) { return a == b; }
  };

  const FileOrder& order_;
  // A folder may have a hundred thousand rows, so they are kept side by side rather than each in
  // an allocation of its own; those of removed rows are used again.
  std::deque<Row> storage_;
  std::vector<Row*> vacant_;
  FlatSet<Row, ByFile> index_;
  RowSequence sequence_;
  // That many rows at the top are known to be folders.
  int leading_folders_ = 0;
};

// A folder holds few types, so each is placed among the others once, rather than at every
// comparison of two files.
template <typename Item> void rank_types(std::vector<Keyed<Item>>& items, const FileOrder& order) {
  std::vector<KorvanVfsMimeInfo*> types;
  for (const Keyed<Item>& entry : items)
    if (types.empty() || types.back() != entry.key->mime_info)
      types.push_back(entry.key->mime_info);
  std::ranges::sort(types);
  types.erase(std::unique(types.begin(), types.end()), types.end());
  std::ranges::stable_sort(types, [&](KorvanVfsMimeInfo* a, KorvanVfsMimeInfo* b) {
    return order.compare_types(a, b) < 0;
  });

  std::unordered_map<KorvanVfsMimeInfo*, int> ranks;
  for (size_t place = 0; place < types.size(); ++place)
    ranks[types[place]] = place > 0 && order.compare_types(types[place - 1], types[place]) == 0
                              ? ranks[types[place - 1]]
                              : int(place);
  const int sign = order.descending ? -1 : 1;
  KorvanVfsMimeInfo* last_type = nullptr;
  int last_rank = 0;
  for (Keyed<Item>& entry : items) {
    if (entry.key->mime_info != last_type || !last_type)
      last_rank = sign * ranks[last_type = entry.key->mime_info];
    entry.type_rank = last_rank;
  }
}

// A merge sort stays within bounds even when the locale's collation is not a strict order.
template <typename Item> void sort_by_key(std::vector<Keyed<Item>>& items, const FileOrder& order) {
  using Entry = Keyed<Item>;
  const bool by_type = order.is_by_type();
  if (order.column != KORVAN_COLUMN_NAME && !by_type)
    return std::stable_sort(items.begin(), items.end(), [&](const Entry& a, const Entry& b) {
      return order.compare(a.key, b.key) < 0;
    });

  if (by_type)
    rank_types(items, order);
  const auto by_name = [&](const Entry& a, const Entry& b) {
    return order.compare_by_name(a.name, b.name) < 0;
  };
  const auto by_type_and_name = [&](const Entry& a, const Entry& b) {
    return a.type_rank != b.type_rank ? a.type_rank < b.type_rank : by_name(a, b);
  };
  const auto by_type_alone = [&](const Entry& a, const Entry& b) {
    return a.type_rank < b.type_rank;
  };
  // Rows that stand in the order of their names, as they mostly do, keep it among their type.
  const auto sort_part = [&](auto begin, auto end) {
    if (!by_type)
      std::stable_sort(begin, end, by_name);
    else if (std::is_sorted(begin, end, by_name)) {
      if (!std::is_sorted(begin, end, by_type_alone))
        std::stable_sort(begin, end, by_type_alone);
    } else
      std::stable_sort(begin, end, by_type_and_name);
  };
  const auto files = std::stable_partition(items.begin(), items.end(), [&](const Entry& entry) {
    return order.folders_first && is_folder(entry.key);
  });
  sort_part(items.begin(), files);
  sort_part(files, items.end());
}
