// Painting the items, the drop indicator and the drag icon.
#include "widgets/icon-view/state.h"
#include "widgets/kit/cell-painting.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

constexpr int drop_line_width = 2;

// The line lies across the item's edge: for an item at x 50 the left one covers 49 and 50. No drop
// gives an empty rectangle, which paint_drop_indicator() recognises by its width of 0.
Rect drop_indicator_for(const Rect& item, VyoIconViewDropPosition position) {
  switch (position) {
  case VYO_ICON_VIEW_DROP_INTO: return item;
  case VYO_ICON_VIEW_DROP_LEFT: return {item.x - 1, item.y, drop_line_width, item.height};
  case VYO_ICON_VIEW_DROP_RIGHT: return {item.right() - 1, item.y, drop_line_width, item.height};
  case VYO_ICON_VIEW_DROP_ABOVE: return {item.x, item.y - 1, item.width, drop_line_width};
  case VYO_ICON_VIEW_DROP_BELOW: return {item.x, item.bottom() - 1, item.width, drop_line_width};
  case VYO_ICON_VIEW_NO_DROP: break;
  }
  return {};
}

} // namespace

bool State::expose(GdkEventExpose* event) {
  // While a layout is queued the positions are out of date, and layout() ends by asking for a
  // redraw, so nothing is lost by not painting now. A pending scroll is tried last, and thus not
  // before the layout is done.
  if (event->window != bin_window || layout_timer.active() || start_pending_scroll())
    return false;

  // The order makes the layers: the band's fill lies under the items, its outline over them.
  rubber_band.paint_fill(event->region);
  paint_items(event);
  paint_drop_indicator();
  rubber_band.paint_outline(event->region);
  parent_class<GtkWidgetClass>()->expose_event(widget(), event);
  return false;
}

void State::paint_items(const GdkEventExpose* event) {
  const Rect exposed{event->area.x, event->area.y, event->area.width, event->area.height};
  for (const int item : grid.items_near(exposed)) {
    const GdkRectangle area = to_gdk(grid.area_of(item));
    // The exposed region may consist of several separate rectangles, and items_near() went by the
    // box around them, so items in the gaps are left out here.
    if (gdk_region_rect_in(event->region, &area) != GDK_OVERLAP_RECTANGLE_OUT)
      paint_item(item, exposed, bin_window, {area.x, area.y});
  }
}

// Paints one item with its top left at the given corner, which lets the view and the drag icon
// share the code. With an item at 300, 200 and the corner at 1, 1, a cell at 310, 204 is painted
// at 11, 5.
void State::paint_item(int item, const Rect& clip, GdkDrawable* drawable, Point corner) {
  const bool selected = items()[item].selected;
  GtkCellRendererState flags{};
  if (selected)
    flags |= GTK_CELL_RENDERER_SELECTED;
  if (item == prelit_item)
    flags |= GTK_CELL_RENDERER_PRELIT;
  if (item == cursor.item && draws_focus)
    flags |= GTK_CELL_RENDERER_FOCUSED;

  set_cell_data(item);
  const Rect whole = grid.area_of(item);
  for (const CellPlace& place : grid.cells_of(item)) {
    const Cell* cell = cells.at(place.cell);
    if (!cell || !cell->is_visible())
      continue;

    const Rect area = place.area.moved(corner.x - whole.x, corner.y - whole.y);
    // Text cells get a rounded box behind them; the others show the selection through the renderer
    // flag alone.
    if (selected && cell->is_text())
      paint_selection(area, clip, drawable);
    const GdkRectangle cell_area = to_gdk(area);
    gtk_cell_renderer_render(cell->renderer, drawable, widget(), &cell_area, &cell_area, &cell_area,
                             flags);
  }
}

// The clip belongs to a cairo context made for this one box, so it cannot affect later painting.
void State::paint_selection(const Rect& area, const Rect& clip, GdkDrawable* drawable) const {
  const Owned<cairo_t> cr = own(gdk_cairo_create(drawable));
  cairo_rectangle(cr.get(), clip.x, clip.y, clip.width, clip.height);
  cairo_clip(cr.get());
  fill_rounded_box(cr.get(), to_gdk(area),
                   style()->base[cell_text_state(widget(), GTK_CELL_RENDERER_SELECTED)]);
}

void State::paint_drop_indicator() const {
  const int item = drag_and_drop.drop_item;
  // The item is checked first, since no_item is no index that the grid could look up.
  if (item == no_item || !grid.touches(item, visible_area()))
    return;
  const Rect rect = drop_indicator_for(grid.area_of(item), drag_and_drop.drop_position);
  if (rect.width > 0)
    gtk_paint_focus(style(), bin_window, vyo_compat_widget_get_state(widget()), nullptr, widget(),
                    "iconview-drop-indicator", rect.x, rect.y, rect.width, rect.height);
}

// The pixmap is 2 pixels larger than the item both ways, and the item starts at 1, 1, which leaves
// room for the frame: an item of 80 by 60 gets a pixmap of 82 by 62. The depth of -1 means that of
// bin_window, so the window has to exist.
Ref<GdkPixmap> State::create_drag_icon(int item) {
  const Rect area = grid.area_of(item);
  Ref<GdkPixmap> icon = adopt(gdk_pixmap_new(bin_window, area.width + 2, area.height + 2, -1));
  const Owned<cairo_t> cr = own(gdk_cairo_create(icon));
  gdk_cairo_set_source_color(cr.get(), &style()->base[vyo_compat_widget_get_state(widget())]);
  cairo_paint(cr.get());

  // The background is painted before the item and the frame after it, because each covers what
  // lies beneath.
  paint_item(item, {0, 0, area.width, area.height}, icon, {1, 1});

  gdk_cairo_set_source_color(cr.get(), &style()->black);
  vyo_compat_draw_rectangle(cr.get(), false, 1, 1, area.width + 1, area.height + 1);
  return icon;
}

// Whatever scrolls into sight is painted anyway, so an item that is out of sight costs nothing.
void State::queue_draw_item(int item) const {
  if (!bin_window || item == no_item || !grid.touches(item, visible_area()))
    return;
  const int focus = style_number("focus-line-width");
  // The redrawn area is larger by the width of the focus line, so that a line around the item is
  // renewed with it.
  const GdkRectangle area = to_gdk(grid.area_of(item).grown(focus, focus));
  gdk_window_invalidate_rect(bin_window, &area, true);
}

// An unknown row gives null, and so does a view without its window, from which the pixmap takes
// its depth.
Ref<GdkPixmap> vyo_icon_view_create_drag_icon(VyoIconView* icon_view, GtkTreePath* path) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), nullptr);
  g_return_val_if_fail(gtk_tree_path_get_depth(path) > 0, nullptr);
  State& view = *icon_view->state;
  const int item = view.item_of(path);
  return view.bin_window && item != no_item ? view.create_drag_icon(item) : nullptr;
}
