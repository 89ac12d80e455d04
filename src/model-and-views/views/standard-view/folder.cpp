// The folder that the view shows, and what follows from its loading and its selection.
#include "model-and-views/views/standard-view/state.h"
#include "widgets/vyo-binding.h"

using State = KorvanStandardView::State;

void State::connect_model() {
  korvan_list_model_set_view(model, widget());
  selection.follow_rows();
  vyo_binding_new(preferences, "misc-case-sensitive", model, "case-sensitive");
  vyo_binding_new(preferences, "misc-date-style", model, "date-style");
  vyo_binding_new(preferences, "misc-folders-first", model, "folders-first");
  handlers += connect_signal(model, "error", [this] { report_folder_error(); });
  handlers += connect_signal(model, "notify::folder", [this] { folder_changed(); });
  handlers += connect_signal(model, "notify::num-files", [this] { contents_changed(); });
  // A file that grows or shrinks changes the total, and the free space with it.
  handlers += connect_signal(model, "row-changed", [this] { contents_changed(); });
}

// The stored order is applied before the handler is connected, so restoring it isn't taken for a
// choice by the user and written back.
void State::remember_sorting() {
  GtkTreeSortable* sortable = GTK_TREE_SORTABLE(model.get());
  gtk_tree_sortable_set_sort_column_id(sortable, get_property<int>(preferences, "last-sort-column"),
                                       get_property<GtkSortType>(preferences, "last-sort-order"));
  handlers += connect_signal(model, "sort-column-changed", [this, sortable] {
    int column = 0;
    GtkSortType order{};
    // GTK returns false for its special unsorted and default columns, so those never overwrite the
    // stored choice.
    if (gtk_tree_sortable_get_sort_column_id(sortable, &column, &order))
      g_object_set(preferences, "last-sort-column", column, "last-sort-order", order, nullptr);
    // The natural order refills the rows, and no file may stay selected unseen.
    selection.changed();
  });
}

// Asks the model each time, so the view holds no second record of its folder that could differ.
// Null when the model has no folder.
KorvanFile* State::current_directory() const {
  KorvanFolder* folder = korvan_list_model_get_folder(model);
  return folder ? korvan_folder_get_corresponding_file(folder) : nullptr;
}

void State::set_current_directory(KorvanFile* directory) {
  if (disposed)
    return;
  if (!directory) {
    selection.replace_rows(nullptr);
    return;
  }
  // Scrolled back before the rows are replaced, so the new folder starts at its top left corner.
  vyo_compat_adjustment_set_value(gtk_scrolled_window_get_hadjustment(self), 0);
  vyo_compat_adjustment_set_value(gtk_scrolled_window_get_vadjustment(self), 0);
  show_trash_actions(korvan_file_is_trashed(directory));
  selection.replace_rows(korvan_folder_get_for_file(directory).get());
  // Sent after the rows are replaced, so that listeners who ask for the current directory get the
  // new one.
  notify("current-directory");
}

void State::folder_changed() {
  KorvanFolder* folder = korvan_list_model_get_folder(model);
  const auto follow = [this, folder] { set_loading(folder && korvan_folder_get_loading(folder)); };
  on_loading = folder ? connect_signal(folder, "notify::loading", follow) : Connection();
  // The folder may have begun or finished loading before the signal was connected, so its state is
  // also read once directly.
  follow();
  selection.changed();
}

// The statusbar names the reason in place of the count of no items.
void State::report_folder_error() {
  statusbar_text.reset();
  notify("statusbar-text");
}

void State::set_loading(bool now_loading) {
  if (std::exchange(loading, now_loading) == now_loading)
    return;
  // `loading` is already false here, so requests that were put off while the folder loaded are now
  // carried out instead of stored again. Each is taken out of its member before it runs. New files
  // come last, so if both are waiting, theirs is the selection that remains.
  if (!loading) {
    if (const std::optional<ScrollRequest> request = std::exchange(pending_scroll, std::nullopt))
      scroll_to_file(request->file, request->select, request->use_align, request->row_align,
                     request->column_align);
    select_new_files(std::exchange(pending_new_files, {}));
  }
  statusbar_text.reset();
  // Holds both notifications back until the two have been queued.
  g_object_freeze_notify(as<GObject>());
  notify("loading");
  notify("statusbar-text");
  g_object_thaw_notify(as<GObject>());
}

