/*
 * Shows a folder in a GtkTreeView and answers the calls of the standard view by passing them on to
 * that tree and its selection. Signals go the other way: the tree's selection changes, key and
 * button presses and row activations are turned into calls on the standard view. Opening a row
 * goes through the selection, because actions are activated by name. The columns are left to
 * ListColumns, which shares the tree with this state.
 */
#include "model-and-views/views/korvan-details-view.h"

#include "base/kit.h"
#include "menus/korvan-details-view.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-view.h"
#include "model-and-views/views/list-columns.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/pointer.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-tree-view.h"
#include "window-and-dialogs/dialogs/korvan-column-editor.h"

namespace {

constexpr int smallest_font = 10;
constexpr int points_per_zoom_level = 2;

} // namespace

struct KorvanDetailsView::State : StateOf<KorvanDetailsView> {
  // Must stay above columns, whose initialiser uses the tree.
  GtkTreeView* tree = GTK_TREE_VIEW(vyo_tree_view_new());
  ListColumns columns{self, tree};
  bool fixed_columns = false;
  MergedUi menus;
  Connections handlers;

  static void class_init(Class* klass) {
    GTK_WIDGET_CLASS(klass)->get_accessible = method<&State::get_accessible>;
    klass->zoom_level_property_name = "last-details-view-zoom-level";
    klass->connect_ui_manager = method<&State::merge_menus>;
    klass->disconnect_ui_manager = method<&State::remove_menus>;
    klass->selected_foreach = method<&State::selected_foreach>;
    klass->select_all = method<&State::select_all>;
    klass->unselect_all = method<&State::unselect_all>;
    klass->select_path = method<&State::select_path>;
    klass->unselect_path = method<&State::unselect_path>;
    klass->path_is_selected = method<&State::path_is_selected>;
    klass->set_cursor = method<&State::set_cursor>;
    klass->scroll_to_path = method<&State::scroll_to_path>;
    klass->get_path_at_pos = method<&State::get_path_at_pos>;
    klass->get_visible_range = method<&State::get_visible_range>;
    klass->highlight_path = method<&State::highlight_path>;
    install_properties<State>(
        klass, {
                   {g_param_spec_boolean("fixed-columns", nullptr, nullptr, false, param_readwrite),
                    &State::fixed_columns, &State::set_fixed_columns},
               });
  }

  explicit State(KorvanDetailsView* view) : StateOf(view) {
    self->actions->add({{"setup-columns", nullptr, _("Configure _Columns..."), nullptr,
                         _("Configure the columns in the detailed list view"),
                         [this] { korvan_show_column_editor(self); }}});

    g_object_set(tree, "rules-hint", TRUE, "enable-search", TRUE, "rubber-banding", TRUE, nullptr);
    gtk_tree_selection_set_mode(selection(), GTK_SELECTION_MULTIPLE);
    gtk_container_add(as<GtkContainer>(), shown(tree));

    handlers += connect_signal(self, "notify::zoom-level", [this] { zoom_changed(); });
    handlers += connect_signal(selection(), "changed",
                               [this] { korvan_standard_view_selection_changed(self); });
    // GTK picks a search column of its own whenever the tree gets another model, so the name
    // column is set again each time.
    handlers += connect_signal(tree, "notify::model", [this] {
      gtk_tree_view_set_search_column(tree, KORVAN_COLUMN_NAME);
    });
    handlers += connect_signal(tree, "button-press-event",
                               [this](GdkEventButton* event) { return press(event); });
    handlers += connect_signal(tree, "key-press-event", [this](GdkEventKey* event) {
      return korvan_standard_view_handle_menu_key(self, event);
    });
    handlers += connect_signal(tree, "row-activated", [this](GtkTreePath* path) {
      // The action is given no path, so the activated row must be the whole selection before
      // "open" runs.
      korvan_standard_view_select_only(self, path);
      korvan_standard_view_activate_action(self, "open");
    });
  }

  void constructed() const {
    vyo_binding_new(self->preferences, "last-details-view-fixed-columns", self, "fixed-columns");
  }

  void dispose() {
    // The handlers go first, so that nothing the tree or the view emits while the columns are
    // closed comes back into this state.
    handlers.clear();
    columns.close();
  }

  GtkTreeSelection* selection() const { return gtk_tree_view_get_selection(tree); }

  AtkObject* get_accessible() const {
    return korvan_standard_view_describe(
        parent_class<GtkWidgetClass>()->get_accessible(as<GtkWidget>()), _("Details view"),
        _("Detailed directory listing"));
  }

  void set_fixed_columns(bool fixed) {
    // std::exchange stores the new value and returns the old one. Setting true over true therefore
    // leaves the columns alone, and they are told of real changes only.
    if (std::exchange(fixed_columns, fixed) != fixed)
      columns.set_fixed(fixed);
  }

  void merge_menus(GtkUIManager* manager) {
    menus = MergedUi(manager, korvan_details_view_menus, "KorvanDetailsView");
  }
  void remove_menus(GtkUIManager*) { menus.remove(); }

  // GTK's callback takes a plain function and one pointer, so the address of the std::function
  // travels as data and is cast back for each row. The function is borrowed for the length of the
  // walk. It must not change the model or the selection, which GTK forbids during this walk.
  void selected_foreach(const std::function<void(GtkTreePath*)>& function) const {
    gtk_tree_selection_selected_foreach(
        selection(),
        [](GtkTreeModel*, GtkTreePath* path, GtkTreeIter*, gpointer data) {
          (*static_cast<const std::function<void(GtkTreePath*)>*>(data))(path);
        },
        const_cast<std::function<void(GtkTreePath*)>*>(&function));
  }

