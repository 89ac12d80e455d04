// Clicks, motion, and the hover selection of single-click mode.
#include "widgets/kit/pointer.h"
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

// Only a cell counts as a hit, not the blank parts of an item.
Hit State::get_item_at_coords(Point point) const {
  const int item = grid.item_at(point);
  const int cell = item == no_item ? no_cell : grid.cell_at(item, point);
  return cell == no_cell ? Hit() : Hit{item, cell};
}

// Tells GTK that the event is dealt with for the primary button alone; presses of other buttons go
// on to further handlers and leave the selection as it is.
bool State::button_press(GdkEventButton* event) {
  if (event->window != bin_window)
    return false;

  // A handler of the signals below may close the window.
  const Ref<VyoIconView> keep = share(self);
  // A hover selection still waiting would otherwise come after the click and override it.
  hover_timer.stop();
  if (!has_focus())
    gtk_widget_grab_focus(widget());

  const bool primary = event->button == 1;
  kept_others_for = no_item;
  if (event->type == GDK_BUTTON_PRESS) {
    const Hit hit = get_item_at_coords(point_of(event));
    const bool changed = primary && (hit ? press_on_item(hit, event) : press_on_background(event));
    draws_focus = false;
    if (changed)
      emit_selection_changed();
  } else if (primary && event->type == GDK_2BUTTON_PRESS) {
    double_press(point_of(event));
  }
  return primary;
}

bool State::press_on_item(Hit hit, GdkEventButton* event) {
  // A button of 0 means that no press is under way. An earlier press that has not been released
  // keeps its button and point.
  if (press.button == 0)
    press = {event->button, point_of(event)};
  if (single_clicked_item == no_item)
    single_clicked_item = hit.item;

  scroll_to_item(hit.item, no_item, true);
  const bool plain = !(event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK));
  // Pressing one of several selected items may be the start of dragging them, so narrowing the
  // selection to it waits for button_release(). If a drag begins, drag_begun() forgets the item
  // and the selection stays.
  if (plain && selection_mode == GTK_SELECTION_MULTIPLE && items()[hit.item].selected)
    kept_others_for = hit.item;
  const bool inert = mode_of(hit) == GTK_CELL_RENDERER_MODE_INERT;
  const bool changed = select_by_pointer({hit.item, inert ? no_cell : hit.cell}, event->state);

  // The cursor is on the item now, and follows it should the end of an edit move it.
  editor.cancel();
  if (cursor)
    use_cell({cursor.item, hit.cell}, reinterpret_cast<GdkEvent*>(event));
  return changed;
}

// The selection is cleared unless Control is held, and a rubber band can start in multiple mode.
// Browse mode leaves the selection as it is.
bool State::press_on_background(GdkEventButton* event) {
  editor.cancel();
  if (selection_mode == GTK_SELECTION_BROWSE)
    return false;
  const bool changed = !(event->state & GDK_CONTROL_MASK) && unselect_all_internal();
  if (selection_mode == GTK_SELECTION_MULTIPLE)
    rubber_band.start(point_of(event));
  return changed;
}

// Resetting the button makes button_release() ignore the release that follows. In single-click
// mode nothing is activated here, as the releases do that.
void State::double_press(Point point) {
  single_clicked_item = no_item;
  press.button = 0;
  if (const Hit hit = get_item_at_coords(point); hit && !single_click)
    emit_item_activated(hit.item);
}

bool State::button_release(GdkEventButton* event) {
  // Stops the band whichever button is released, hence before the buttons are compared.
  rubber_band.stop();
  if (event->button != press.button)
    return true;

  press.button = 0;
  // Taken and cleared in one step, so it is gone even if a modifier key ends the release early.
  const int kept = std::exchange(kept_others_for, no_item);
  if (event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK))
    return true;
  // The end of a drag comes as a release too, but on another window.
  const int item = event->window == bin_window ? get_item_at_coords(point_of(event)).item : no_item;
  const Ref<VyoIconView> keep = share(self);
  if (item != no_item && item == kept && select_only(item))
    emit_selection_changed();
  // The release has to be over the item that was pressed; letting go over another one, or over the
  // background, activates nothing.
  if (single_click && std::exchange(single_clicked_item, no_item) == item && item != no_item)
    emit_item_activated(item);
  return true;
}

// Nothing comes back to the view of the press that the drag began with, not even its release.
void State::drag_begun() {
  press.button = 0;
  kept_others_for = no_item;
  single_clicked_item = no_item;
}

bool State::motion_notify(GdkEventMotion* event) {
  if (event->window != bin_window)
    return true;

  drag_and_drop.follow_motion(event);
  // While a rubber band is drawn, the hovered item stays unchanged and no hover selection is
  // started.
  if (rubber_band.active())
    rubber_band.follow_motion(point_of(event));
  else
    hover_over(get_item_at_coords(point_of(event)).item, event->state);
  return true;
}

bool State::leave_notify(GdkEventCrossing* event) {
  if (bin_window)
    show_hand_cursor(vyo_compat_widget_get_window(widget()), false);
  const auto inherited = parent_class<GtkWidgetClass>()->leave_notify_event;
  return inherited && inherited(widget(), event);
}

void State::hover_over(int item, guint modifiers) {
  if (item == prelit_item)
    return;
  // Both the item left and the one entered are redrawn, as each changes its look. Either may be
  // no_item, which queue_draw_item() ignores.
  queue_draw_item(std::exchange(prelit_item, item));
  queue_draw_item(item);
  if (!single_click)
    return;

  show_hand_cursor(bin_window, item != no_item);
  // A timeout of 0 turns the hover selection off.
  if (single_click_timeout > 0)
    hover_timer.start_timeout(
        single_click_timeout, [this, modifiers] { hover_timeout(modifiers); }, G_PRIORITY_LOW);
}

void State::hover_timeout(guint modifiers) {
  // Focus, mode and hovered item may have changed while the timer ran, so they are tested again.
  if (!has_focus() || !single_click || prelit_item == no_item)
    return;
  scroll_to_item(prelit_item, anchor_item);
  if (select_by_pointer({prelit_item}, modifiers)) {
    draws_focus = false;
    emit_selection_changed();
  }
}

// Leaves prelit_item alone; drop_model() and row_deleted() clear it afterwards along with the
// other references.
void State::end_hover() {
  hover_timer.stop();
  if (bin_window)
    show_hand_cursor(bin_window, false);
}

TreePath vyo_icon_view_get_path_at_pos(VyoIconView* icon_view, int x, int y) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), nullptr);
  // The point comes in widget coordinates and is converted to those of the icons first.
  // vyo_icon_view_get_item_at_pos() does no such conversion and expects icon coordinates.
  vyo_icon_view_widget_to_icon_coords(icon_view, x, y, &x, &y);
  return path_or_null(icon_view->state->get_item_at_coords({x, y}).item);
}

bool vyo_icon_view_get_item_at_pos(VyoIconView* icon_view, int x, int y, TreePath* path,
                                   GtkCellRenderer** cell) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  State& view = *icon_view->state;
  const Hit hit = view.get_item_at_coords({x, y});
  // Callers go on to ask the renderer about the item.
  if (hit && cell)
    view.set_cell_data(hit.item);
  answer(path, path_or_null(hit.item));
  answer(cell, view.cells.renderer_at(hit.cell));
  return bool(hit);
}
