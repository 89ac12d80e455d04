#include "model-and-views/model/list-model/rows.h"

namespace {

Row* row_at(GSequenceIter* place) {
  return g_sequence_iter_is_end(place) ? nullptr : static_cast<Row*>(g_sequence_get(place));
}

Row* previous(const Row* row) {
  GSequenceIter* place = g_sequence_iter_prev(row->place);
  return place == row->place ? nullptr : row_at(place);
}

Rows::Permutation unless_identity(Rows::Permutation permutation) {
  return std::ranges::is_sorted(permutation) ? Rows::Permutation() : std::move(permutation);
}

} // namespace

Row* Rows::find(KorvanFile* file) {
  return index_.find(file);
}

Row* Rows::at(int position) const {
  return row_at(g_sequence_get_iter_at_pos(sequence_.get(), position));
}

Row* Rows::next(const Row* row) {
  return row_at(g_sequence_iter_next(row->place));
}

int Rows::position_of(const Row* row) {
  return g_sequence_iter_get_position(row->place);
}

Row* Rows::insert(KorvanFile* file, int position) {
  leading_folders_ = std::min(leading_folders_, position);
  return link(new_row(file), g_sequence_get_iter_at_pos(sequence_.get(), position));
}

Row* Rows::insert_sorted(KorvanFile* file) {
  Row* row = new_row(file);
  return link(row, sorted_place(row));
}

Row* Rows::insert_beside_first(KorvanFile* file) {
  const Row* first = at(0);
  return insert(file, first && order_.compare(order_.key_of(file), first->key) >= 0 ? 1 : 0);
}

void Rows::remove(Row* row) {
  if (leading_folders_ > 0 && position_of(row) < leading_folders_)
    --leading_folders_;
  g_sequence_remove(row->place);
  index_.erase(row);
  *row = Row();
  vacant_.push_back(row);
}

void Rows::clear() {
  sequence_ = own(g_sequence_new(nullptr));
  leading_folders_ = 0;
  index_.clear();
  vacant_ = {};
  std::exchange(storage_, {}).clear();
}

bool Rows::rekey_in_place(Row* row) {
  KorvanVfsInfo* key = order_.key_of(row->file);
  if (!order_.is_natural() && order_.compare(key, row->key) != 0) {
    const Row* above = previous(row);
    const Row* below = next(row);
    if ((above && order_.compare(above->key, key) > 0) ||
        (below && order_.compare(key, below->key) > 0))
      return false;
  }
  row->key = share(key);
  return true;
}

Rows::Permutation Rows::move_into_place(const std::vector<Row*>& strays) {
  std::unordered_map<const Row*, int> origins;
  std::vector<bool> vacated(index_.size());
  for (const Row* row : strays)
    vacated[origins[row] = position_of(row)] = true;

  for (Row* row : strays)
    g_sequence_remove(row->place);
  for (Row* row : strays) {
    row->key = share(order_.key_of(row->file));
    link(row, sorted_place(row));
  }

  // The other rows have kept their order, and fill the positions that are left.
  constexpr int open = -1;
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
    row->key = share(order_.key_of(row->file));
    sorted.push_back({row->key, {row, int(sorted.size())}});
  }
  sort_by_key(sorted, order_);

  Permutation permutation;
  permutation.reserve(sorted.size());
  GSequenceIter* place = g_sequence_get_begin_iter(sequence_.get());
  for (const Keyed<Origin>& entry : sorted) {
    const Origin& origin = entry.item;
    g_sequence_set(place, origin.row);
    origin.row->place = std::exchange(place, g_sequence_iter_next(place));
    permutation.push_back(origin.position);
  }
  leading_folders_ = 0;
  return permutation;
}

Row* Rows::vacant_row() {
  if (vacant_.empty())
    return &storage_.emplace_back();
  Row* row = vacant_.back();
  vacant_.pop_back();
  return row;
}

Row* Rows::new_row(KorvanFile* file) {
  Row* row = index_.find(file);
  if (!row) {
    row = vacant_row();
    row->file = share(file);
    index_.insert(row);
  }
  row->key = share(order_.key_of(file));
  return row;
}

Row* Rows::link(Row* row, GSequenceIter* before) {
  row->place = g_sequence_insert_before(before, row);
  return row;
}

GSequenceIter* Rows::sorted_place(const Row* row) {
  if (order_.is_natural())
    return order_.folders_first && is_folder(row->key) ? end_of_leading_folders()
                                                       : g_sequence_get_end_iter(sequence_.get());

  const auto compare = [](gconstpointer a, gconstpointer b, gpointer rows) {
    return static_cast<Rows*>(rows)->order_.compare(static_cast<const Row*>(a)->key,
                                                    static_cast<const Row*>(b)->key);
  };
  return g_sequence_search(sequence_.get(), const_cast<Row*>(row), compare, this);
}

// The natural order mixes folders and files, so this cannot be found by bisection.
GSequenceIter* Rows::end_of_leading_folders() {
  for (const Row* row = at(leading_folders_); row && is_folder(row->key); row = next(row))
    ++leading_folders_;
  return g_sequence_get_iter_at_pos(sequence_.get(), leading_folders_);
}
