/*
 * Keeps three structures in step: storage that owns the rows, an index that finds them by file,
 * and a sequence that gives their order. A new row takes its file's current record as its key
 * before it is placed, and a removed one leaves the sequence and the index before its storage is
 * put by for reuse. Places are found by comparing the keys held in the rows, so a changed record
 * takes effect only when the row is given its new key, either where it stands or on its way to a
 * new place.
 */
#include "model-and-views/model/list-model/rows.h"

namespace {

// The entries are distinct positions from 0 up, so they are sorted only if each is in its own
// place.
Rows::Permutation unless_identity(Rows::Permutation permutation) {
  return std::ranges::is_sorted(permutation) ? Rows::Permutation() : std::move(permutation);
}

} // namespace

Row* Rows::find(KorvanFile* file) {
  return index_.find(file);
}

Row* Rows::insert(KorvanFile* file, int position) {
  // The new row may be a file, so only the rows above it are still known to be folders. With 5
  // known and an insertion at 2, 2 remain, and end_of_leading_folders() counts on from there.
  leading_folders_ = std::min(leading_folders_, position);
  Row* row = new_row(file);
  sequence_.insert(row, position);
  return row;
}

void Rows::fill(const std::vector<Keyed<KorvanFile*>>& files) {
  g_return_if_fail(size() == 0);
  std::vector<Row*> filled;
  filled.reserve(files.size());
  for (const Keyed<KorvanFile*>& entry : files)
    filled.push_back(new_row(entry.item));
  sequence_.assign(filled);
}

Row* Rows::insert_sorted(KorvanFile* file) {
  Row* row = new_row(file);
  // The place is sought by the row's key, which new_row() has just set.
  sequence_.insert(row, sorted_place(row));
  return row;
}

Row* Rows::insert_beside_first(KorvanFile* file) {
  const Row* first = at(0);
  return insert(file, first && order_.compare(order_.key_of(file), first->key) >= 0 ? 1 : 0);
}

void Rows::remove(Row* row) {
  // The position has to be read before the sequence lets go of the row.
  if (leading_folders_ > 0 && position_of(row) < leading_folders_)
    --leading_folders_;
  sequence_.remove(row);
  // The index knows a row by its file, so the row must leave it before its fields are reset.
  index_.erase(row);
  *row = Row();
  vacant_.push_back(row);
}

void Rows::clear() {
  sequence_.clear();
  leading_folders_ = 0;
  index_.clear();
  vacant_ = {};
  // storage_ is already empty when the old rows are destroyed and release their files and records.
  std::exchange(storage_, {}).clear();
}

bool Rows::rekey_in_place(Row* row) {
  KorvanVfsInfo* key = order_.key_of(row->file);
  // In the natural order, or when the new record compares equal, the neighbours need not be asked.
  // Otherwise the row may stay if it is neither below the one above nor above the one below;
  // equals are in place. On failure the old key remains, so that the rows are still sorted by
  // their keys.
  if (!order_.is_natural() && order_.compare(key, row->key) != 0) {
    const Row* above = RowSequence::previous(row);
    const Row* below = next(row);
    if ((above && order_.compare(above->key, key) > 0) ||
        (below && order_.compare(key, below->key) > 0))
      return false;
  }
  row->key = share(key);
  return true;
}

// Each stray must be among the rows and be given once, since a second removal would follow a null
// block pointer.
Rows::Permutation Rows::move_into_place(const std::vector<Row*>& strays) {
  std::unordered_map<const Row*, int> origins;
  std::vector<bool> vacated(index_.size());
  // All positions are noted before the first removal, which shifts the rows after it.
  for (const Row* row : strays)
    vacated[origins[row] = position_of(row)] = true;

  for (Row* row : strays)
    sequence_.remove(row);
  for (Row* row : strays) {
    row->key = share(order_.key_of(row->file));
    sequence_.insert(row, sorted_place(row));
  }

  // The other rows have kept their order, and fill the positions that are left.
  constexpr int open = -1;
  // If the first of four rows moves to the end, its entry makes this open, open, open, 0. The
  // others then take the origins not vacated, 1, 2 and 3, which gives 1, 2, 3, 0.
  Permutation permutation(index_.size(), open);
  for (const auto& [row, origin] : origins)
    permutation[position_of(row)] = origin;
  int origin = 0;
  for (int& entry : permutation)
    if (entry == open) {
      while (vacated[origin])
        ++origin;
      entry = origin++;
    }
  return unless_identity(std::move(permutation));
}

Rows::Permutation Rows::sort() {
  struct Origin {
    Row* row;
    int position;
  };
  std::vector<Keyed<Origin>> sorted;
  sorted.reserve(index_.size());
  for (Row* row = at(0); row; row = next(row)) {
    // The entries below hold bare pointers to the records, and the row's key is what keeps a
    // record alive during the sort.
    if (KorvanVfsInfo* key = order_.key_of(row->file); key != row->key.get())
      row->key = share(key);
    // The size before the push is the row's present position.
    sorted.push_back({row->key, {row, int(sorted.size())}});
  }
  sort_by_key(sorted, order_);

  Permutation permutation;
  permutation.reserve(sorted.size());
  std::vector<Row*> in_order;
  in_order.reserve(sorted.size());
  for (const Keyed<Origin>& entry : sorted) {
    in_order.push_back(entry.item.row);
    permutation.push_back(entry.item.position);
  }
  sequence_.assign(in_order);
  // The count spoke of the old order.
  leading_folders_ = 0;
  return unless_identity(std::move(permutation));
}

Row* Rows::vacant_row() {
  // A deque that grows at its end leaves its other elements where they are, so pointers to rows
  // stay valid.
  if (vacant_.empty())
    return &storage_.emplace_back();
  Row* row = vacant_.back();
  vacant_.pop_back();
  return row;
}

Row* Rows::new_row(KorvanFile* file) {
  // A file that already has a row gets the same one back, with a fresh key.
  Row* row = index_.find(file);
  if (!row) {
    row = vacant_row();
    row->file = share(file);
    index_.insert(row);
  }
  row->key = share(order_.key_of(file));
  return row;
}

int Rows::sorted_place(const Row* row) {
  // The natural order has no keys to search by: a folder goes below the leading folders if those
  // come first, and anything else goes to the end.
  if (order_.is_natural())
    return order_.folders_first && is_folder(row->key) ? end_of_leading_folders()
                                                       : sequence_.size();
  return sequence_.place_after_equals(
      [&](const Row* other) { return order_.compare(other->key, row->key) > 0; });
}

// The natural order mixes folders and files, so this cannot be found by bisection.
int Rows::end_of_leading_folders() {
  // Counting resumes where it last stopped, so folders added one after another are not walked
  // again each time.
  for (const Row* row = at(leading_folders_); row && is_folder(row->key); row = next(row))
    ++leading_folders_;
  return leading_folders_;
}
