#include "widgets/vyo-tree-view.h"

#include "base/kit.h"
#include "widgets/kit/pointer.h"
#include "widgets/vyo-compat.h"

#include <algorithm>
#include <optional>

namespace {

bool has_modifiers(const GdkEventButton* event) {
  return event->state & gtk_accelerator_get_default_mod_mask();
}

} // namespace

struct VyoTreeView::State : StateOf<VyoTreeView> {
  explicit State(VyoTreeView* instance);
  static void class_init(Class* klass);
  void dispose() { hover_timer.stop(); }

  bool button_press(GdkEventButton* event);
  void choose_band_or_drag(bool on_selected_row);
  void keeping_selection(const std::function<void()>& move);
  void before_row_activated();
  bool button_release(GdkEventButton* event);
  void finish_click(GdkEventButton* event, bool banding);
  bool motion_notify(GdkEventMotion* event);
  bool band_may_start() const;
  bool leave_notify(GdkEventCrossing* event);
  void drag_begin(GdkDragContext* context);
  bool move_cursor(GtkMovementStep step, int count);

  void hover_over(TreePath row, guint modifiers);
  void end_hover();
  void hover_timeout(guint modifiers);
  void extend_selection_to(GtkTreePath* row, GtkTreePath* cursor, GtkTreeViewColumn* column) const;
  void select_hovered(GtkTreePath* row, GtkTreeViewColumn* column, bool control);

  GtkTreeSelection* selection() const { return gtk_tree_view_get_selection(self); }
  GtkSelectionMode selection_mode() const { return gtk_tree_selection_get_mode(selection()); }
  bool is_selected(GtkTreePath* row) const;
  bool is_in_rows(GdkWindow* window) const { return window == gtk_tree_view_get_bin_window(self); }
  TreePath row_at(double x, double y, GtkTreeViewColumn** column = nullptr) const;
  void show_hand(bool hand) const;

  bool single_click = false;
  guint single_click_timeout = 0;
  bool pressing = false;
  bool selection_frozen = false;
  bool activate_on_release = false;
  bool rubber_banding_suspended = false;
  // There while a press may become, or has become, a rubber band.
  std::optional<DragSourceBlock> no_dragging;
  TreePath hover_row;
  Source hover_timer;
};

using State = VyoTreeView::State;

State::State(VyoTreeView* instance) : StateOf(instance) {
  on_signal(self, "row-activated", [this] { before_row_activated(); });
  end_rubber_band_before_rows_go(self);
}

void State::class_init(Class* klass) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->button_press_event = method<&State::button_press>;
  widget_class->button_release_event = method<&State::button_release>;
  widget_class->motion_notify_event = method<&State::motion_notify>;
  widget_class->leave_notify_event = method<&State::leave_notify>;
  widget_class->drag_begin = method<&State::drag_begin>;
  klass->move_cursor = method<&State::move_cursor>;

  install_properties<State>(
      klass, {
                 {g_param_spec_boolean(
                      "single-click", _("Single Click"),
                      _("Whether the items in the view can be activated with single clicks"), false,
                      param_readwrite),
                  vyo_tree_view_get_single_click, vyo_tree_view_set_single_click},
                 {g_param_spec_uint("single-click-timeout", _("Single Click Timeout"),
                                    _("The amount of time after which the item under the mouse "
                                      "cursor will be selected automatically in single click mode"),
                                    0, G_MAXUINT, 0, param_readwrite),
                  vyo_tree_view_get_single_click_timeout, vyo_tree_view_set_single_click_timeout},
             });
}

bool State::button_press(GdkEventButton* event) {
  activate_on_release = false;
  hover_timer.stop();

  const bool single = event->type == GDK_BUTTON_PRESS;
  const bool plain = !has_modifiers(event);
  TreePath row;
  if (is_in_rows(event->window)) {
    row = row_at(event->x, event->y);
    if (!row && plain)
      gtk_tree_selection_unselect_all(selection());
    if (single_click && event->type == GDK_2BUTTON_PRESS)
      return true;
    activate_on_release = single_click && single && plain && event->button == 1;
  }

  const bool on_selected_row = is_selected(row.get());
  if (single && event->button == 1)
    choose_band_or_drag(on_selected_row);

  bool handled = false;
  const auto press = [&] {
    pressing = true;
    handled = parent_class<GtkWidgetClass>()->button_press_event(as<GtkWidget>(), event);
    pressing = false;
  };
  if (single && plain && on_selected_row)
    keeping_selection(press);
  else
    press();
  return handled;
}

