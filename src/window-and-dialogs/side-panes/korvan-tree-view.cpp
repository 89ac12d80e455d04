/*
 * Shows the shared folder model in a tree view and keeps the cursor on the current directory.
 * Setting a directory queues an idle step that goes to the nearest loaded row and expands it,
 * which makes the model load the next level, and repeats until the folder is reached or nothing
 * leads further. Opening a folder by pointer, key or menu goes out as a navigator request. Since
 * the model is shared, each view registers its own filter there under its State pointer and has to
 * take it back in dispose.
 */
#include "window-and-dialogs/side-panes/korvan-tree-view.h"

#include "base/kit.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/model/korvan-navigator.h"
#include "widgets/kit/pointer.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/side-panes/korvan-tree-model.h"
#include "window-and-dialogs/side-panes/tree-drop.h"
#include "window-and-dialogs/side-panes/tree-menu.h"

namespace {

constexpr const char* delete_signal = "delete-selected-files";

// The path function takes the lower path first, so the arguments change places here.
bool is_above(KorvanFile* ancestor, KorvanFile* file) {
  return korvan_vfs_path_is_ancestor(korvan_file_get_path(file), korvan_file_get_path(ancestor));
}

// Checks the folder itself and then each parent. If b is not hidden but the folder a that holds it
// is, the result for b is true.
bool lies_in_hidden_folder(Ref<KorvanFile> folder) {
  while (folder && !korvan_file_is_hidden(folder))
    folder = korvan_file_get_parent(folder);
  return folder != nullptr;
}

// The row of the folder, or else of its nearest ancestor, among the descendants of `parent`.
std::optional<GtkTreeIter> nearest_row(GtkTreeModel* model, GtkTreeIter* parent,
                                       KorvanFile* folder) {
  GtkTreeIter row;
  for (bool more = gtk_tree_model_iter_children(model, &row, parent); more;
       more = gtk_tree_model_iter_next(model, &row)) {
    // A placeholder or an unmounted volume has no file and is passed over.
    const auto file = cell_value<Ref<KorvanFile>>(model, &row, KORVAN_TREE_MODEL_COLUMN_FILE);
    if (file == folder)
      return row;
    // Follows the first row that lies above the folder and tries no later sibling, so a folder
    // below home is sought there and not under the root row, which comes last. When no deeper row
    // fits, this row is the answer: for /a/b/c with b not yet loaded, that is b.
    if (file && is_above(file, folder))
      return nearest_row(model, &row, folder).value_or(row);
  }
  return std::nullopt;
}

// Somebody who has moved deleting to another shortcut does not want the bare key to delete.
bool delete_key_is_disabled() {
  GtkAccelKey key;
  GdkModifierType held{};
  gtk_get_current_event_state(&held);
  // With deleting moved to Ctrl+Delete, a plain Delete is refused while Shift+Delete still works.
  // A shortcut without a key or without modifiers leaves the bare key alone.
  return gtk_accel_map_lookup_entry("<Actions>/KorvanStandardView/delete", &key) &&
         key.accel_key != 0 && key.accel_mods != 0 && !(held & GDK_SHIFT_MASK);
}

} // namespace

struct KorvanTreeView::State : StateOf<KorvanTreeView> {
  Ref<KorvanFile> directory;
  bool show_hidden = false;
  Ref<KorvanTreeModel> model = korvan_tree_model_get_default();
  PlaceRows rows{self,
                 {
                     .file_column = KORVAN_TREE_MODEL_COLUMN_FILE,
                     .volume_column = KORVAN_TREE_MODEL_COLUMN_VOLUME,
                     .name_column = KORVAN_TREE_MODEL_COLUMN_NAME,
                     .size_preference = "tree-icon-size",
                     .emblems_preference = "tree-icon-emblems",
                     .open = [this](KorvanFile* folder) { open(folder); },
                     .popup_menu = std::bind_front(&State::run_menu, this),
                 }};
  // Built from the rows, so it has to be declared after them.
  TreeDrop drop{rows};
  // Held so that it knows whether there is something to paste by the time a menu asks.
  Ref<KorvanClipboardManager> clipboard;
  // Pending while the cursor still has to follow the directory. It reads the directory when it
  // runs, so a newer one needs no restart.
  Source moving_cursor;
  // Lives as long as a folder that is being created is still to be opened.
  std::shared_ptr<State*> new_folder_opener;

