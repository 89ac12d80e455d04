// The keys, buttons and wheel movements that mean the same in every view.
#include "model-and-views/views/standard-view/state.h"
#include "widgets/kit/pointer.h"

#include <algorithm>

using State = KorvanStandardView::State;

namespace {

// GDK has no names for these two. X reports the wheel as buttons 4 to 7, so the extra side buttons
// begin at 8.
constexpr guint back_button = 8;
constexpr guint forward_button = 9;

guint start_open_location_signal;

// Asks the accelerator map, so a key that the user has assigned counts too. Ctrl+D gives true. A
// plain Delete gives false because its accel_mods is 0, and so does an action with no path or no
// entry.
bool has_accelerator_with_modifiers(GtkAction* action) {
  const char* path = gtk_action_get_accel_path(action);
  GtkAccelKey key;
  return path && gtk_accel_map_lookup_entry(path, &key) && key.accel_key != 0 &&
         key.accel_mods != 0;
}

} // namespace

// Runs once for the class. The signals are made before the bindings, which refer to them by name.
void State::add_key_signals(Class* klass) {
  const GType type = G_TYPE_FROM_CLASS(klass);
  start_open_location_signal = new_signal(type, "start-open-location", G_TYPE_STRING);
  new_action_signal<&State::delete_by_key>(type, "delete-selected-files");

  GtkBindingSet* keys = gtk_binding_set_by_class(klass);
  gtk_binding_entry_add_signal(keys, GDK_BackSpace, GDK_CONTROL_MASK, "delete-selected-files", 0);
  for (const guint key : {GDK_Delete, GDK_KP_Delete})
    for (const GdkModifierType modifiers : {GdkModifierType{}, GDK_SHIFT_MASK})
      gtk_binding_entry_add_signal(keys, key, modifiers, "delete-selected-files", 0);
}

void State::connect_input() {
  handlers += connect_signal(child(), "scroll-event",
                             [this](GdkEventScroll* event) { return scroll(event); });
  handlers += connect_signal(child(), "key-press-event",
                             [this](GdkEventKey* event) { return press_key(event); });
  handlers += connect_signal(child(), "button-press-event", [this](GdkEventButton* event) {
    // Quick clicks arrive once more as a double click, which is no further step.
    return event->type == GDK_BUTTON_PRESS &&
           (event->button == back_button || event->button == forward_button) &&
           go_through_history(event->button == back_button);
  });
}

// True ends the handling of the event. False leaves it to the item widget, which then scrolls as
// usual.
bool State::scroll(const GdkEventScroll* event) {
  if (event->direction == GDK_SCROLL_LEFT || event->direction == GDK_SCROLL_RIGHT)
    return get_property<bool>(preferences, "misc-horizontal-wheel-navigates") &&
           go_through_history(event->direction == GDK_SCROLL_LEFT);
  if (!(event->state & GDK_CONTROL_MASK))
    return false;

  // Comparing the two flags flips the direction when the preference is off: wheel up zooms in with
  // it on and out with it off.
  const bool zoom_in =
      (event->direction == GDK_SCROLL_UP) == get_property<bool>(preferences, "sane-wheel-zoom");
  const int level = get_zoom_level() + (zoom_in ? 1 : -1);
  // Zooming out at level 0 asks for -1 and stays at 0. The event still counts as handled, so Ctrl
  // with the wheel does not start to scroll at either end.
  set_zoom_level(KorvanZoomLevel(std::clamp(level, 0, korvan_zoom_level_count - 1)));
  return true;
}

// The result only says whether the action was found. Without a UI manager it is false, and the
// event goes on to the item widget.
bool State::go_through_history(bool back) const {
  const char* path = back ? "/main-menu/go-menu/back" : "/main-menu/go-menu/forward";
  GtkAction* action = ui_manager ? gtk_ui_manager_get_action(ui_manager, path) : nullptr;
  if (action)
    gtk_action_activate(action);
  return action != nullptr;
}

bool State::press_key(const GdkEventKey* event) const {
  const bool tilde = event->keyval == GDK_asciitilde || event->keyval == GDK_dead_tilde;
  // The mask drops Caps Lock and Num Lock, which must not get in the way. Shift is let through
  // because many keyboard layouts need it to type these characters.
  const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  if ((!tilde && event->keyval != GDK_slash) || (modifiers & ~GDK_SHIFT_MASK))
    return false;
  emit(self, start_open_location_signal, tilde ? "~" : "/");
  return true;
}

// Whoever gives deleting a key combination of its own wants the bare key to be harmless.
bool State::delete_by_key() const {
  if (!shift_is_held() && has_accelerator_with_modifiers(actions["delete"]))
    return false;
  gtk_action_activate(actions["delete"]);
  return true;
}

void korvan_standard_view_press_menu_button(KorvanStandardView* view, GtkTreePath* path,
                                            GdkEventButton* event) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  State& state = *view->state;
  // Ctrl adds the row to the selection. Otherwise a row outside the selection replaces it, while a
  // row inside leaves it whole, so that the menu applies to all selected files.
  if (event->state & GDK_CONTROL_MASK)
    state.items().select_path(view, path);
  else if (!state.items().path_is_selected(view, path))
    state.selection.select_only(path);
  state.queue_popup(event);
}

bool korvan_standard_view_handle_menu_key(KorvanStandardView* view, GdkEventKey* event) {
  g_return_val_if_fail(KORVAN_IS_STANDARD_VIEW(view), false);
  if (event->keyval != GDK_Menu && !(event->keyval == GDK_F10 && (event->state & GDK_SHIFT_MASK)))
    return false;
  // No mouse button is involved, hence button 0.
  view->state->pop_up_menu(0, event->time, false);
  return true;
}
