/*
 * Watches the sizes allocated within one turn of the main loop and, once one comes up for the
 * third time, makes applied_to() enlarge the content until a size outside that cycle arrives or
 * release() is called.
 */
#include "widgets/icon-view/scrollbar-hold.h"

#include <algorithm>

namespace icon_view {

void ScrollbarHold::allocated(Size size) {
  if (std::ranges::count(cycle_, size) == 0)
    release();
  if (!allocations_.empty() && allocations_.back() == size)
    return;

  if (std::ranges::count(allocations_, size) >= 2)
    hold_through(size);
  allocations_.push_back(size);
  if (!forgetting_.active())
    forgetting_.start_idle(G_PRIORITY_HIGH, [this] { allocations_.clear(); });
}

// A width that changes tells of the vertical scrollbar, and a height of the horizontal one.
void ScrollbarHold::hold_through(Size size) {
  cycle_.assign(std::ranges::find(allocations_, size), allocations_.end());
  const auto [narrowest, widest] = std::ranges::minmax(cycle_, {}, &Size::width);
  const auto [lowest, highest] = std::ranges::minmax(cycle_, {}, &Size::height);
  // If views of 400 by 300 and 385 by 300 alternate, content claims a height of at least 301, too
  // high for either, so the vertical scrollbar stays.
  if (narrowest.width != widest.width)
    least_.height = highest.height + 1;
  if (lowest.height != highest.height)
    least_.width = widest.width + 1;
}

void ScrollbarHold::release() {
  cycle_.clear();
  least_ = {};
}

Size ScrollbarHold::applied_to(Size content) const {
  return {std::max(content.width, least_.width), std::max(content.height, least_.height)};
}

} // namespace icon_view
