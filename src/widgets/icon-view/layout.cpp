// When the grid is laid out, and how the windows and the scroll position follow it.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

// Lets a burst of changes share one layout.
constexpr guint layout_delay_ms = 100;

} // namespace

void State::invalidate_sizes() {
  grid.forget_measurements();
  queue_layout();
}

// A timer that is already running is left alone, so further changes do not put the layout off: it
// comes about 100 ms after the first of them.
void State::queue_layout() {
  scrollbar_hold.release();
  if (!layout_timer.active())
    layout_timer.start_timeout(
        layout_delay_ms, [this] { layout(); }, G_PRIORITY_DEFAULT_IDLE);
}

// For what cannot be done without knowing where every item is.
void State::flush_layout() {
  if (layout_timer.active())
    layout();
}

// Lays the grid out anew while what the user looks at stays in place. The scroll position and the
// anchor have to be taken before lay_out_keeping() moves the items.
void State::layout() {
  if (!model)
    return gtk_widget_queue_draw(widget());

  laying_out = true;
  const Point scroll = visible_area().origin();
  const int position = main_adjustment().value();
  // At position 0 there is no anchor, so a view at its start stays there even if new items come in
  // before the others.
  const std::optional<Anchor> anchor = position > 0 ? grid.anchor_at(scroll) : std::nullopt;
  // Who has scrolled to the end of an estimate wants to see the real end.
  const bool stay_at_end = position > 0 && position >= int(main_adjustment().largest_value()) &&
                           grid.is_provisional() && !layout_timer.active();

  const int first = anchor ? anchor->item : 0;
  // A large model has just the anchor measured beforehand, or the first item if there is none; the
  // loop below sees to what is in sight.
  measure(measures_lazily() ? ItemRange(first, first + 1) : items().indices());
  // Newly measured items can change the layout and so bring others into sight. Another round
  // follows only if the last one measured something, so the loop ends once no unmeasured item is
  // left in sight.
  do
    lay_out_keeping(anchor, stay_at_end);
  while (measure_visible_items());
  laying_out = false;

  // The timer must not be stopped earlier, because stay_at_end depends on whether a layout was
  // still queued.
  layout_timer.stop();
  measure_rest_when_idle();
  editor.allocate();
  gtk_widget_queue_draw(widget());

  // The press and the rubber band are kept in content coordinates, so they move along with the
  // scroll position. If it goes from 500 to 620, a press at y 540 becomes 660, still 40 below the
  // top of the view.
  const Point shift{horizontal.value() - scroll.x, vertical.value() - scroll.y};
  press.point = {press.point.x + shift.x, press.point.y + shift.y};
  rubber_band.items_moved(shift);
}

void State::lay_out_keeping(const std::optional<Anchor>& anchor, bool stay_at_end) {
  grid.lay_out(grid_settings());
  if (const Size size = bin_window_size(); bin_window)
    gdk_window_resize(bin_window, size.width, size.height);
  // The new content sizes have to be set before scrolling, since largest_value() and the reachable
  // positions follow from them.
  horizontal.set_content_size(content_size().width);
  vertical.set_content_size(content_size().height);

  const Adjustment& adjustment = main_adjustment();
  if (stay_at_end) {
    adjustment.scroll_to(adjustment.largest_value());
  } else if (anchor) {
    const Point wanted = grid.scroll_for(*anchor);
    adjustment.scroll_to(grid.fills_columns() ? wanted.x : wanted.y);
  }
}

GridSettings State::grid_settings() const {
  const Rect visible = visible_area();
  return {
      .viewport = {visible.width, visible.height},
      .fills_columns = layout_mode == VYO_ICON_VIEW_LAYOUT_COLS,
      .cells_beside = orientation == GTK_ORIENTATION_HORIZONTAL,
      .right_to_left = gtk_widget_get_direction(widget()) == GTK_TEXT_DIR_RTL,
      .columns = columns,
      .item_width = item_width,
      .cell_spacing = spacing,
      .row_spacing = row_spacing,
      .column_spacing = column_spacing,
      .margin = margin,
      .focus = style_number("focus-line-width"),
      .cells = cells.styles(),
  };
}

// The window covers at least the visible area, so that presses on the blank space beyond the last
// item reach it too; button_press() ignores other windows.
Size State::bin_window_size() const {
  const Rect visible = visible_area();
  return {std::max(content_size().width, visible.width),
          std::max(content_size().height, visible.height)};
}

void State::size_request(GtkRequisition* requisition) const {
  *requisition = {grid.size().width, grid.size().height};
  if (editor.widget()) {
    GtkRequisition unused;
    // GTK 2 expects a child to be asked for its size before it is allocated one. The answer itself
    // is not needed.
    vyo_compat_widget_size_request(editor.widget(), &unused);
  }
}

void State::size_allocate(GtkAllocation* allocation) {
  vyo_compat_widget_set_allocation(widget(), *allocation);
  if (bin_window) {
    GdkWindow* window = vyo_compat_widget_get_window(widget());
    const auto [x, y, width, height] = *allocation;
    // With a negative coordinate the window is resized but not moved.
    if (x < 0 || y < 0)
      gdk_window_resize(window, width, height);
    else
      gdk_window_move_resize(window, x, y, width, height);
  }

  scrollbar_hold.allocated({allocation->width, allocation->height});
  horizontal.set_page(allocation->width, content_size().width);
  vertical.set_page(allocation->height, content_size().height);
  // Comes last, because the grid is laid out for the viewport that the new page sizes describe.
  layout();
}

void vyo_icon_view_invalidate_sizes(VyoIconView* icon_view) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->invalidate_sizes();
}
