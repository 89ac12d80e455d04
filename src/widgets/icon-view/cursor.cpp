// The keyboard, and the cursor that it moves from cell to cell and from item to item.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

struct MovementKey {
  guint key;
  guint keypad_key;
  GtkMovementStep step;
  int count;
};

constexpr MovementKey movement_keys[] = {
    {GDK_KEY_Up, GDK_KEY_KP_Up, GTK_MOVEMENT_DISPLAY_LINES, -1},
    {GDK_KEY_Down, GDK_KEY_KP_Down, GTK_MOVEMENT_DISPLAY_LINES, +1},
    {GDK_KEY_Home, GDK_KEY_KP_Home, GTK_MOVEMENT_BUFFER_ENDS, -1},
    {GDK_KEY_End, GDK_KEY_KP_End, GTK_MOVEMENT_BUFFER_ENDS, +1},
    {GDK_KEY_Page_Up, GDK_KEY_KP_Page_Up, GTK_MOVEMENT_PAGES, -1},
    {GDK_KEY_Page_Down, GDK_KEY_KP_Page_Down, GTK_MOVEMENT_PAGES, +1},
    {GDK_KEY_Left, GDK_KEY_KP_Left, GTK_MOVEMENT_VISUAL_POSITIONS, -1},
    {GDK_KEY_Right, GDK_KEY_KP_Right, GTK_MOVEMENT_VISUAL_POSITIONS, +1},
};

constexpr GdkModifierType no_modifier{};
constexpr GdkModifierType control_and_shift = GDK_CONTROL_MASK | GDK_SHIFT_MASK;

void bind_movement(GtkBindingSet* bindings, guint key, GdkModifierType modifiers,
                   GtkMovementStep step, int count) {
  gtk_binding_entry_add_signal(bindings, key, modifiers, "move-cursor", 2, G_TYPE_ENUM, step,
                               G_TYPE_INT, count);
}

} // namespace

void State::add_key_bindings(Class* klass) {
  GtkBindingSet* bindings = gtk_binding_set_by_class(klass);
  const auto bind = [bindings](guint key, GdkModifierType modifiers, const char* signal) {
    gtk_binding_entry_add_signal(bindings, key, modifiers, signal, 0);
  };

  bind(GDK_KEY_a, GDK_CONTROL_MASK, "select-all");
  bind(GDK_KEY_a, control_and_shift, "unselect-all");
  bind(GDK_KEY_space, GDK_CONTROL_MASK, "toggle-cursor-item");
  for (const guint key : {GDK_KEY_space, GDK_KEY_Return, GDK_KEY_ISO_Enter, GDK_KEY_KP_Enter})
    bind(key, no_modifier, "activate-cursor-item");
  for (const guint key : {GDK_KEY_f, GDK_KEY_F})
    bind(key, GDK_CONTROL_MASK, "start-interactive-search");

  for (const auto& [key, keypad_key, step, count] : movement_keys)
    for (const auto modifiers :
         {no_modifier, GDK_SHIFT_MASK, control_and_shift, GDK_CONTROL_MASK}) {
      bind_movement(bindings, key, modifiers, step, count);
      bind_movement(bindings, keypad_key, modifiers, step, count);
    }
  bind_movement(bindings, GDK_KEY_p, GDK_CONTROL_MASK, GTK_MOVEMENT_DISPLAY_LINES, -1);
  bind_movement(bindings, GDK_KEY_n, GDK_CONTROL_MASK, GTK_MOVEMENT_DISPLAY_LINES, +1);
}

bool State::key_press(GdkEventKey* event) {
  return parent_class<GtkWidgetClass>()->key_press_event(widget(), event) ||
         search.start_with_key(event);
}

bool State::focus_out(GdkEventFocus*) {
  end_hover();
  search.hide();
  gtk_widget_queue_draw(widget());
  return false;
}

// Without a cell, the cursor keeps the one that it had.
void State::set_cursor_item(Hit place) {
  if (place.cell == no_cell)
    place.cell = cursor.cell;
  if (place.item == cursor.item && place.cell == cursor.cell)
    return;
  queue_draw_item(cursor.item);
  cursor = place;
  queue_draw_item(cursor.item);
}

void State::set_cursor(int item, GtkCellRenderer* renderer, bool start_editing) {
  const int cell = cells.index_of(renderer);
  const bool edits = start_editing && cell != no_cell;
  if (edits)
    flush_layout();
  set_cursor_item({item, cell});
  request_scroll({item, std::nullopt});
  if (edits)
    editor.start(item, cell, nullptr);
}

bool State::move_cursor(GtkMovementStep step, int count) {
  if (!has_focus())
    return false;

  editor.commit();
  draws_focus = true;
  gtk_widget_grab_focus(widget());
  flush_layout();
  if (const Hit target = cursor_target(step, count))
    move_cursor_to(target);
  return true;
}

