// When items are measured. Laying out a name's text costs a thousand times more than finding the
// item its place, so a large model is laid out with estimates: what is on the screen is measured at
// once, the rest while nothing else is going on. The last layout is that of a single full pass.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

constexpr int most_items_measured_at_once = 3000;
constexpr gint64 slice_us = 4000;
// Below everything that the program puts off, so that none of it waits for thousands of slices.
constexpr int measuring_priority = G_PRIORITY_LOW + 100;

} // namespace

bool State::measures_lazily() const {
  return items().size() > most_items_measured_at_once;
}

// Tells whether the size has changed.
bool State::calculate_item_size(int item) {
  set_cell_data(item);
  std::vector<CellSize> sizes = cells.measure(widget());
  const Size size = stacked_size(sizes, orientation == GTK_ORIENTATION_HORIZONTAL, spacing);
  return grid.set_measurement(item, {std::move(sizes), size});
}

// Tells whether any of the items had yet to be measured.
bool State::measure(ItemRange range) {
  const int unmeasured = grid.unmeasured_count();
  for (const int item : range)
    if (!items()[item].measured)
      calculate_item_size(item);
  return grid.unmeasured_count() < unmeasured;
}

bool State::measure_visible_items() {
  const Rect visible = visible_area();
  if (!measure(grid.items_near(visible)))
    return false;
  // Their real sizes may bring their neighbours into sight, which would take yet another layout.
  measure(grid.items_near(visible.grown(visible.width / 2, visible.height / 2)));
  return true;
}

// Makes the layout exact for any screenful that shows the item.
void State::measure_around(int item) {
  const Rect visible = visible_area();
  if (!grid.is_provisional() || grid.touches(item, visible))
    return;
  do
    layout();
  while (measure(grid.items_near(grid.area_of(item).grown(visible.width, visible.height))));
}

void State::remeasure(int item) {
  if (!items()[item].measured)
    return;

  if (measures_lazily() && !grid.touches(item, visible_area())) {
    grid.forget_measurement(item);
    measure_rest_when_idle();
  } else if (calculate_item_size(item)) {
    queue_layout();
  } else {
    queue_draw_item(item);
  }
}

void State::measure_rest_when_idle() {
  if (grid.unmeasured_count() > 0 && !measuring_idle.active())
    measuring_idle.start_idle(measuring_priority, [this] { return measure_slice(); });
}

bool State::measure_slice() {
  const gint64 deadline = g_get_monotonic_time() + slice_us;
  bool outgrown = false;
  while (grid.unmeasured_count() > 0 && g_get_monotonic_time() < deadline) {
    while (!items().contains(next_to_measure) || items()[next_to_measure].measured)
      next_to_measure = (next_to_measure + 1) % items().size();
    calculate_item_size(next_to_measure);
    outgrown |= grid.outgrows_slots(next_to_measure);
  }

  // A new largest item moves all the others, which is better done early than late.
  const bool finished = grid.unmeasured_count() == 0;
  if ((outgrown || finished) && grid.is_provisional() && !layout_timer.active())
    layout();
  return grid.unmeasured_count() > 0;
}
