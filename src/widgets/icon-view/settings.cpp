// The settings' getters and setters.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

// Stores a setting that affects the layout and does the follow-up work only when the value really
// changes. On a fresh view, where spacing is 0, setting it to 6 stores 6, ends any edit, runs
// invalidate_sizes and notifies "spacing"; a second call with 6 returns at once. T is deduced from
// both the member and the value, so the two types have to be identical.
template <typename T>
void change_layout(State& view, T State::*setting, T value, const char* property,
                   void (State::*apply)() = &State::invalidate_sizes) {
  // The store comes first, so cancel, apply and the notification below already see the new value.
  // An equal value is merely written over itself.
  if (std::exchange(view.*setting, value) == value)
    return;
  // The edit ends before apply, so that the function changing cells or sizes doesn't run under an
  // open editor.
  view.editor.cancel();
  (view.*apply)();
  // Notifying comes last, so that handlers find both the new value and the work of apply in place.
  view.notify(property);
}

// For settings that leave the layout and a running edit alone. It takes a reference instead of a
// State member pointer, which lets it reach fields inside helpers, such as search.enabled.
template <typename T> void change(State& view, T& setting, T value, const char* property) {
  if (std::exchange(setting, value) != value)
    view.notify(property);
}

// Any type will do as long as there is no model, or no column, to have another.
GType type_of_column(const State& view, int column, GType wanted) {
  // Returning `wanted` makes the caller's comparison succeed. With no model, text column 3 yields
  // G_TYPE_STRING and is accepted, so columns can be chosen before a model is set. With a model
  // the real type comes back, and a string column offered for pixbufs is refused.
  return view.model && column != no_column ? gtk_tree_model_get_column_type(view.model, column)
                                           : wanted;
}

} // namespace

int vyo_icon_view_get_pixbuf_column(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), no_column);
  return icon_view->state->pixbuf_column;
}

void vyo_icon_view_set_pixbuf_column(VyoIconView* icon_view, int column) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  const GType column_type = type_of_column(*icon_view->state, column, GDK_TYPE_PIXBUF);
  // The comparison is exact, and a refusal leaves the old column in place without a notification.
  // The value -1 passes, as type_of_column then echoes the wanted type.
  g_return_if_fail(column_type == GDK_TYPE_PIXBUF);
  // A different column can mean a different set of cells, not just other sizes, hence
  // update_own_cells in place of the default invalidate_sizes.
  change_layout(*icon_view->state, &State::pixbuf_column, column, "pixbuf-column",
                &State::update_own_cells);
}

int vyo_icon_view_get_text_column(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), no_column);
  return icon_view->state->text_column;
}

void vyo_icon_view_set_text_column(VyoIconView* icon_view, int column) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  const GType column_type = type_of_column(*icon_view->state, column, G_TYPE_STRING);
  g_return_if_fail(column_type == G_TYPE_STRING);
  change_layout(*icon_view->state, &State::text_column, column, "text-column",
                &State::update_own_cells);
}

int vyo_icon_view_get_markup_column(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), no_column);
  return icon_view->state->markup_column;
}

// Checked as a string, like the text column. Setting it leaves text_column as it was; State holds
// a field for each column, but only one own_text_cell besides own_pixbuf_cell.
void vyo_icon_view_set_markup_column(VyoIconView* icon_view, int column) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  const GType column_type = type_of_column(*icon_view->state, column, G_TYPE_STRING);
  g_return_if_fail(column_type == G_TYPE_STRING);
  change_layout(*icon_view->state, &State::markup_column, column, "markup-column",
                &State::update_own_cells);
}

VyoIconViewLayoutMode vyo_icon_view_get_layout_mode(VyoIconView* icon_view) {
  // The fallback for a wrong instance equals the initial value of the field, so the result alone
  // doesn't tell the two apart.
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), VYO_ICON_VIEW_LAYOUT_ROWS);
  return icon_view->state->layout_mode;
}

