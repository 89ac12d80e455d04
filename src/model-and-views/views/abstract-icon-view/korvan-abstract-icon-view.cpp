/*
 * Builds what icon views have in common around one item widget. The class slots pass the standard
 * view's operations on to that widget, while the widget's signals lead to the handlers in the
 * state and report a changed selection back. A zoom, or a change in which cells are shown, has the
 * items measured again; after a zoom, an item from near the centre is scrolled back to the middle
 * in an idle callback.
 */
#include "menus/abstract-icon-view.h"
#include "model-and-views/model/korvan-view.h"
#include "model-and-views/views/abstract-icon-view/state.h"
#include "widgets/vyo-compat.h"

using State = KorvanAbstractIconView::State;

namespace {

// These names serve twice: as style properties of the view, which a theme can set, and as
// properties of the item widget, to which style_set() copies the values.
constexpr const char* spacing_properties[] = {"column-spacing", "row-spacing"};
constexpr int default_spacing = 6;

// The search for an item near the centre goes out along the diagonals.
constexpr int centre_search_step = 10;
constexpr int centre_search_reach = 190;
constexpr GdkPoint diagonals[] = {{-1, -1}, {+1, -1}, {+1, +1}, {-1, +1}};

// One of the standard view's operations that the item widget has as it stands.
template <auto operation>
constexpr auto on_items = [](KorvanStandardView* view, auto... arguments) {
  // The operation is a template argument and not a capture, so the lambda converts to the plain
  // function pointer that a class slot holds.
  return operation(korvan_abstract_icon_view_get_items(view), arguments...);
};

void set_cursor(KorvanStandardView* view, GtkTreePath* path, bool start_editing) {
  korvan_standard_view_with_editable_name(view, [=] {
    vyo_icon_view_set_cursor(korvan_abstract_icon_view_get_items(view), path, view->name_renderer,
                             start_editing);
  });
}

TreePath get_path_at_pos(KorvanStandardView* view, int x, int y) {
  VyoIconView* items = korvan_abstract_icon_view_get_items(view);
  // Both coordinates must be above zero; a point on the top or left edge, or beyond it, counts as
  // no item.
  return x > 0 && y > 0 ? vyo_icon_view_get_path_at_pos(items, x, y) : nullptr;
}

bool get_visible_range(KorvanStandardView* view, TreePath& first, TreePath& last) {
  return vyo_icon_view_get_visible_range(korvan_abstract_icon_view_get_items(view), &first, &last);
}

void highlight_path(KorvanStandardView* view, GtkTreePath* path) {
  vyo_icon_view_set_drag_dest_item(korvan_abstract_icon_view_get_items(view), path,
                                   VYO_ICON_VIEW_DROP_INTO);
}

void connect_ui_manager(KorvanStandardView* view, GtkUIManager* manager) {
  // Kept in the state, so that disconnecting can take out again what was merged here.
  state_of<State>(view).menus =
      MergedUi(manager, abstract_icon_view_menus, "KorvanAbstractIconView");
}

void disconnect_ui_manager(KorvanStandardView* view, GtkUIManager*) {
  state_of<State>(view).menus.remove();
}

} // namespace

// The standard view must have made its actions, model and renderers by now: the sort actions use
// the first two, and pack_cells() uses the renderers.
State::State(KorvanAbstractIconView* instance)
    : StateOf(instance), items(sink(VYO_ICON_VIEW(vyo_icon_view_new()))),
      sort_actions(*self->actions, GTK_TREE_SORTABLE(self->model)),
      gesture(KORVAN_COMPONENT(self), items_widget()) {
  connections += connect_signal(self, "notify::zoom-level", [this] { zoom_level_changed(); });
  connections += connect_signal(
      self, "notify::view-flags", [this] { view_flags_changed(); }, RunOrder::after_class_handler);
  set_up_items();
  pack_cells();
}

void State::class_init(Class* klass) {
  klass->connect_ui_manager = connect_ui_manager;
  klass->disconnect_ui_manager = disconnect_ui_manager;
  // Slots that need nothing but the item widget and their own arguments share on_items; the others
  // add an argument, a check or a use of the state.
  klass->selected_foreach = on_items<vyo_icon_view_selected_foreach>;
  klass->select_all = on_items<vyo_icon_view_select_all>;
  klass->unselect_all = on_items<vyo_icon_view_unselect_all>;
  klass->select_path = on_items<vyo_icon_view_select_path>;
  klass->unselect_path = on_items<vyo_icon_view_unselect_path>;
  klass->path_is_selected = on_items<vyo_icon_view_path_is_selected>;
  klass->scroll_to_path = on_items<vyo_icon_view_scroll_to_path>;
  klass->set_cursor = set_cursor;
  klass->get_path_at_pos = get_path_at_pos;
  klass->get_visible_range = get_visible_range;
  klass->highlight_path = highlight_path;

  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->style_set = method<&State::style_set>;
  for (const char* name : spacing_properties)
    gtk_widget_class_install_style_property(
        widget_class,
        g_param_spec_int(name, name, name, 0, G_MAXINT, default_spacing, param_readable));
}

// The signal handlers and the idle callback capture this state, so they are ended here, before it
// can go away.
void State::dispose() {
  connections.clear();
  gesture.cancel();
  centring_idle.stop();
}