  static void class_init(Class* klass) {
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    widget_class->realize = method<&State::realize>;
    widget_class->unrealize = method<&State::unrealize>;
    widget_class->button_press_event = method<&State::button_press>;
    widget_class->button_release_event = method<&State::button_release>;
    widget_class->popup_menu = method<&State::popup_menu>;
    widget_class->drag_motion = method<&State::drag_motion>;
    widget_class->drag_drop = method<&State::drag_drop>;
    widget_class->drag_data_received = method<&State::drag_data_received>;
    widget_class->drag_leave = method<&State::drag_leave>;
    klass->row_activated = method<&State::row_activated>;
    klass->test_expand_row = method<&State::refuses_expanding>;
    klass->row_collapsed = method<&State::row_collapsed>;

    install_properties<State>(
        klass, {
                   {"current-directory", &State::directory, &State::set_directory},
                   {g_param_spec_boolean("show-hidden", nullptr, nullptr, false, param_readwrite),
                    &State::show_hidden, &State::set_show_hidden},
               });

    new_action_signal<&State::delete_selected>(G_TYPE_FROM_CLASS(klass), delete_signal);
    GtkBindingSet* keys = gtk_binding_set_by_class(klass);
    gtk_binding_entry_add_signal(keys, GDK_BackSpace, GDK_CONTROL_MASK, delete_signal, 0);
    // GTK matches the modifiers of a binding exactly, so two keys with and without Shift take four
    // entries.
    for (const guint key : {GDK_Delete, GDK_KP_Delete})
      for (const GdkModifierType modifier : {GdkModifierType{}, GDK_SHIFT_MASK})
        gtk_binding_entry_add_signal(keys, key, modifier, delete_signal, 0);
  }

  static void fill_navigator(KorvanNavigatorIface* slots) {
    slots->get_current_directory = [](KorvanNavigator* view) {
      return state_of<State>(view).directory.get();
    };
    slots->set_current_directory = method<&State::set_directory>;
  }

  explicit State(KorvanTreeView* view) : StateOf(view) {
    // Comes before the model is set, so that folders loaded for this view are tested by its
    // filter.
    install_filter();
    gtk_tree_view_set_model(self, tree_model());
    gtk_tree_view_column_add_attribute(rows.column(), rows.name_renderer(), "attributes",
                                       KORVAN_TREE_MODEL_COLUMN_ATTR);

    const auto may_toggle = [](GtkTreeSelection*, GtkTreeModel*, GtkTreePath* row,
                               gboolean selected, gpointer state) -> gboolean {
      // Deselecting is always allowed. A row that stands for no place, such as the placeholder,
      // cannot be selected.
      return selected || bool(static_cast<State*>(state)->rows.at(row));
    };
    gtk_tree_selection_set_select_function(gtk_tree_view_get_selection(self), may_toggle, this,
                                           nullptr);
  }

  void dispose() {
    // The model may outlive this view, and its filter entry points to this State, so it has to go
    // before the State does.
    korvan_tree_model_unset_visible_func(model, this);
    korvan_tree_model_cleanup(model);
    moving_cursor.stop();
    // Disarms a handler that still waits for a new folder, as its weak pointer can no longer be
    // locked.
    new_folder_opener.reset();
    drop.leave();
  }

  GtkWidget* widget() const { return as<GtkWidget>(); }
  GtkTreeModel* tree_model() const { return GTK_TREE_MODEL(model.get()); }
  static GtkWidgetClass* tree_view_class() { return parent_class<GtkWidgetClass>(); }

