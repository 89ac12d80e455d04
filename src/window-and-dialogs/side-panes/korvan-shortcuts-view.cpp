/*
 * Shows the shared shortcuts model as a GtkTreeView with separators, a context menu and renaming
 * in place. The widget's event slots mostly pass on to two helpers: rows deals with clicks,
 * opening and menus, drop with what is dragged onto the list. Opening a place ends in the
 * "shortcut-activated" signal, which leaves the change of directory to the listener. Removing and
 * renaming go through the model's functions, which also save the bookmarks.
 */
#include "window-and-dialogs/side-panes/korvan-shortcuts-view.h"

#include "base/kit.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/side-panes/place-menu.h"
#include "window-and-dialogs/side-panes/shortcuts-drop.h"

struct KorvanShortcutsView::State : StateOf<KorvanShortcutsView> {
  // The signal's id, shared by all instances and filled in by class_init before the first one is
  // made.
  static inline guint shortcut_activated = 0;

  Ref<KorvanShortcutsModel> model = korvan_shortcuts_model_get_default();
  PlaceRows rows{self,
                 {
                     .file_column = KORVAN_SHORTCUTS_MODEL_COLUMN_FILE,
                     .volume_column = KORVAN_SHORTCUTS_MODEL_COLUMN_VOLUME,
                     .name_column = KORVAN_SHORTCUTS_MODEL_COLUMN_NAME,
                     .size_preference = "shortcuts-icon-size",
                     .emblems_preference = "shortcuts-icon-emblems",
                     .open = [this](KorvanFile* folder) { emit(self, shortcut_activated, folder); },
                     .popup_menu = std::bind_front(&State::run_menu, this),
                 }};
  // Built from rows and model, so it must be declared after both.
  ShortcutsDrop drop{rows, model};
  Connections on_name;

  static void class_init(Class* klass) {
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    widget_class->button_press_event = method<&State::button_press>;
    widget_class->button_release_event = method<&State::button_release>;
    widget_class->popup_menu = method<&State::popup_menu>;
    widget_class->drag_begin = method<&State::drag_begin>;
    widget_class->drag_motion = method<&State::drag_motion>;
    widget_class->drag_drop = method<&State::drag_drop>;
    widget_class->drag_data_received = method<&State::drag_data_received>;
    widget_class->drag_leave = method<&State::drag_leave>;
    klass->row_activated = method<&State::row_activated>;
    shortcut_activated =
        new_signal(G_TYPE_FROM_CLASS(klass), "shortcut-activated", korvan_file_get_type());
  }

  explicit State(KorvanShortcutsView* view) : StateOf(view) {
    gtk_tree_view_set_model(self, tree_model());
    const auto is_separator = [](GtkTreeModel* shortcuts, GtkTreeIter* row, gpointer) -> gboolean {
      return cell_value<bool>(shortcuts, row, KORVAN_SHORTCUTS_MODEL_COLUMN_SEPARATOR);
    };
    gtk_tree_view_set_row_separator_func(self, is_separator, nullptr, nullptr);

    GtkCellRenderer* name = rows.name_renderer();
    // The width is counted in characters, not bytes, so that translations measure right: the
    // untranslated text gives 11. Longer names are cut with an ellipsis.
    g_object_set(name, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars",
                 int(g_utf8_strlen(_("File System"), -1)), nullptr);
    on_name += connect_signal(name, "edited",
                              [this](const char* row, const char* text) { renamed(row, text); });
    // Cancelling does not emit "edited", so the cell has to be locked again here as well.
    on_name += connect_signal(name, "editing-canceled", [this] { set_editable(false); });
  }

  GtkWidget* widget() const { return as<GtkWidget>(); }
  GtkTreeModel* tree_model() const { return GTK_TREE_MODEL(model.get()); }
  static GtkWidgetClass* tree_view_class() { return parent_class<GtkWidgetClass>(); }

  bool button_press(GdkEventButton* event) {
    // The first click has opened the place already.
    if (event->type == GDK_2BUTTON_PRESS)
      return true;
    return rows.button_press(event);
  }

