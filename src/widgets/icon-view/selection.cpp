// The selection and the rules of its four modes.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

// Tells whether anything changed and redraws only then. It emits no signal, so callers can change
// many items and emit once.
bool State::set_selected(int item, bool selected) {
  if (!items().select(item, selected))
    return false;
  queue_draw_item(item);
  return true;
}

bool State::unselect_all_internal() {
  if (selection_mode == GTK_SELECTION_NONE)
    return false;
  bool changed = false;
  // Searching from the same item again moves on because it has just been unselected; loops that
  // may leave an item selected need `item + 1`.
  for (int item = items().next_selected(0); item != no_item; item = items().next_selected(item))
    changed |= set_selected(item, false);
  return changed;
}

bool State::select_range(int a, int b) {
  bool changed = false;
  // Takes the ends in either order and includes both: 7 and 3 select 3 to 7.
  for (int item = std::min(a, b); item <= std::max(a, b); ++item)
    changed |= set_selected(item, true);
  return changed;
}

// What a click does to the selection, and resting on an item in single-click mode.
bool State::select_by_pointer(Hit hit, guint modifiers) {
  set_cursor_item(hit);
  if (selection_mode == GTK_SELECTION_NONE)
    return false;

  const bool multiple = selection_mode == GTK_SELECTION_MULTIPLE;
  const bool control = modifiers & GDK_CONTROL_MASK;
  if (multiple && (modifiers & GDK_SHIFT_MASK)) {
    // The anchor stays through Shift clicks: with the anchor at 4, clicks on 8 and then 2 select 4
    // to 8 and then 2 to 4. Control keeps what was selected besides.
    if (!control)
      unselect_all_internal();
    if (anchor_item == no_item)
      anchor_item = hit.item;
    else
      select_range(anchor_item, hit.item);
    return true;
  }

  anchor_item = hit.item;
  const bool selected = items()[hit.item].selected;
  // Control toggles freely in multiple mode, but in single mode it can only unselect. Browse mode
  // falls through, so it never loses its one item here.
  if (control && (multiple || (selected && selection_mode == GTK_SELECTION_SINGLE)))
    return set_selected(hit.item, !selected);
  // A plain click on a selected item leaves the other selected ones alone and reports no change.
  if (!selected)
    unselect_all_internal();
  return set_selected(hit.item, true);
}

bool State::select_only(int item) {
  bool changed = false;
  for (int other = items().next_selected(0); other != no_item;
       other = items().next_selected(other + 1))
    if (other != item)
      changed |= set_selected(other, false);
  // The call comes first so that `||` cannot skip it. Since the loop passes over the item itself,
  // the result is false when it was the only one selected already.
  return set_selected(item, true) || changed;
}

void State::select_item(int item) {
  if (item == no_item || items()[item].selected || selection_mode == GTK_SELECTION_NONE)
    return;
  if (selection_mode != GTK_SELECTION_MULTIPLE)
    unselect_all_internal();
  set_selected(item, true);
  emit_selection_changed();
}

void State::unselect_item(int item) {
  const bool may_unselect =
      selection_mode == GTK_SELECTION_SINGLE || selection_mode == GTK_SELECTION_MULTIPLE;
  if (item != no_item && may_unselect && set_selected(item, false))
    emit_selection_changed();
}

void State::select_all() {
  // The size check matters: for an empty view select_range() would get 0 and -1 and walk from -1
  // to 0.
  if (selection_mode == GTK_SELECTION_MULTIPLE && items().size() > 0 &&
      select_range(0, items().size() - 1))
    emit_selection_changed();
}

void State::unselect_all() {
  if (selection_mode != GTK_SELECTION_BROWSE && unselect_all_internal())
    emit_selection_changed();
}

void State::select_cursor_item() {
  // Does nothing in browse mode, where select_item() swaps the selection itself.
  unselect_all();
  select_item(cursor.item);
}

void State::toggle_cursor_item() {
  if (cursor.item != no_item && items()[cursor.item].selected)
    unselect_item(cursor.item);
  else
    select_item(cursor.item);
}

GtkSelectionMode vyo_icon_view_get_selection_mode(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), GTK_SELECTION_SINGLE);
  return icon_view->state->selection_mode;
}

void vyo_icon_view_set_selection_mode(VyoIconView* icon_view, GtkSelectionMode mode) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  State& view = *icon_view->state;
  if (view.selection_mode == mode)
    return;
  // Runs while the old mode is still set, since unselect_all() goes by it: after a change from
  // multiple to browse it would leave several items selected.
  if (mode == GTK_SELECTION_NONE || view.selection_mode == GTK_SELECTION_MULTIPLE)
    view.unselect_all();
  view.selection_mode = mode;
  view.notify("selection-mode");
}

void vyo_icon_view_select_path(VyoIconView* icon_view, GtkTreePath* path) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  g_return_if_fail(icon_view->state->model != nullptr);
  g_return_if_fail(gtk_tree_path_get_depth(path) > 0);
  icon_view->state->select_item(icon_view->state->item_of(path));
}

void vyo_icon_view_unselect_path(VyoIconView* icon_view, GtkTreePath* path) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  g_return_if_fail(icon_view->state->model != nullptr);
  g_return_if_fail(gtk_tree_path_get_depth(path) > 0);
  icon_view->state->unselect_item(icon_view->state->item_of(path));
}

bool vyo_icon_view_path_is_selected(VyoIconView* icon_view, GtkTreePath* path) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  g_return_val_if_fail(icon_view->state->model != nullptr, false);
  g_return_val_if_fail(gtk_tree_path_get_depth(path) > 0, false);
  const int item = icon_view->state->item_of(path);
  // A path that leads to no item counts as not selected.
  return item != no_item && icon_view->state->items()[item].selected;
}

void vyo_icon_view_select_all(VyoIconView* icon_view) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->select_all();
}

void vyo_icon_view_unselect_all(VyoIconView* icon_view) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->unselect_all();
}

OwnedList<GtkTreePath> vyo_icon_view_get_selected_items(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), OwnedList<GtkTreePath>());
  OwnedList<GtkTreePath> paths;
  // Each path is copied, as the callback sees one path object that is overwritten for each item.
  vyo_icon_view_selected_foreach(
      icon_view, [&](GtkTreePath* path) { paths.adopt_back(gtk_tree_path_copy(path)); });
  return paths;
}

void vyo_icon_view_selected_foreach(VyoIconView* icon_view,
                                    const std::function<void(GtkTreePath*)>& function) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  const ItemList& items = icon_view->state->items();
  const TreePath path = row_path(0);
  for (int item = items.next_selected(0); item != no_item; item = items.next_selected(item + 1)) {
    *gtk_tree_path_get_indices(path.get()) = item;
    // A function that keeps the path must copy it. One that alters its first index doesn't disturb
    // the loop, which goes by `item`.
    function(path.get());
  }
}