  void realize() {
    tree_view_class()->realize(widget());
    // The display is asked for once the widget is realized, and unrealize lets go of the clipboard
    // before the parent class undoes that.
    clipboard = korvan_clipboard_manager_get_for_display(gtk_widget_get_display(widget()));
  }

  void unrealize() {
    clipboard.reset();
    tree_view_class()->unrealize(widget());
  }

  // A hidden folder still shows if it is the current directory or lies above it. With the hidden
  // folder a holding the directory b, a passes, while a hidden sibling of a does not.
  bool shows(KorvanFile* folder) const {
    return show_hidden || !korvan_file_is_hidden(folder) || directory == folder ||
           (directory && is_above(folder, directory));
  }

  void install_filter() {
    const auto filter = [](KorvanTreeModel*, KorvanFile* folder, gpointer state) {
      return static_cast<State*>(state)->shows(folder);
    };
    korvan_tree_model_set_visible_func(model, filter, this);
  }

  // The windows share the model, which follows the one that was last worked in.
  void refilter() {
    // Setting the filter again moves it to the end of the model's list, so that this view's filter
    // decides the pass that follows.
    install_filter();
    korvan_tree_model_refilter(model);
  }

  void set_show_hidden(bool show) {
    if (std::exchange(show_hidden, show) == show)
      return;
    refilter();
    notify("show-hidden");
  }

  void set_directory(KorvanFile* folder) {
    if (directory == folder)
      return;
    directory = share(folder);
    // Rows outside hidden folders do not depend on the directory, so the costly pass over the
    // model is made just when the way to the folder may be filtered out.
    if (!show_hidden && lies_in_hidden_folder(directory))
      refilter();
    // The low priority lets the model's loads, which run at high priority, go first.
    if (!moving_cursor.active())
      moving_cursor.start_idle(G_PRIORITY_LOW, [this] { return move_cursor(); });
    // Once the directory has changed, a folder still being created is no longer opened on
    // completion.
    new_folder_opener.reset();
    notify("current-directory");
  }

  // The search widens from the cursor, so that it stays in the branch that the user is in.
  std::optional<GtkTreeIter> nearest_row_from_cursor() const {
    TreePath level;
    gtk_tree_view_get_cursor(self, out(level), nullptr);
    // From a cursor at 0:2:1 this searches below 0:2 and then below 0, and after that the whole
    // tree. Going up from depth 1 to 0 still succeeds in GTK, hence the separate test of the
    // depth. Without a cursor the loop is skipped.
    while (level && gtk_tree_path_up(level.get()) && gtk_tree_path_get_depth(level.get()) > 0) {
      if (GtkTreeIter parent; gtk_tree_model_get_iter(tree_model(), &parent, level.get()))
        if (const auto row = nearest_row(tree_model(), &parent, directory))
          return row;
    }
    return nearest_row(tree_model(), nullptr, directory);
  }

  // Goes as deep as the model is loaded. True when a level is being loaded that may lead further.
  bool move_cursor() const {
    std::optional<GtkTreeIter> row = directory ? nearest_row_from_cursor() : std::nullopt;
    if (!row)
      return false;

    // Expanding and moving the cursor run signal handlers, which might drop the last other
    // reference to the view.
    const Ref<GtkWidget> keep = share(widget());
    const TreePath path(gtk_tree_model_get_path(tree_model(), &*row));
    const bool exact = rows.at(path.get()).file == directory;
    // A row that is merely an ancestor can lead on only while its folder is not loaded; once
    // loaded, it would have offered a closer row.
    const bool may_lead_on = !exact && !korvan_tree_model_is_loaded(model, &*row);

    const TreePath opened(gtk_tree_path_copy(path.get()));
    // The folder itself stays as it is and just its parents are opened, while an ancestor is
    // opened too, so that its children get referenced and loaded. For an exact top-level row the
    // path becomes empty and nothing is expanded.
    if (exact)
      gtk_tree_path_up(opened.get());
    gtk_tree_view_expand_to_path(self, opened.get());
    gtk_tree_view_set_cursor(self, path.get(), nullptr, false);
    // For /a/b/c with only a loaded as a row, the first run expands a and returns true, and a
    // later one finds b. If expanding was refused, nothing will be loaded, and the idle step ends.
    return may_lead_on && gtk_tree_view_row_expanded(self, path.get());
  }

