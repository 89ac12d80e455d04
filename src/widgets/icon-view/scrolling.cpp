// The adjustments, bringing items into view, and telling what is where on the screen.
#include "widgets/icon-view/state.h"

#include <cmath>

using namespace icon_view;
using State = VyoIconView::State;

namespace {

constexpr double page_increment_share = 0.9;
constexpr double step_increment_share = 0.1;
constexpr double wheel_exponent = 2.0 / 3.0;

// An item as seen along one axis, its start counted from the view's.
struct Extent {
  int start;
  int size;
  int view_size;
  bool level_with_reference;
};

// The distance to scroll by so that the item and its focus line come into view, 0 if nothing need
// move. In a view of 100 with a focus line of 1, an item from 90 to 120 gives 21, and one from -10
// to 20 gives -11. `only_when_hidden` swaps the edges tested, so an item partly in view stays
// where it is. One that doesn't fit is scrolled to its end instead of its start.
int distance_to_reveal(const Extent& item, int focus, bool only_when_hidden) {
  const int end = item.start + item.size;
  const int to_show_end = end + focus - item.view_size;
  const bool fits = item.size < item.view_size;

  if ((only_when_hidden ? end : item.start) - focus < 0)
    return fits ? item.start - focus : to_show_end;
  if ((only_when_hidden ? item.start : end) + focus > item.view_size)
    return fits || !item.level_with_reference ? to_show_end : 0;
  return 0;
}

} // namespace

double Adjustment::largest_value() const {
  // Never less than the lower bound, even when the page exceeds the content, so that the bounds of
  // the clamp in scroll_to() stay in order.
  return std::max(vyo_compat_adjustment_get_lower(object),
                  vyo_compat_adjustment_get_upper(object) -
                      vyo_compat_adjustment_get_page_size(object));
}

void Adjustment::scroll_to(double value) const {
  vyo_compat_adjustment_set_value(
      object, std::clamp(value, vyo_compat_adjustment_get_lower(object), largest_value()));
}

void Adjustment::scroll_by(double distance) const {
  scroll_to(vyo_compat_adjustment_get_value(object) + distance);
}

void Adjustment::set_page(int page_size, int content_size) const {
  const int upper = std::max(page_size, content_size);
  // With a page of 200 and content of 500, a value of 400 is cut to 300. The upper bound is at
  // least the page, so this limit is not negative.
  const double value = std::min<double>(vyo_compat_adjustment_get_value(object), upper - page_size);
  gtk_adjustment_configure(object, value, 0, upper, step_increment_share * page_size,
                           page_increment_share * page_size, page_size);
}

void Adjustment::set_content_size(int size) const {
  if (vyo_compat_adjustment_get_upper(object) == size)
    return;
  vyo_compat_adjustment_set_upper(object, size);
  // Brings the value back into range if the content has shrunk.
  scroll_by(0);
}

void State::set_scroll_adjustments(GtkAdjustment* new_horizontal, GtkAdjustment* new_vertical) {
  const bool horizontal_replaced = replace_adjustment(horizontal, new_horizontal);
  // The call stands first so that `||` cannot skip it, and scrolled() runs once for both.
  if (replace_adjustment(vertical, new_vertical) || horizontal_replaced)
    scrolled();
}

bool State::replace_adjustment(Adjustment& adjustment, GtkAdjustment* replacement) {
  // Null keeps the adjustment in place; only where there is none yet does it lead to an empty new
  // one.
  if (adjustment.object && (!replacement || adjustment.object == replacement))
    return false;
  adjustment.object =
      sink(replacement ? replacement : GTK_ADJUSTMENT(gtk_adjustment_new(0, 0, 0, 0, 0, 0)));
  adjustment.on_value_changed =
      connect_signal(adjustment.object, "value-changed", [this] { scrolled(); });
  return true;
}

const Adjustment& State::main_adjustment() const {
  return layout_mode == VYO_ICON_VIEW_LAYOUT_COLS ? horizontal : vertical;
}

Rect State::visible_area() const {
  const GtkAllocation allocation = vyo_compat_widget_get_allocation(widget());
  return {horizontal.value(), vertical.value(), allocation.width, allocation.height};
}

void State::scrolled() {
  if (!bin_window)
    return;
  // Without `laying_out`, a scroll made during a layout would start another from within it, or
  // stretch the band over items still being placed.
  if (!laying_out && grid.is_provisional() && !layout_timer.active())
    layout();

  gdk_window_move(bin_window, -horizontal.value(), -vertical.value());
  gtk_widget_queue_draw(widget());
  if (!laying_out)
    rubber_band.update();
}

// Columns grow sideways, so that is where the ordinary wheel takes them.
bool State::scroll_wheel(GdkEventScroll* event) const {
  const bool up = event->direction == GDK_SCROLL_UP;
  if (layout_mode != VYO_ICON_VIEW_LAYOUT_COLS || (!up && event->direction != GDK_SCROLL_DOWN))
    return false;
  // Grows more slowly than the page: 100 for a page of 1000, 36 for one of 216.
  const double step =
      std::pow(vyo_compat_adjustment_get_page_size(horizontal.object), wheel_exponent);
  horizontal.scroll_by(up ? -step : step);
  return true;
}

