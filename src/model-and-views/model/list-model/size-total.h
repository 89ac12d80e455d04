// SizeTotal: the sum of the sizes of a model's rows, read from the disk only once it is asked for.
#pragma once

#include "base/source.h"
#include "model-and-views/model/list-model/rows.h"

#include <functional>

class SizeTotal {
public:
  // `completed` is called when a sum that was not ready on request has become so.
  SizeTotal(Rows& rows, std::function<void()> completed)
      : rows_(rows), completed_(std::move(completed)) {}

  // Absent while counting goes on in idle time.
  std::optional<gint64> get();

  void row_added(const Row* row) { uncounted_.push_back(row->file); }
  void row_changed(Row* row);
  void row_removed(const Row* row) {
    if (row->is_counted())
      sum_ -= row->counted_size;
  }
  void clear();

private:
  // True when nothing is left.
  bool count_some();

  Rows& rows_;
  std::function<void()> completed_;
  gint64 sum_ = 0;
  // Keys into the rows, of files that may be gone by now.
  std::vector<KorvanFile*> uncounted_;
  Source counting_;
};