void State::set_up_items() {
  connections += connect_signal(items, "notify::model", [this] {
    // A pending scroll holds a path that was found in the previous model, where it may have meant
    // another item.
    centring_idle.stop();
    vyo_icon_view_set_search_column(items, KORVAN_COLUMN_NAME);
  });
  connections += connect_signal(items, "button-press-event",
                                [this](GdkEventButton* event) { return button_pressed(event); });
  connections += connect_signal(items, "key-press-event",
                                [this](GdkEventKey* event) { return key_pressed(event); });
  connections +=
      connect_signal(items, "item-activated", [this](GtkTreePath* path) { item_activated(path); });
  connections += connect_signal(items, "selection-changed",
                                [this] { korvan_standard_view_selection_changed(self); });

  vyo_icon_view_set_selection_mode(items, GTK_SELECTION_MULTIPLE);
  vyo_icon_view_set_search_equal_func(
      items, [this](GtkTreeModel* model, int, const char* key, GtkTreeIter* iter) {
        // The result is the reverse of a match, as GTK's search functions have it: false means
        // that the row was found.
        return name_differs(model, key, iter);
      });
  gtk_container_add(as<GtkContainer>(), items_widget());
  gtk_widget_show(items_widget());
}

void State::pack_cells() const {
  GtkCellLayout* layout = GTK_CELL_LAYOUT(items.get());
  // The icon takes no extra space, while the name and the metadata share what is left.
  gtk_cell_layout_pack_start(layout, self->icon_renderer, false);
  gtk_cell_layout_pack_start(layout, self->name_renderer, true);
  gtk_cell_layout_pack_end(layout, self->meta_renderer, true);
  for (GtkCellRenderer* renderer :
       {self->icon_renderer, self->name_renderer, self->meta_renderer}) {
    g_object_set(renderer, "follow-state", TRUE, nullptr);
    // Each renderer gets its file from the row at hand, so one set of three serves all the items.
    gtk_cell_layout_add_attribute(layout, renderer, "file", KORVAN_COLUMN_FILE);
  }
}

// Thumbnails take the place of icons in boxes of the same size, so only the cells that are shown
// change the size of the items. Measuring all of them again is what a large folder feels.
void State::view_flags_changed() {
  // The mask comes before the comparison, so a change in any other flag ends here without a new
  // measurement.
  const int cells = get_property<int>(self, "view-flags") & shown_cells_flags;
  if (cells == shown_cells)
    return;
  shown_cells = cells;
  vyo_icon_view_invalidate_sizes(items);
}

void State::style_set(GtkStyle* previous) const {
  for (const char* name : spacing_properties) {
    int spacing = 0;
    gtk_widget_style_get(as<GtkWidget>(), name, &spacing, nullptr);
    g_object_set(items, name, spacing, nullptr);
  }
  // class_init() put this method in the parent's slot, so the parent's own handling runs only
  // because it is called here.
  parent_class<GtkWidgetClass>()->style_set(as<GtkWidget>(), previous);
}

bool State::name_differs(GtkTreeModel* model, const char* key, GtkTreeIter* iter) {
  Owned<char> name;
  // The model hands out a newly allocated copy of the name, which the owner frees on return.
  gtk_tree_model_get(model, iter, KORVAN_COLUMN_NAME, out(name).get(), -1);
  // A row without a name counts as different, because matches() gives false for null.
  return !name_pattern.matches(key, name.get());
}

// The item widget holds the scroll back until it has laid the items out at their new size.
void State::zoom_level_changed() {
  vyo_icon_view_invalidate_sizes(items);
  // The item is picked now and not in the callback, by which time the items may have moved. The
  // path moves into the callback, which keeps it alive until the scroll; the two halves align the
  // item to the middle both ways. With no item to be found, no scroll is started.
  if (TreePath centre = item_near_centre())
    centring_idle.start_idle(G_PRIORITY_DEFAULT_IDLE, [this, centre = std::move(centre)] {
      vyo_icon_view_scroll_to_path(items, centre.get(), true, 0.5F, 0.5F);
    });
}

TreePath State::item_near_centre() const {
  const GtkAllocation area = vyo_compat_widget_get_allocation(items_widget());
  // In an area of 800 by 600 the search begins at (400, 300), goes on to (390, 290), (410, 290),
  // (410, 310) and (390, 310), and ends 190 away from the centre in each direction. The first hit
  // wins, so an item nearer the centre is preferred. The steps are coarse, and a small item
  // between the diagonals can be missed.
  for (int distance = 0; distance <= centre_search_reach; distance += centre_search_step)
    for (const auto [dx, dy] : diagonals)
      if (TreePath path = vyo_icon_view_get_path_at_pos(items, area.width / 2 + dx * distance,
                                                        area.height / 2 + dy * distance))
        return path;

  // If every probe fell between items, the row halfway through the visible range serves instead:
  // rows 10 and 21 give 31 / 2, which is 15. Null means that nothing is visible.
  TreePath first;
  TreePath last;
  if (!vyo_icon_view_get_visible_range(items, &first, &last))
    return nullptr;
  return row_path((row_of(first.get()) + row_of(last.get())) / 2);
}

GType korvan_abstract_icon_view_get_type() {
  // Registered once, at the first call. The type is abstract, so just the types derived from it
  // can have instances.
  static const GType type = register_type<KorvanAbstractIconView>(
      "KorvanAbstractIconView", korvan_standard_view_get_type(), {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}

// The state keeps its reference, so a caller borrows the widget and must not release it. A view of
// another type fails the check and gives null, which the slots above do not test for.
VyoIconView* korvan_abstract_icon_view_get_items(KorvanStandardView* view) {
  g_return_val_if_fail(KORVAN_IS_ABSTRACT_ICON_VIEW(view), nullptr);
  return state_of<State>(view).items;
}
