/*
 * Sums file sizes in short slices, taking files from a list that grows as rows are added. Each row
 * remembers what it contributed, so that a change or removal takes out exactly that amount. What
 * the first slice leaves goes on in idle time, and the callback tells when the list is empty.
 */
#include "model-and-views/model/list-model/size-total.h"

#include "model-and-views/model/time-slice.h"

std::optional<gint64> SizeTotal::get() {
  if (counting_.active())
    return std::nullopt;
  if (count_some())
    return sum_;

  counting_.start_idle(G_PRIORITY_LOW, [this] {
    if (!count_some())
      return true;
    // Stopped before the callback, so that a get() made from there is not turned away as still
    // counting.
    counting_.stop();
    completed_();
    return false;
  });
  return std::nullopt;
}

void SizeTotal::row_changed(Row* row) {
  // An uncounted row adds nothing to the sum yet, so there is nothing to take back.
  if (!row->is_counted())
    return;
  row_removed(row);
  row->counted_size = Row::not_counted;
  row_added(row);
}

void SizeTotal::clear() {
  sum_ = 0;
  uncounted_.clear();
  counting_.stop();
}

bool SizeTotal::count_some() {
  for (TimeSlice slice; !uncounted_.empty() && slice.has_room();) {
    Row* row = rows_.find(uncounted_.back());
    uncounted_.pop_back();
    // A file can be listed twice, as when it was removed and added again, but its row is counted
    // once.
    if (row && !row->is_counted()) {
      sum_ += row->counted_size = korvan_file_get_size(row->file);
      // Lets go of the listed record, which the file has just replaced.
      rows_.rekey_in_place(row);
    }
  }
  return uncounted_.empty();
}
