/*
 * Projects the remaining time from the pace so far: 30 seconds for 20 percent gives 30 * 100 / 20
 * - 30 = 120 seconds, shown as 2 minutes.
 */
#include "window-and-dialogs/dialogs/remaining-time.h"

#include "base/kit.h"

#include <algorithm>

namespace {

constexpr unsigned long minute = 60;
constexpr unsigned long hour = 60 * minute;

} // namespace

std::string remaining_time_text(double elapsed_seconds, double percent) {
  const double estimate = percent > 0 ? elapsed_seconds * 100 / percent - elapsed_seconds : 0;
  // Keeps the cast in range when a tiny percentage gives a huge estimate; above 100 percent the
  // negative result becomes 0, hence a blank.
  const auto seconds = static_cast<unsigned long>(std::clamp(estimate, 0.0, double(G_MAXUINT)));
  // Exactly 3600 seconds still reads as 60 minutes, and divisions round down.
  if (seconds > hour)
    return format_text(plural("(%lu hour remaining)", "(%lu hours remaining)", seconds / hour),
                       seconds / hour);
  if (seconds > minute)
    return format_text(
        plural("(%lu minute remaining)", "(%lu minutes remaining)", seconds / minute),
        seconds / minute);
  if (seconds > 0)
    return format_text(plural("(%lu second remaining)", "(%lu seconds remaining)", seconds),
                       seconds);
  return " ";
}
