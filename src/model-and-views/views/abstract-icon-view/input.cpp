// Opening items and their menus with the keyboard and the pointer.
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/views/abstract-icon-view/state.h"
#include "widgets/kit/pointer.h"

using State = KorvanAbstractIconView::State;

// The standard view has first claim on a key. After that, Return is taken alone or with Control;
// false lets the item widget handle the rest.
bool State::key_pressed(GdkEventKey* event) const {
  if (korvan_standard_view_handle_menu_key(self, event))
    return true;

  // The mask drops lock keys such as Caps Lock, with which a plain Return would look modified.
  const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  if (event->keyval != GDK_KEY_Return || (modifiers != 0 && modifiers != GDK_CONTROL_MASK))
    return false;
  open_selection(modifiers == GDK_CONTROL_MASK);
  return true;
}

bool State::button_pressed(GdkEventButton* event) {
  // A double click also sends an event of another type, which is not taken here.
  if (event->type != GDK_BUTTON_PRESS ||
      (event->button != middle_button && event->button != menu_button))
    return false;

  TreePath path;
  // Over empty space the path stays null, which the two handlers below tell apart from an item.
  vyo_icon_view_get_item_at_pos(items, int(event->x), int(event->y), &path, nullptr);
  if (event->button == middle_button)
    press_middle_button(path.get(), event);
  else
    press_menu_button(path.get(), event);
  return true;
}

void State::press_middle_button(GtkTreePath* path, GdkEventButton* event) {
  if (path) {
    korvan_standard_view_select_only(self, path);
    // Control turns the choice round: with "always-new-window" off, a plain middle click on a
    // folder opens a new window, and one with Control stays in the same window.
    open(path, !(event->state & GDK_CONTROL_MASK));
  } else {
    vyo_icon_view_unselect_all(items);
    gesture.start(event);
  }
}

void State::press_menu_button(GtkTreePath* path, GdkEventButton* event) const {
  if (path) {
    // With a modifier held, a press on empty space opens no menu and keeps the selection, though
    // button_pressed() still reports it as handled.
    korvan_standard_view_press_menu_button(self, path, event);
  } else if (!(event->state & gtk_accelerator_get_default_mod_mask())) {
    vyo_icon_view_unselect_all(items);
    korvan_standard_view_popup_context_menu(self, event->button, event->time);
  }
}

// The signal brings no event, so the modifiers are read from the pointer's state at this moment.
void State::item_activated(GtkTreePath* path) const {
  GdkModifierType modifiers{};
  gdk_display_get_pointer(gtk_widget_get_display(items_widget()), nullptr, nullptr, nullptr,
                          &modifiers);
  korvan_standard_view_select_only(self, path);
  open(path, modifiers & GDK_CONTROL_MASK);
}

// Control matters for a single item; several go through the plain "open" action together, and an
// empty selection does nothing.
void State::open_selection(bool control) const {
  const OwnedList<GtkTreePath> selected = vyo_icon_view_get_selected_items(items);
  if (selected.has_one())
    open(selected.front(), control);
  else if (!selected.empty())
    korvan_standard_view_activate_action(self, "open");
}

// With `elsewhere`, a folder opens in the kind of window that the user does not usually want.
void State::open(GtkTreePath* path, bool elsewhere) const {
  const Ref<KorvanFile> file = korvan_standard_view_get_file(self, path);
  if (!file)
    return;

  const char* action = "open";
  // With the preference off and `elsewhere` false the two are equal, so the folder opens in the
  // same window; if just one of them is true, it opens in a new one.
  if (korvan_file_is_directory(file))
    action = get_property<bool>(self->preferences, "always-new-window") == elsewhere
                 ? "open-in-same-window"
                 : "open-in-new-window";
  // The path is not passed on: each caller sees to it that this item alone is selected.
  korvan_standard_view_activate_action(self, action);
}