  void open(KorvanFile* folder) const {
    korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
  }

  bool button_press(GdkEventButton* event) {
    // GDK sends this event in addition to the two single presses, which have been handled already.
    if (event->type == GDK_2BUTTON_PRESS && event->button == middle_button)
      return true;
    return rows.button_press(event);
  }

  bool button_release(GdkEventButton* event) { return rows.button_release(event); }

  void row_activated(GtkTreePath* row, GtkTreeViewColumn*) const {
    // Read before the row is toggled, since that runs handlers which may change the rows and what
    // the path points to.
    const Place place = rows.at(row);
    if (gtk_tree_view_row_expanded(self, row))
      gtk_tree_view_collapse_row(self, row);
    else
      gtk_tree_view_expand_row(self, row, false);
    rows.open(place);
  }

  // GTK takes true as a refusal. The row may expand once its place is mounted.
  bool refuses_expanding(GtkTreeIter*, GtkTreePath* row) {
    if (rows.ensure_mounted(rows.at(row)))
      return false;
    // Otherwise the idle step could try to expand the same row again and ask for the mount once
    // more.
    moving_cursor.stop();
    return true;
  }

  // The collapsed children have lost this view's references, so their folders may now be unloaded.
  void row_collapsed(GtkTreeIter*, GtkTreePath*) const { korvan_tree_model_cleanup(model); }

  bool delete_selected() const {
    // False tells GTK that the key binding did not handle the key.
    if (delete_key_is_disabled())
      return false;
    delete_place(widget(), rows.selected());
    return true;
  }

  bool popup_menu() const { return rows.popup_for_selection(); }

  void run_menu(GtkTreePath* row, guint button, guint32 time) {
    run_tree_menu(rows, row, button, time, [this] { return open_new_folder(); });
  }

  NewFilesHandler open_new_folder() {
    // Replaces any earlier opener, so that of several folders being created just the last one
    // asked for is opened.
    new_folder_opener = std::make_shared<State*>(this);
    // Holds the opener weakly, because creating the folder may finish after the view has moved on
    // or is gone. Locking then gives null and nothing is opened, nor is it when there are several
    // paths or the one path is no folder.
    return [opener = std::weak_ptr(new_folder_opener)](ListView<KorvanVfsPath> paths) {
      const auto state = opener.lock();
      const Ref<KorvanFile> folder =
          state && paths.has_one() ? korvan_file_get_for_path(paths.front()) : nullptr;
      if (folder && korvan_file_is_directory(folder))
        (*state)->open(folder);
    };
  }

  // Motion, drop and received data go to the drop helper alone and do not reach GtkTreeView's own
  // handlers; leaving is passed to both.
  bool drag_motion(GdkDragContext* context, int x, int y, guint time) {
    return drop.motion(context, x, y, time);
  }
  bool drag_drop(GdkDragContext* context, int, int, guint time) { return drop.drop(context, time); }

  void drag_data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint,
                          guint time) {
    drop.data_received(context, x, y, data, time);
  }

  void drag_leave(GdkDragContext* context, guint time) {
    drop.leave();
    tree_view_class()->drag_leave(widget(), context, time);
  }
};

GType korvan_tree_view_get_type() {
  static const GType type = register_type<KorvanTreeView>(
      "KorvanTreeView", GTK_TYPE_TREE_VIEW,
      {{korvan_navigator_get_type(), KorvanTreeView::State::fill_navigator}});
  return type;
}

GtkWidget* korvan_tree_view_new() {
  return new_object<GtkWidget>(korvan_tree_view_get_type());
}