void State::move_cursor_to(Hit target) {
  GdkModifierType modifiers{};
  gtk_get_current_event_state(&modifiers);
  const bool extends = (modifiers & control_and_shift) == GDK_SHIFT_MASK &&
                       anchor_item != no_item && selection_mode == GTK_SELECTION_MULTIPLE;

  scroll_to_item(target.item, anchor_item);
  if (!extends)
    anchor_item = target.item;
  set_cursor_item(target);
  if ((modifiers & GDK_CONTROL_MASK) || selection_mode == GTK_SELECTION_NONE)
    return;

  const bool unselected = unselect_all_internal();
  if (select_range(anchor_item, target.item) || unselected)
    emit_selection_changed();
}

Hit State::cursor_target(GtkMovementStep step, int count) {
  if (items().size() == 0)
    return {};

  const Hit first{0};
  const Hit last{items().size() - 1};
  const Hit entrance = count > 0 ? first : last;
  switch (step) {
  case GTK_MOVEMENT_LOGICAL_POSITIONS:
  case GTK_MOVEMENT_VISUAL_POSITIONS:
    return cursor ? step_cursor(GTK_ORIENTATION_HORIZONTAL, count) : entrance;
  case GTK_MOVEMENT_DISPLAY_LINES:
    return cursor ? step_cursor(GTK_ORIENTATION_VERTICAL, count) : entrance;
  case GTK_MOVEMENT_PAGES:
    return cursor ? Hit{grid.item_in_column_within(cursor.item, count * visible_area().height)}
                  : entrance;
  case GTK_MOVEMENT_BUFFER_ENDS: return count < 0 ? first : last;
  default: return {};
  }
}

Hit State::step_cursor(GtkOrientation axis, int count) {
  const int direction = count > 0 ? +1 : -1;
  const bool along_line = (axis == GTK_ORIENTATION_VERTICAL) == grid.fills_columns();

  for (Hit place = cursor; items().contains(place.item); count -= direction) {
    if (axis == orientation)
      place.cell = find_cell(place, direction, count);
    if (count == 0)
      return place;
    place.item =
        along_line ? place.item + direction : grid.item_in_adjacent_line(place.item, direction);
  }
  return {};
}

// Takes `count` steps among an item's cells, and leaves in it those that lead out of the item.
int State::find_cell(Hit from, int direction, int& count) {
  set_cell_data(from.item);
  const std::vector<int> stops = cells.cursor_stops();
  const int last = int(stops.size()) - 1;

  int position = from.cell == no_cell && direction < 0 ? last : 0;
  if (const auto found = std::ranges::find(stops, from.cell); found != stops.end())
    position = int(found - stops.begin());

  position += count;
  count = position - std::clamp(position, 0, last);
  return count == 0 ? stops[position] : no_cell;
}

bool State::activate_cursor_item() {
  if (!cursor)
    return false;
  if (!use_cell(cursor, nullptr))
    emit_item_activated(cursor.item);
  return true;
}

GtkCellRendererMode State::mode_of(Hit place) {
  set_cell_data(place.item);
  const Cell* cell = cells.at(place.cell);
  return cell ? cell->mode() : GTK_CELL_RENDERER_MODE_INERT;
}

// Activates or edits a cell, and tells whether it is one for either.
bool State::use_cell(Hit place, GdkEvent* event) {
  const GtkCellRendererMode mode = mode_of(place);
  if (mode == GTK_CELL_RENDERER_MODE_EDITABLE) {
    editor.start(place.item, place.cell, event);
  } else if (mode == GTK_CELL_RENDERER_MODE_ACTIVATABLE) {
    const GdkRectangle area = to_gdk(grid.place_of(place.item, place.cell).area);
    gtk_cell_renderer_activate(cells.renderer_at(place.cell), event, widget(),
                               std::to_string(place.item).c_str(), &area, &area, {});
  }
  return mode != GTK_CELL_RENDERER_MODE_INERT;
}

bool vyo_icon_view_get_cursor(VyoIconView* icon_view, TreePath* path, GtkCellRenderer** cell) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), false);
  State& view = *icon_view->state;
  answer(path, path_or_null(view.cursor.item));
  answer(cell, view.cells.renderer_at(view.cursor.cell));
  return bool(view.cursor);
}

void vyo_icon_view_set_cursor(VyoIconView* icon_view, GtkTreePath* path, GtkCellRenderer* cell,
                              bool start_editing) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  g_return_if_fail(path != nullptr);
  g_return_if_fail(cell == nullptr || GTK_IS_CELL_RENDERER(cell));
  State& view = *icon_view->state;
  view.editor.cancel();
  if (const int item = view.item_of(path); item != no_item)
    view.set_cursor(item, cell, start_editing);
}
