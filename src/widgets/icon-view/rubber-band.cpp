/*
 * Selects items by a rectangle stretched from a fixed start to the pointer, in the coordinates of
 * `bin_window`. Holding `no_dragging_` is what makes a band active, from start() to stop(). Motion
 * and scrolling lead to update(), which moves the end, invalidates the pixels that differ and
 * works out the items concerned from the state that start() saved in `selected_before_band`.
 */
#include "widgets/icon-view/state.h"

namespace icon_view {
namespace {

constexpr guint scroll_interval_ms = 30;

// As it is painted, with the pixels at both corners.
GdkRectangle painted_rectangle(Point start, Point end) {
  const Rect band = Rect::between(start, end);
  return {band.x, band.y, band.width + 1, band.height + 1};
}

} // namespace

void RubberBand::start(Point point) {
  stop();
  ItemList& items = view_.items();
  for (const int index : items.indices())
    items[index].selected_before_band = items[index].selected;
  selection_changes_ = items.selection_changes();
  start_ = end_ = point;
  choose_colors();
  gtk_grab_add(view_.widget());
  no_dragging_.emplace(view_.widget());
}

void RubberBand::stop() {
  if (!active())
    return;
  // From here active() is false, so the redraw queued below paints no band and clears it from the
  // view.
  no_dragging_.reset();
  scroll_timer_.stop();
  gtk_grab_remove(view_.widget());
  gtk_widget_queue_draw(view_.widget());
}

// The fill lies beneath the items, so it is mixed with the background once rather than blended.
void RubberBand::choose_colors() {
  Owned<GdkColor> color;
  guchar alpha = 0;
  gtk_widget_style_get(view_.widget(), "selection-box-color", out(color).get(),
                       "selection-box-alpha", &alpha, nullptr);
  outline_color_ = color ? *color : view_.style()->base[GTK_STATE_SELECTED];

  const GdkColor& base = view_.style()->base[GTK_STATE_NORMAL];
  // The share runs from 0 to 1. With alpha 51 it is 0.2, so an outline channel of 10000 over a
  // base of 60000 gives 50000.
  const double share = alpha / double(G_MAXUINT8);
  for (const auto channel : {&GdkColor::red, &GdkColor::green, &GdkColor::blue})
    fill_color_.*channel = guint16(share * outline_color_.*channel + (1 - share) * base.*channel);
}

void RubberBand::update() {
  if (!active())
    return;

  Point pointer;
  gdk_window_get_pointer(view_.bin_window, &pointer.x, &pointer.y, nullptr);
  const Point old_end = std::exchange(end_, {std::max(pointer.x, 0), std::max(pointer.y, 0)});
  invalidate_change(old_end);

  // Whatever else has changed the selection meanwhile may be anywhere.
  const bool everything =
      std::exchange(items_moved_, false) || view_.items().selection_changes() != selection_changes_;
  const bool changed =
      select_within(everything ? view_.items().indices() : items_affected(old_end));
  // Read after the band's own changes, so that they don't count as foreign next time, and before
  // the signal, so that changes made by its handlers do.
  selection_changes_ = view_.items().selection_changes();
  if (changed)
    view_.emit_selection_changed();
}

void RubberBand::items_moved(Point shift) {
  if (!active())
    return;
  start_ = {start_.x + shift.x, start_.y + shift.y};
  end_ = {end_.x + shift.x, end_.y + shift.y};
  // Makes the next update() look at all items, since any of them may have moved into the band or
  // out of it.
  items_moved_ = true;
}

void RubberBand::invalidate_change(Point old_end) const {
  const GdkRectangle before = painted_rectangle(start_, old_end);
  const GdkRectangle after = painted_rectangle(start_, end_);
  const Owned<GdkRegion> changed = vyo_compat_region_rectangle(&before);
  vyo_compat_region_union_with_rect(changed.get(), &after);

  GdkRectangle common;
  // Only the inside of the common part looks the same before and after, as its one-pixel edge may
  // be outline in one and fill in the other. Stretching from (10,10)-(50,40) to (10,10)-(60,40)
  // spares 39 by 29 pixels at (11,11).
  if (gdk_rectangle_intersect(&before, &after, &common) && common.width > 2 && common.height > 2) {
    const GdkRectangle inside{common.x + 1, common.y + 1, common.width - 2, common.height - 2};
    gdk_region_subtract(changed.get(), vyo_compat_region_rectangle(&inside).get());
  }
  gdk_window_invalidate_region(view_.bin_window, changed.get(), true);
}

// A move across the lines concerns those that were crossed; one along them, all that are covered.
ItemRange RubberBand::items_affected(Point old_end) const {
  const Grid& grid = view_.grid;
  const ItemRange crossed = grid.items_near(Rect::between(old_end, end_));
  if (grid.fills_columns() ? old_end.y == end_.y : old_end.x == end_.x)
    return crossed;

  const ItemRange covered = grid.items_near(Rect::between(start_, end_));
  return ItemRange(std::min(*crossed.begin(), *covered.begin()),
                   std::max(*crossed.end(), *covered.end()));
}

// Inside the band an item is the opposite of what it was before the band, outside it is that again.
bool RubberBand::select_within(ItemRange candidates) {
  const Rect band = Rect::between(start_, end_);
  bool changed = false;
  // An item selected before gives true != true, so unselected, inside the band, and false != true,
  // so selected again, once the band leaves it.
  for (const int index : candidates)
    changed |= view_.set_selected(index, view_.grid.has_cell_in(index, band) !=
                                             view_.items()[index].selected_before_band);
  return changed;
}

void RubberBand::follow_motion(Point pointer) {
  const Rect visible = view_.visible_area();
  // Zero inside the view, otherwise the signed distance beyond its edge: with edges at 100 and
  // 500, a pointer at 530 gives 30 and one at 90 gives -10.
  scroll_step_ = view_.grid.fills_columns()
                     ? pointer.x - std::clamp(pointer.x, visible.x, visible.right())
                     : pointer.y - std::clamp(pointer.y, visible.y, visible.bottom());
  if (scroll_step_ == 0)
    scroll_timer_.stop();
  else if (!scroll_timer_.active())
    scroll_timer_.start_timeout(scroll_interval_ms, [this] {
      // The step is read at each tick, so later motion changes the speed without a new timer. The
      // scroll leads to State::scrolled(), whose update() stretches the band even under a pointer
      // at rest.
      view_.main_adjustment().scroll_by(scroll_step_);
      return G_SOURCE_CONTINUE;
    });
  update();
}

void RubberBand::paint_fill(const GdkRegion* exposed) const {
  paint(exposed, fill_color_, true);
}

void RubberBand::paint_outline(const GdkRegion* exposed) const {
  paint(exposed, outline_color_, false);
}

void RubberBand::paint(const GdkRegion* exposed, const GdkColor& color, bool filled) const {
  if (!active())
    return;
  const Owned<cairo_t> cr = own(gdk_cairo_create(view_.bin_window));
  gdk_cairo_region(cr.get(), exposed);
  cairo_clip(cr.get());
  gdk_cairo_set_source_color(cr.get(), &color);

  const auto [x, y, width, height] = painted_rectangle(start_, end_);
  // An outline reaches one pixel further right and down than its size says, which takes up the 1
  // added by painted_rectangle().
  const int stroke = filled ? 0 : 1;
  vyo_compat_draw_rectangle(cr.get(), filled, x, y, width - stroke, height - stroke);
}

} // namespace icon_view
