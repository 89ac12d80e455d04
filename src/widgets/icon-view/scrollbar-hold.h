// ScrollbarHold: ends the back and forth of a scrollbar that seems needed only while it is hidden.
//
// Items of unequal size can need less room in a smaller view. A scrolled window then shows and
// hides its scrollbar without end, unless the content claims to be a little larger than it is.
#pragma once

#include "base/source.h"
#include "widgets/icon-view/grid/geometry.h"

#include <vector>

namespace icon_view {

class ScrollbarHold {
public:
  void allocated(Size size);
  void release();
  // The size to announce for content of that size.
  Size applied_to(Size content) const;

private:
  void hold_through(Size size);

  // Of this turn of the main loop, so that the user's own resizing is never taken for a cycle.
  std::vector<Size> allocations_;
  Source forgetting_;
  std::vector<Size> cycle_;
  Size least_{};
};

} // namespace icon_view