// An item too large for the view is left alone when it lies level with `reference`.
void State::scroll_to_item(int item, int reference, bool only_when_hidden) {
  // `item` must exist, as it serves as an index at once; only `reference` may be no_item.
  if (!items()[item].placed)
    flush_layout();
  measure_around(item);

  const Rect view = visible_area();
  const Rect area = grid.area_of(item);
  const bool same_y = reference != no_item && grid.area_of(reference).y == area.y;
  const bool same_x = reference != no_item && grid.area_of(reference).x == area.x;
  const int focus = style_number("focus-line-width");
  vertical.scroll_by(distance_to_reveal({area.y - view.y, area.height, view.height, same_y}, focus,
                                        only_when_hidden));
  horizontal.scroll_by(distance_to_reveal({area.x - view.x, area.width, view.width, same_x}, focus,
                                          only_when_hidden));
  announce_scroll();
}

void State::scroll_aligned(int item, Alignment alignment) {
  measure_around(item);
  const Rect view = visible_area();
  const Rect area = grid.area_of(item);
  const int focus = style_number("focus-line-width");
  // Alignment 0 puts the item at the top, 1 at the bottom. For an item 100 high at 500, a view of
  // 300, a focus line of 1 and an alignment of 0.5, the value is 399.
  vertical.scroll_to(area.y - focus - double(alignment.row) * (view.height - area.height));
  horizontal.scroll_to(area.x - focus - double(alignment.column) * (view.width - area.width));
  announce_scroll();
}

void State::announce_scroll() const {
  gtk_adjustment_changed(horizontal.object);
  gtk_adjustment_changed(vertical.object);
}

// Without a layout to scroll in, the request waits for the first exposure after the next one.
void State::request_scroll(PendingScroll request) {
  const bool must_wait = !bin_window || layout_timer.active();
  // A new request displaces a waiting one in either case. `request` is a copy because
  // start_pending_scroll() passes `pending_scroll` itself, which is overwritten here before the
  // request is carried out.
  pending_scroll = must_wait ? request : PendingScroll();
  if (must_wait || request.item == no_item)
    return;

  if (request.alignment)
    scroll_aligned(request.item, *request.alignment);
  else
    scroll_to_item(request.item);
}

// Tells whether a scroll is under way, so that there is no point in painting yet.
bool State::start_pending_scroll() {
  if (pending_scroll.item != no_item && !scroll_idle.active())
    scroll_idle.start_idle(G_PRIORITY_DEFAULT_IDLE, [this] {
      // If a layout is due again by now, request_scroll() puts the request back, and the exposure
      // queued next can take it up again.
      request_scroll(pending_scroll);
      gtk_widget_queue_draw(widget());
    });
  return scroll_idle.active();
}

void vyo_icon_view_scroll_to_path(VyoIconView* icon_view, GtkTreePath* path, bool use_align,
                                  float row_align, float col_align) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  g_return_if_fail(gtk_tree_path_get_depth(path) > 0);
  g_return_if_fail(row_align >= 0.0 && row_align <= 1.0);
  g_return_if_fail(col_align >= 0.0 && col_align <= 1.0);
  State& view = *icon_view->state;
  // A path that leads to no item scrolls nothing but still cancels a waiting request.
  view.request_scroll({view.item_of(path),
                       use_align ? std::optional(Alignment{row_align, col_align}) : std::nullopt});
}

void vyo_icon_view_widget_to_icon_coords(VyoIconView* icon_view, int x, int y, int* icon_x,
                                         int* icon_y) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // The icon window is shifted by the scroll values: scrolled by 200, x 15 in the widget is 215
  // there.
  answer(icon_x, x + icon_view->state->horizontal.value());
  answer(icon_y, y + icon_view->state->vertical.value());
}

void vyo_icon_view_icon_to_widget_coords(VyoIconView* icon_view, int icon_x, int icon_y, int* x,
                                         int* y) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  answer(x, icon_x - icon_view->state->horizontal.value());
  answer(y, icon_y - icon_view->state->vertical.value());
}

bool vyo_icon_view_get_visible_range(VyoIconView* icon_view, TreePath* start, TreePath* end) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  const State& view = *icon_view->state;
  const Rect visible = view.visible_area();

  int first = no_item;
  int last = no_item;
  // items_near() only narrows the search; of the items that do touch the area, the first and the
  // last met are kept.
  for (const int item : view.grid.items_near(visible))
    if (view.grid.touches(item, visible)) {
      first = first == no_item ? item : first;
      last = item;
    }
  answer(start, path_or_null(first));
  answer(end, path_or_null(last));
  // False as well when the caller asked for neither end.
  return (start || end) && first != no_item;
}