void State::choose_band_or_drag(bool on_selected_row) {
  if (selection_mode() != GTK_SELECTION_MULTIPLE || !gtk_tree_view_get_rubber_banding(self))
    return;
  if (on_selected_row) {
    gtk_tree_view_set_rubber_banding(self, false);
    rubber_banding_suspended = true;
  } else {
    no_dragging.emplace(as<GtkWidget>());
  }
}

// Runs something that moves the cursor, which would otherwise leave only its row selected.
void State::keeping_selection(const std::function<void()>& move) {
  static constexpr GtkTreeSelectionFunc unless_frozen = [](GtkTreeSelection* selection, auto...) {
    return gboolean(!state_of<State>(gtk_tree_selection_get_tree_view(selection)).selection_frozen);
  };
  const Ref<GtkTreeSelection> rows = share(selection());
  if (!vyo_compat_tree_selection_get_select_function(rows))
    vyo_compat_tree_selection_set_select_function(rows, unless_frozen);

  // Refusing the changes is quicker than undoing them, which announces every row.
  const bool can_refuse = vyo_compat_tree_selection_get_select_function(rows) == unless_frozen;
  const OwnedList<GtkTreePath> to_restore(
      can_refuse ? nullptr : gtk_tree_selection_get_selected_rows(rows, nullptr));
  selection_frozen = true;
  move();
  if (std::exchange(selection_frozen, false))
    for (GtkTreePath* row : to_restore)
      gtk_tree_selection_select_path(rows, row);
}

// The toolkit spots a double click by itself, and activates the row in the middle of a plain press.
void State::before_row_activated() {
  if (pressing && single_click)
    g_signal_stop_emission_by_name(self, "row-activated");
  else
    selection_frozen = false;
}

bool State::button_release(GdkEventButton* event) {
  const bool banding = no_dragging.has_value();
  no_dragging.reset();
  if (std::exchange(rubber_banding_suspended, false))
    gtk_tree_view_set_rubber_banding(self, true);
  if (is_in_rows(event->window))
    finish_click(event, banding);

  // Activating a row may have replaced the whole view.
  return !vyo_compat_widget_get_realized(as<GtkWidget>()) ||
         parent_class<GtkWidgetClass>()->button_release_event(as<GtkWidget>(), event);
}

void State::finish_click(GdkEventButton* event, bool banding) {
  GtkTreeViewColumn* column = nullptr;
  const TreePath row = row_at(event->x, event->y, &column);
  if (single_click && std::exchange(activate_on_release, false)) {
    if (row)
      gtk_tree_view_row_activated(self, row.get(), column);
  } else if (!has_modifiers(event) && !banding && is_selected(row.get())) {
    // The press kept the other rows for a drag that did not come.
    gtk_tree_selection_unselect_all(selection());
    gtk_tree_view_set_cursor(self, row.get(), column, false);
  }
}

bool State::motion_notify(GdkEventMotion* event) {
  if (single_click && is_in_rows(event->window)) {
    if (no_dragging) {
      activate_on_release = false;
      show_hand(false);
    } else {
      hover_over(row_at(event->x, event->y), event->state);
    }
  }
  if (no_dragging && !band_may_start())
    return true;
  return parent_class<GtkWidgetClass>()->motion_notify_event(as<GtkWidget>(), event);
}

// The toolkit's band never finds its end if the pointer is below the last row when it starts.
bool State::band_may_start() const {
  int y = 0;
  gdk_window_get_pointer(gtk_tree_view_get_bin_window(self), nullptr, &y, nullptr);
  return gtk_tree_view_is_rubber_banding_active(self) || row_at(0, std::max(y, 0));
}

bool State::leave_notify(GdkEventCrossing* event) {
  end_hover();
  activate_on_release = false;
  return parent_class<GtkWidgetClass>()->leave_notify_event(as<GtkWidget>(), event);
}

void State::drag_begin(GdkDragContext* context) {
  activate_on_release = false;
  parent_class<GtkWidgetClass>()->drag_begin(as<GtkWidget>(), context);
}

bool State::move_cursor(GtkMovementStep step, int count) {
  end_hover();
  return parent_class<GtkTreeViewClass>()->move_cursor(self, step, count);
}

void State::hover_over(TreePath row, guint modifiers) {
  if (row && hover_row && gtk_tree_path_compare(row.get(), hover_row.get()) == 0)
    return;
  hover_row = std::move(row);
  show_hand(hover_row != nullptr);
  if (hover_row && single_click_timeout > 0)
    hover_timer.start_timeout(
        single_click_timeout, [this, modifiers] { hover_timeout(modifiers); }, G_PRIORITY_LOW);
}