void vyo_icon_view_set_layout_mode(VyoIconView* icon_view, VyoIconViewLayoutMode layout_mode) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change_layout(*icon_view->state, &State::layout_mode, layout_mode, "layout-mode");
}

GtkOrientation vyo_icon_view_get_orientation(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), GTK_ORIENTATION_VERTICAL);
  return icon_view->state->orientation;
}

void vyo_icon_view_set_orientation(VyoIconView* icon_view, GtkOrientation orientation) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change_layout(*icon_view->state, &State::orientation, orientation, "orientation");
}

int vyo_icon_view_get_columns(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->columns;
}

void vyo_icon_view_set_columns(VyoIconView* icon_view, int columns) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // The number of columns decides where items go, not what their cells measure, so a new layout is
  // queued and invalidate_sizes isn't asked for.
  change_layout(*icon_view->state, &State::columns, columns, "columns", &State::queue_layout);
}

int vyo_icon_view_get_item_width(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->item_width;
}

void vyo_icon_view_set_item_width(VyoIconView* icon_view, int item_width) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // Takes the default apply, as a fixed width changes the room that the cells are measured for.
  change_layout(*icon_view->state, &State::item_width, item_width, "item-width");
}

int vyo_icon_view_get_spacing(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->spacing;
}

void vyo_icon_view_set_spacing(VyoIconView* icon_view, int spacing) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change_layout(*icon_view->state, &State::spacing, spacing, "spacing");
}

int vyo_icon_view_get_row_spacing(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->row_spacing;
}

void vyo_icon_view_set_row_spacing(VyoIconView* icon_view, int row_spacing) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // A fresh view starts with default_gap, so setting 6 there changes nothing and notifies nobody,
  // while 10 goes through the whole of change_layout.
  change_layout(*icon_view->state, &State::row_spacing, row_spacing, "row-spacing");
}

int vyo_icon_view_get_column_spacing(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->column_spacing;
}

void vyo_icon_view_set_column_spacing(VyoIconView* icon_view, int column_spacing) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change_layout(*icon_view->state, &State::column_spacing, column_spacing, "column-spacing");
}

int vyo_icon_view_get_margin(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), -1);
  return icon_view->state->margin;
}

void vyo_icon_view_set_margin(VyoIconView* icon_view, int margin) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change_layout(*icon_view->state, &State::margin, margin, "margin");
}

bool vyo_icon_view_get_single_click(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  return icon_view->state->single_click;
}

void vyo_icon_view_set_single_click(VyoIconView* icon_view, bool single_click) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // Concerns input only, so an open edit goes on and no size is dropped.
  change(*icon_view->state, icon_view->state->single_click, single_click, "single-click");
}

guint vyo_icon_view_get_single_click_timeout(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), 0);
  return icon_view->state->single_click_timeout;
}

void vyo_icon_view_set_single_click_timeout(VyoIconView* icon_view, guint timeout) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  State& view = *icon_view->state;
  // Has to be tested before change() overwrites the old value. A timer already running was started
  // under the old delay: going from 500 to 800 stops it, while setting 500 again lets it run on.
  // Nothing is restarted here.
  if (view.single_click_timeout != timeout)
    view.hover_timer.stop();
  // Compares once more by itself, so an unchanged timeout sends no notification.
  change(view, view.single_click_timeout, timeout, "single-click-timeout");
}

bool vyo_icon_view_get_enable_search(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  return icon_view->state->search.enabled;
}

void vyo_icon_view_set_enable_search(VyoIconView* icon_view, bool enable_search) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  change(*icon_view->state, icon_view->state->search.enabled, enable_search, "enable-search");
}

int vyo_icon_view_get_search_column(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), no_column);
  return icon_view->state->search.column;
}

void vyo_icon_view_set_search_column(VyoIconView* icon_view, int search_column) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // Accepts -1 for none and anything above; -2 is refused and the old column stays. Unlike the
  // cell columns, this one isn't compared with the model's column types.
  g_return_if_fail(search_column >= -1);
  change(*icon_view->state, icon_view->state->search.column, search_column, "search-column");
}