// The free space may have changed with nothing in the folder itself, and is measured anew too.
void State::reload() {
  if (KorvanFolder* folder = korvan_list_model_get_folder(model))
    korvan_folder_reload(folder);
  contents_changed();
}

bool State::get_show_hidden() const {
  return korvan_list_model_get_show_hidden(model);
}

void State::set_show_hidden(bool show_hidden) const {
  korvan_list_model_set_show_hidden(model, show_hidden);
}

// The text is built on demand and kept until something resets it. The loading message is returned
// without being kept, so it can't outlast the loading. A selection made during loading is
// described in its place.
const char* State::get_statusbar_text() {
  if (!statusbar_text && !disposed) {
    const ListView<KorvanFile> selected = selection.files();
    if (selected.empty() && loading)
      return _("Loading folder contents...");
    statusbar_text = korvan_list_model_get_statusbar_text(model, selected);
  }
  return c_str(statusbar_text);
}

// Removed rows are counted down one by one, and the text takes a pass over those that are left.
void State::contents_changed() {
  statusbar_text.reset();
  // One idle notification stands for any number of changes. If 500 rows go in one run, the text is
  // reset 500 times but listeners are told once, and ask for it once.
  if (!statusbar_notification.active())
    statusbar_notification.start_idle(G_PRIORITY_HIGH_IDLE, [this] { notify("statusbar-text"); });
}

// Either pointer may be null if the caller doesn't need that end. On false neither is written to.
bool State::get_visible_range(Ref<KorvanFile>* first, Ref<KorvanFile>* last) const {
  TreePath first_path;
  TreePath last_path;
  if (disposed || !items().get_visible_range(self, first_path, last_path))
    return false;
  if (first)
    *first = korvan_standard_view_get_file(self, first_path.get());
  if (last)
    *last = korvan_standard_view_get_file(self, last_path.get());
  return true;
}

void State::scroll_to_file(KorvanFile* file, bool select, bool use_align, float row_align,
                           float column_align) {
  // A new request drops one that is still waiting, so only the latest is carried out when loading
  // ends.
  pending_scroll.reset();
  if (loading) {
    pending_scroll = ScrollRequest{share(file), select, use_align, row_align, column_align};
    return;
  }
  const OwnedList<GtkTreePath> paths =
      korvan_list_model_get_paths_for_files(model, RefList<KorvanFile>{file});
  // No path is found if the model has no row for the file, and then the view neither scrolls nor
  // selects.
  if (paths.empty() || disposed)
    return;
  items().scroll_to_path(self, paths.front(), use_align, row_align, column_align);
  if (select)
    selection.select_only(paths.front());
}

void State::selection_read(bool differs) {
  // Handlers made before this point hold an older ticket, so their files will no longer replace
  // what the user has selected.
  if (differs)
    ++new_files_ticket;
  update_actions();
  statusbar_text.reset();
  // The notification is sent right below, so one still waiting would only repeat it.
  statusbar_notification.stop();
  notify("statusbar-text");
  notify("selected-files");
}

// The files are selected unless the user has selected others, or started something else, by then.
NewFilesHandler State::new_files_handler() {
  // If a paste takes ticket 5 and a second one 6, the first finds 6 in the view when it finishes
  // and selects nothing. The weak reference lets an operation outlive the view.
  return [view = Weak<KorvanStandardView>(self),
          ticket = ++new_files_ticket](ListView<KorvanVfsPath> paths) {
    if (view && view->state->new_files_ticket == ticket)
      view->state->select_new_files(paths);
  };
}

void State::select_new_files(ListView<KorvanVfsPath> paths) {
  // While the folder loads, the paths are kept for `set_loading` to pass in again. Otherwise this
  // empties the member, so older paths can't turn up after a later load.
  pending_new_files = loading ? RefList<KorvanVfsPath>(paths) : RefList<KorvanVfsPath>();
  if (loading)
    return;

  RefList<KorvanFile> files;
  // Paths without a file in the cache are passed over. Of three paths with two known files, those
  // two are selected, and with none known the selection and the focus stay as they are.
  for (KorvanVfsPath* path : paths)
    if (KorvanFile* file = korvan_file_cache_lookup(path))
      files.push_back(file);
  if (files.empty())
    return;
  selection.select_files(files);
  grab_focus();
}