  void select_all() const { gtk_tree_selection_select_all(selection()); }
  void unselect_all() const { gtk_tree_selection_unselect_all(selection()); }
  void select_path(GtkTreePath* path) const { gtk_tree_selection_select_path(selection(), path); }
  void unselect_path(GtkTreePath* path) const {
    gtk_tree_selection_unselect_path(selection(), path);
  }
  bool path_is_selected(GtkTreePath* path) const {
    return gtk_tree_selection_path_is_selected(selection(), path);
  }

  void set_cursor(GtkTreePath* path, bool start_editing) const {
    // Editing needs the name column, wherever it stands; otherwise the cursor goes to the first
    // column shown. If that happens to be the name column, the name cell still gets the focus, and
    // in other columns null leaves the choice of cell to GTK.
    GtkTreeViewColumn* column = start_editing ? columns.name_column() : columns.first_shown();
    GtkCellRenderer* cell = column == columns.name_column() ? self->name_renderer : nullptr;
    // Editing starts inside the GTK call, so the renderer need be editable only while the lambda
    // runs.
    korvan_standard_view_with_editable_name(
        self, [&] { gtk_tree_view_set_cursor_on_cell(tree, path, column, cell, start_editing); });
  }

  void scroll_to_path(GtkTreePath* path, bool use_align, float row_align,
                      float column_align) const {
    gtk_tree_view_scroll_to_cell(tree, path, columns.first_shown(), use_align, row_align,
                                 column_align);
  }

  TreePath get_path_at_pos(int x, int y) const {
    TreePath path;
    // A drag can report a position left of or above the widget, and GTK's lookup rejects negative
    // coordinates with a warning. The path then stays empty, as it does where there is no row.
    if (x >= 0 && y >= 0)
      gtk_tree_view_get_dest_row_at_pos(tree, x, y, out(path), nullptr);
    return path;
  }

  bool get_visible_range(TreePath& first, TreePath& last) const {
    return gtk_tree_view_get_visible_range(tree, out(first), out(last));
  }

  void highlight_path(GtkTreePath* path) const {
    gtk_tree_view_set_drag_dest_row(tree, path, GTK_TREE_VIEW_DROP_INTO_OR_AFTER);
  }

  // Keeps the row in the middle of the view in the middle while the rows change height. The row
  // has to be found before the font changes, since afterwards the same point may lie on another
  // one.
  void zoom_changed() const {
    TreePath centre;
    GtkTreeViewColumn* column = nullptr;
    // An unrealized tree has no visible area to ask about. The centre then stays empty and the
    // scrolling below is skipped, as it is when the rows end above the middle.
    if (vyo_compat_widget_get_realized(GTK_WIDGET(tree))) {
      GdkRectangle shown;
      gtk_tree_view_get_visible_rect(tree, &shown);
      // The lookup wants coordinates of the bin window, which moves with sideways scrolling but
      // not with vertical scrolling. So shown.x is added and shown.y is not: with x 100, width 600
      // and height 400, the point is (400, 200) however far down the list is.
      gtk_tree_view_get_path_at_pos(tree, shown.x + shown.width / 2, shown.height / 2, out(centre),
                                    &column, nullptr, nullptr);
    }
    korvan_standard_view_set_font_size(
        self,
        smallest_font + points_per_zoom_level * korvan_view_get_zoom_level(KORVAN_VIEW(self)));
    columns.measure_again();
    if (centre)
      gtk_tree_view_scroll_to_cell(tree, centre.get(), column, true, align_centre, align_centre);
  }

  // Returning true keeps the press from the tree's own handler, and false lets the tree select,
  // drag or rubber-band as usual.
  bool press(GdkEventButton* event) const {
    // Presses on the column headers arrive from other windows, and their coordinates would be
    // taken for those of a row.
    if (event->window != gtk_tree_view_get_bin_window(tree))
      return false;
    TreePath row;
    gtk_tree_view_get_path_at_pos(tree, int(event->x), int(event->y), out(row), nullptr, nullptr,
                                  nullptr);
    // The mask leaves out Caps Lock and Num Lock, so a click on empty space clears the selection
    // even when they are on. With Ctrl or Shift held the selection stays, and a menu opened by
    // that press is then the one for the selected files.
    if (!row && !(event->state & gtk_accelerator_get_default_mod_mask()))
      unselect_all();

    if (event->button == menu_button && event->type == GDK_BUTTON_PRESS) {
      if (row)
        korvan_standard_view_press_menu_button(self, row.get(), event);
      else
        korvan_standard_view_popup_context_menu(self, event->button, event->time);
      return true;
    }
    // A double click sends GDK_2BUTTON_PRESS after its two single presses. Only middle presses of
    // these two kinds go on from here.
    if (event->button != middle_button || event->type == GDK_3BUTTON_PRESS)
      return false;
    if (row)
      press_middle_button(row.get(), event->type == GDK_2BUTTON_PRESS);
    return true;
  }

  void press_middle_button(GtkTreePath* row, bool is_double) const {
    korvan_standard_view_select_only(self, row);
    // Without single-click, a single press selects the row and opening waits for the double press.
    if (!is_double && !get_property<bool>(tree, "single-click"))
      return;
    const Ref<KorvanFile> file = korvan_standard_view_get_file(self, row);
    korvan_standard_view_activate_action(self, korvan_file_is_directory(file) ? "open-in-new-window"
                                                                              : "open");
  }
};

GType korvan_details_view_get_type() {
  static const GType type =
      register_type<KorvanDetailsView>("KorvanDetailsView", korvan_standard_view_get_type());
  return type;
}