  bool button_release(GdkEventButton* event) { return rows.button_release(event); }

  bool popup_menu() const { return rows.popup_for_selection(); }
  void row_activated(GtkTreePath* row, GtkTreeViewColumn*) const { rows.open(rows.at(row)); }

  void drag_begin(GdkDragContext* context) {
    // A press that became a drag must not count as a click later.
    rows.forget_press();
    tree_view_class()->drag_begin(widget(), context);
  }

  bool drag_motion(GdkDragContext* context, int x, int y, guint time) {
    return drop.motion(context, x, y, time);
  }
  bool drag_drop(GdkDragContext* context, int x, int y, guint time) {
    return drop.drop(context, x, y, time);
  }

  void drag_data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint,
                          guint time) {
    drop.data_received(context, x, y, data, time);
  }

  void drag_leave(GdkDragContext* context, guint time) {
    drop.leave();
    tree_view_class()->drag_leave(widget(), context, time);
  }

  // The row reference follows its row as the model changes: if the row above goes, path 6 becomes
  // 5, and if the row itself goes, the path is null and the chosen action does nothing.
  void run_menu(GtkTreePath* row, guint button, guint32 time) const {
    // The bookmarks may be reloaded while the menu is open.
    const Owned<GtkTreeRowReference> reference(gtk_tree_row_reference_new(tree_model(), row));
    const auto with_row = [&](void (State::*act)(GtkTreePath*) const) {
      // The action refers to the local row reference, so it may run only before run_menu returns.
      return [this, act, &reference] {
        if (const TreePath current{gtk_tree_row_reference_get_path(reference.get())})
          (this->*act)(current.get());
      };
    };

    // For an existing row the test for a position past the end fails, so this answers whether the
    // row is a bookmark.
    const bool is_bookmark = korvan_shortcuts_model_drop_possible(model, row);
    PlaceMenu menu(rows, rows.at(row));
    menu.add_extension_actions();
    menu.add(_("_Remove Shortcut"), GTK_STOCK_REMOVE, is_bookmark, with_row(&State::remove));
    menu.add(_("Re_name Shortcut"), nullptr, is_bookmark, with_row(&State::start_renaming));
    menu.run(button, time);
  }

  void remove(GtkTreePath* row) const { korvan_shortcuts_model_remove(model, row); }
  // The cell is editable just while a rename is under way, so that ordinary clicks do not start
  // editing.
  void set_editable(bool editable) const {
    g_object_set(rows.name_renderer(), "editable", editable, nullptr);
  }

  void start_renaming(GtkTreePath* row) const {
    // Must come first, since gtk_tree_view_set_cursor_on_cell starts editing only in an editable
    // cell.
    set_editable(true);
    gtk_tree_view_set_cursor_on_cell(self, row, rows.column(), rows.name_renderer(), true);
  }

  // The row comes as a path in text form, and nothing is renamed if it no longer leads to a row.
  // An empty name is passed on, as the model takes it to mean the folder's own.
  void renamed(const char* row, const char* name) const {
    set_editable(false);
    if (GtkTreeIter iter; gtk_tree_model_get_iter_from_string(tree_model(), &iter, row))
      korvan_shortcuts_model_rename(model, &iter, name);
  }
};

GType korvan_shortcuts_view_get_type() {
  static const GType type =
      register_type<KorvanShortcutsView>("KorvanShortcutsView", GTK_TYPE_TREE_VIEW);
  return type;
}

GtkWidget* korvan_shortcuts_view_new() {
  return new_object<GtkWidget>(korvan_shortcuts_view_get_type());
}

// When the folder has no row the selection is cleared, so that the place shown before does not
// stay highlighted.
void korvan_shortcuts_view_select_by_file(KorvanShortcutsView* view, KorvanFile* folder) {
  g_return_if_fail(KORVAN_IS_SHORTCUTS_VIEW(view));
  GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
  if (GtkTreeIter iter; korvan_shortcuts_model_iter_for_file(view->state->model, folder, &iter))
    gtk_tree_selection_select_iter(selection, &iter);
  else
    gtk_tree_selection_unselect_all(selection);
}
