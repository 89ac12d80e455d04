// EdgeScroller: scrolls a widget while a drag hovers near its edges.
#pragma once

#include "base/source.h"
#include "widgets/kit/toolkit.h"

#include <functional>

// How far a position is into an edge of that width: negative at the start, positive at the end.
int depth_in_edge(int position, int extent, int edge);

class EdgeScroller {
public:
  // Does nothing while it runs. The widget has to outlive the scroller or stop it. Either
  // adjustment may be null; `scrolled` is called after every step that moved one.
  void start(GtkWidget* widget, GtkAdjustment* horizontal, GtkAdjustment* vertical,
             std::function<void()> scrolled = {});
  void stop() { timer_.stop(); }
  bool active() const { return timer_.active(); }

private:
  Source timer_;
};
