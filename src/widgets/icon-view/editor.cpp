/*
 * Carries one in-place edit from the renderer's editable widget to that widget's removal. start()
 * obtains the widget, embeds it and gives it the focus, and allocate() lays it over the cell.
 * stop() ends the edit by asking for the remove-widget signal, whose handler takes the widget out
 * of the container. A non-null widget_ marks a running edit: start() then refuses another, and
 * stop() needs one.
 */
#include "widgets/icon-view/state.h"

namespace icon_view {

void Editor::start(int edited_item, int cell, GdkEvent* event) {
  if (widget_ || view_.mode_of({edited_item, cell}) != GTK_CELL_RENDERER_MODE_EDITABLE)
    return;

  view_.draws_focus = true;
  renderer_ = share(view_.cells.renderer_at(cell));
  const GdkRectangle area = to_gdk(view_.grid.place_of(edited_item, cell).area);
  GtkCellEditable* editable = gtk_cell_renderer_start_editing(
      renderer_, event, view_.widget(), std::to_string(edited_item).c_str(), &area, &area, {});
  if (!editable)
    return;

  item = edited_item;
  embed(GTK_WIDGET(editable));
  gtk_cell_editable_start_editing(editable, event);
  gtk_widget_grab_focus(widget_);
  on_remove_widget_ = connect_signal(editable, "remove-widget", [this] {
    gtk_container_remove(view_.as<GtkContainer>(), widget_);
  });
}

void Editor::embed(GtkWidget* widget) {
  widget_ = sink(widget);
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "has-frame"))
    g_object_set(widget, "has-frame", TRUE, nullptr);
  // Set before the parent, since gaining a parent can realize a visible widget, which then creates
  // its window inside this one.
  if (view_.bin_window)
    gtk_widget_set_parent_window(widget, view_.bin_window);
  gtk_widget_set_parent(widget, view_.widget());
}

// Committing changes the model, whose signals come back here to cancel the edit.
void Editor::stop(bool cancelled) {
  // The flag is raised only if there is a widget, so a call without one cannot leave it set and
  // block later stops.
  if (!widget_ || std::exchange(stopping_, true))
    return;

  // Holds the widget through the calls below, even if its removal makes release() drop widget_.
  const Ref<GtkCellEditable> editable = share(GTK_CELL_EDITABLE(widget_.get()));
  gtk_cell_renderer_stop_editing(renderer_, cancelled);
  if (cancelled)
    g_object_set(editable, "editing-canceled", TRUE, nullptr);
  else
    gtk_cell_editable_editing_done(editable);
  gtk_cell_editable_remove_widget(editable);
  stopping_ = false;
}

void Editor::release() {
  on_remove_widget_.disconnect();
  // Moved to a local, so that widget_ is already null while the focus changes and the widget is
  // unparented.
  const Ref<GtkWidget> widget = std::move(widget_);
  view_.queue_draw_item(std::exchange(item, no_item));
  if (vyo_compat_widget_has_focus(widget))
    gtk_widget_grab_focus(view_.widget());
  gtk_widget_unparent(widget);
}

void Editor::allocate() const {
  if (item == no_item)
    return;

  const int border = view_.style_number("focus-line-width") + view_.style_number("focus-padding");
  const Rect box = view_.grid.place_of(item, view_.cells.index_of(renderer_)).box;
  GtkAllocation area = to_gdk(box.grown(border, border));
  area.x = std::max(area.x, 0);
  area.y = std::max(area.y, 0);

  // The layout's width does not take in what right-to-left rows put at the far side of the view.
  const Size limit = view_.bin_window_size();
  // With a limit of 100, an area at 90 that is 30 wide is cut to 10; one at 120 still gets 1,
  // never a negative width.
  area.width = std::max(1, std::min(area.width, limit.width - area.x));
  area.height = std::max(1, std::min(area.height, limit.height - area.y));
  gtk_widget_size_allocate(widget_, &area);
}

} // namespace icon_view
