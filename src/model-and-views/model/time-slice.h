// TimeSlice: how much of a long chore may be done before the main loop gets its turn again.
#pragma once

#include <glib.h>

class TimeSlice {
public:
  // Call before each step. The first few are always granted, so a small chore ends in one go.
  bool has_room() { return ++steps_ <= min_steps || g_get_monotonic_time() < end_; }

private:
  static constexpr int min_steps = 64;
  static constexpr gint64 length = 10 * G_TIME_SPAN_MILLISECOND;

  int steps_ = 0;
  gint64 end_ = g_get_monotonic_time() + length;
};
