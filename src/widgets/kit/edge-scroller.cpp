#include "widgets/kit/edge-scroller.h"

#include "widgets/vyo-compat.h"

#include <algorithm>

namespace {

constexpr guint step_interval_ms = 50;
constexpr int edge_width = 40;
constexpr int pixels_per_depth = 2;

bool step(GtkAdjustment* adjustment, int position, int extent) {
  const int depth = depth_in_edge(position, extent, edge_width);
  if (!adjustment || depth == 0)
    return false;
  const double before = vyo_compat_adjustment_get_value(adjustment);
  const double last =
      vyo_compat_adjustment_get_upper(adjustment) - vyo_compat_adjustment_get_page_size(adjustment);
  vyo_compat_adjustment_set_value(adjustment, std::min(before + depth * pixels_per_depth, last));
  return vyo_compat_adjustment_get_value(adjustment) != before;
}

bool step_both(GtkWidget* widget, GtkAdjustment* horizontal, GtkAdjustment* vertical) {
  if (!vyo_compat_widget_get_realized(widget))
    return false;
  GdkWindow* window = vyo_compat_widget_get_window(widget);
  GdkPoint pointer;
  gdk_window_get_pointer(window, &pointer.x, &pointer.y, nullptr);
  const bool moved_down = step(vertical, pointer.y, gdk_window_get_height(window));
  const bool moved_across = step(horizontal, pointer.x, gdk_window_get_width(window));
  return moved_down || moved_across;
}

} // namespace

int depth_in_edge(int position, int extent, int edge) {
  return position <= edge ? position - edge : std::max(position + edge - extent, 0);
}

void EdgeScroller::start(GtkWidget* widget, GtkAdjustment* horizontal, GtkAdjustment* vertical,
                         std::function<void()> scrolled) {
  if (active())
    return;
  const auto tick = [widget, horizontal = share(horizontal), vertical = share(vertical),
                     scrolled = std::move(scrolled)] {
    if (step_both(widget, horizontal, vertical) && scrolled)
      scrolled();
    return true;
  };
  timer_.start_timeout(step_interval_ms, tick, G_PRIORITY_LOW);
}