void State::end_hover() {
  hover_timer.stop();
  hover_row.reset();
  show_hand(false);
}

void State::hover_timeout(guint modifiers) {
  GtkTreeModel* model = gtk_tree_view_get_model(self);
  GtkTreeIter iter;
  if (!vyo_compat_widget_has_focus(as<GtkWidget>()) || !single_click || !hover_row || !model ||
      !gtk_tree_model_get_iter(model, &iter, hover_row.get()))
    return;

  const TreePath row = own(gtk_tree_path_copy(hover_row.get()));
  TreePath cursor;
  GtkTreeViewColumn* column = nullptr;
  gtk_tree_view_get_cursor(self, out(cursor), &column);
  gtk_tree_view_scroll_to_cell(self, row.get(), column, false, 0, 0);

  if (selection_mode() == GTK_SELECTION_NONE)
    gtk_tree_view_set_cursor(self, row.get(), column, false);
  else if (selection_mode() == GTK_SELECTION_MULTIPLE && (modifiers & GDK_SHIFT_MASK))
    extend_selection_to(row.get(), cursor.get(), column);
  else
    select_hovered(row.get(), column, modifiers & GDK_CONTROL_MASK);
}

void State::extend_selection_to(GtkTreePath* row, GtkTreePath* cursor,
                                GtkTreeViewColumn* column) const {
  if (is_selected(row))
    return;
  gtk_tree_selection_unselect_all(selection());
  if (cursor)
    gtk_tree_selection_select_range(selection(), row, cursor);
  else
    gtk_tree_view_set_cursor(self, row, column, false);
}

void State::select_hovered(GtkTreePath* row, GtkTreeViewColumn* column, bool control) {
  const auto place_cursor = [&] { gtk_tree_view_set_cursor(self, row, column, false); };
  const bool was_selected = is_selected(row);
  const bool toggles = control && selection_mode() != GTK_SELECTION_BROWSE;
  if (!toggles && !was_selected)
    return place_cursor();

  keeping_selection(place_cursor);
  if (toggles && was_selected)
    gtk_tree_selection_unselect_path(selection(), row);
  else if (selection_mode() == GTK_SELECTION_MULTIPLE ||
           gtk_tree_selection_count_selected_rows(selection()) == 0)
    gtk_tree_selection_select_path(selection(), row);
}

bool State::is_selected(GtkTreePath* row) const {
  return row && gtk_tree_selection_path_is_selected(selection(), row);
}

TreePath State::row_at(double x, double y, GtkTreeViewColumn** column) const {
  TreePath row;
  gtk_tree_view_get_path_at_pos(self, int(x), int(y), out(row), column, nullptr, nullptr);
  return row;
}

void State::show_hand(bool hand) const {
  if (GdkWindow* window = gtk_tree_view_get_bin_window(self))
    show_hand_cursor(window, hand);
}

GType vyo_tree_view_get_type() {
  static const GType type = register_type<VyoTreeView>("VyoTreeView", GTK_TYPE_TREE_VIEW);
  return type;
}

GtkWidget* vyo_tree_view_new() {
  return new_object<GtkWidget>(vyo_tree_view_get_type());
}

bool vyo_tree_view_get_single_click(VyoTreeView* tree_view) {
  g_return_val_if_fail(VYO_IS_TREE_VIEW(tree_view), false);
  return tree_view->state->single_click;
}

void vyo_tree_view_set_single_click(VyoTreeView* tree_view, bool single_click) {
  g_return_if_fail(VYO_IS_TREE_VIEW(tree_view));
  if (std::exchange(tree_view->state->single_click, single_click) != single_click)
    tree_view->state->notify("single-click");
}

guint vyo_tree_view_get_single_click_timeout(VyoTreeView* tree_view) {
  g_return_val_if_fail(VYO_IS_TREE_VIEW(tree_view), 0);
  return tree_view->state->single_click_timeout;
}

void vyo_tree_view_set_single_click_timeout(VyoTreeView* tree_view, guint timeout) {
  g_return_if_fail(VYO_IS_TREE_VIEW(tree_view));
  if (std::exchange(tree_view->state->single_click_timeout, timeout) == timeout)
    return;
  tree_view->state->hover_timer.stop();
  tree_view->state->notify("single-click-timeout");
}
