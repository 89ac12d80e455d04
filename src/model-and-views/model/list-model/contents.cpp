// Keeps the rows in step with the folder and in order.
#include "model-and-views/model/list-model/state.h"

using State = KorvanListModel::State;

namespace {

// Announcing a move costs a pass over all rows. Beyond this many rows, the moves that follow the
// first in one turn of the main loop wait for each other and are announced together.
constexpr int many_rows = 1000;

} // namespace

void State::set_folder(KorvanFolder* new_folder) {
  if (folder == new_folder)
    return;
  // Whoever lends the new folder may hold it only through the rows that are about to go.
  Ref<KorvanFolder> next = share(new_folder);

  on_folder.clear();
  empty(has_listeners("row-deleted"));
  folder = std::move(next);
  if (folder) {
    fill(has_listeners("row-inserted"));
    follow_folder();
  }

  g_object_freeze_notify(as<GObject>());
  notify("folder");
  notify("num-files");
  g_object_thaw_notify(as<GObject>());
}

bool State::has_listeners(const char* signal) const {
  return g_signal_has_handler_pending(self, g_signal_lookup(signal, GTK_TYPE_TREE_MODEL), 0, false);
}

void State::follow_folder() {
  on_folder += connect_signal(folder, "destroy", [this] { set_folder(nullptr); });
  // A folder that cannot be read stays, so that it shows its files once it can be read.
  on_folder += connect_signal(folder, "error", [this](GError* error) {
    const Ref<KorvanListModel> alive = share(self);
    g_signal_emit_by_name(self, "error", error);
  });
  on_folder += connect_signal(folder, "files-added", [this](GList* files) { files_added(files); });
  on_folder +=
      connect_signal(folder, "files-removed", [this](GList* files) { files_removed(files); });
}

void State::fill(bool announce) {
  std::vector<Keyed<KorvanFile*>> shown;
  shown.reserve(korvan_folder_get_files(folder).size());
  for (KorvanFile* file : korvan_folder_get_files(folder))
    if (hides(file))
      hidden.push_front(file);
    else
      shown.push_back({order.key_of(file), file});

  // The folder lists its files backwards.
  std::ranges::reverse(shown);
  if (!order.is_natural())
    sort_by_key(shown, order);

  rows.reserve(shown.size());
  // Rows that nobody hears of come in all at once.
  if (!announce) {
    rows.fill(shown);
    for (Row* row = rows.at(0); row; row = Rows::next(row))
      total.row_added(row);
  } else {
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
      Row* row = rows.insert(entry->item, 0);
      total.row_added(row);
      announce_inserted(row);
    }
  }
  refine_all();
}

void State::empty(bool announce) {
  while (announce && rows.size() > 0)
    remove_row(rows.at(0));
  total.clear();
  strays.clear();
  starting_refinement.stop();
  refiner.forget();
  rows.clear();
  hidden.take_all();
}

void State::add_row(Row* row) {
  total.row_added(row);
  announce_inserted(row);
  refine(row);
}

void State::remove_row(Row* row) {
  const TreePath path = row_path(Rows::position_of(row));
  total.row_removed(row);
  rows.remove(row);
  gtk_tree_model_row_deleted(as<GtkTreeModel>(), path.get());
}

void State::hide_row(Row* row) {
  hidden.push_front(row->file);
  remove_row(row);
  notify("num-files");
}

void State::files_added(ListView<KorvanFile> files) {
  const bool first_natural_batch = order.is_natural() && rows.size() == 0;
  for (KorvanFile* file : files)
    if (hides(file))
      hidden.push_front(file);
    else if (!rows.find(file))
      add_row(first_natural_batch ? rows.insert_beside_first(file) : rows.insert_sorted(file));
  notify("num-files");
}

void State::files_removed(ListView<KorvanFile> files) {
  for (KorvanFile* file : files)
    if (Row* row = rows.find(file)) {
      remove_row(row);
      notify("num-files");
    } else {
      hidden.take(file);
    }
}

void State::files_changed(ListView<KorvanFile> files) {
  const bool may_move_now = rows.size() <= many_rows || !moving_strays.active();
  for (KorvanFile* file : files)
    file_changed(file);
  if (may_move_now)
    move_strays();
}

void State::file_changed(KorvanFile* file) {
  Row* row = rows.find(file);
  if (row && hides(file)) {
    hide_row(row);
  } else if (row) {
    total.row_changed(row);
    keep_in_place(row);
    announce_changed(row);
    refine(row);
  } else if (!hides(file) && hidden.take(file)) {
    add_row(rows.insert_sorted(file));
    notify("num-files");
  }
}

void State::keep_in_place(Row* row) {
  if (rows.rekey_in_place(row))
    return;
  strays.insert(row->file);
  if (!moving_strays.active())
    moving_strays.start_idle(G_PRIORITY_HIGH_IDLE, [this] { move_strays(); });
}

void State::move_strays() {
  std::vector<Row*> moving;
  for (KorvanFile* file : std::exchange(strays, {}))
    if (Row* row = rows.find(file))
      moving.push_back(row);
  if (!moving.empty())
    announce_reordered(rows.move_into_place(moving));
}

void State::set_show_hidden(bool show) {
  if (show_hidden == show)
    return;
  show_hidden = show;

  if (show) {
    for (KorvanFile* file : hidden.take_all())
      add_row(rows.insert_sorted(file));
  } else {
    ShallowList<Row> last_first;
    for (Row* row = rows.at(0); row; row = Rows::next(row))
      if (hides(row->file))
        last_first.adopt_front(row);
    for (Row* row : last_first)
      hide_row(row);
  }

  g_object_freeze_notify(as<GObject>());
  notify("num-files");
  notify("show-hidden");
  g_object_thaw_notify(as<GObject>());
}

void State::set_sorting(int column, GtkSortType direction) {
  const FileOrder before = order;
  if (column >= 0 && column <= KORVAN_COLUMN_FILE_NAME && column != KORVAN_COLUMN_FILE)
    order.column = KorvanColumn(column);
  order.descending = direction == GTK_SORT_DESCENDING;

  if (order.column != before.column || order.descending != before.descending) {
    if (order.is_natural() && view)
      refill_in_natural_order();
    else
      sort();
    // Apart from the sort, which keeps the window waiting long enough.
    if (order.is_by_type() && !before.is_by_type()) {
      starting_refinement.start_idle(G_PRIORITY_HIGH_IDLE, [this] { refine_all(); });
    } else if (!order.is_by_type()) {
      starting_refinement.stop();
      refiner.forget();
    }
  }
  gtk_tree_sortable_sort_column_changed(as<GtkTreeSortable>());
}

void State::sort() {
  strays.clear();
  if (order.is_natural())
    return;
  // Even a lone row needs the key of the new order.
  Rows::Permutation permutation = rows.sort();
  if (permutation.size() > 1)
    announce_reordered(std::move(permutation));
}

void State::refill_in_natural_order() {
  const Ref<KorvanListModel> alive = share(self);
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(view.get()));
  if (child)
    g_object_set(child, "model", nullptr, nullptr);
  empty(false);
  if (folder)
    fill(false);
  if (child)
    g_object_set(child, "model", self, nullptr);
}

void State::refine(std::span<Row* const> unsure) {
  if (!order.is_by_type())
    return;
  std::vector<Ref<KorvanVfsInfo>> known;
  for (const Row* row : unsure)
    if (KorvanVfsInfo* info = korvan_file_get_info(row->file); korvan_vfs_info_is_quick(info))
      known.push_back(share(info));
  refiner.ask(std::move(known));
}

// From the top, where the user is most likely to look.
void State::refine_all() {
  if (!order.is_by_type())
    return;
  std::vector<Row*> all;
  all.reserve(rows.size());
  for (Row* row = rows.at(0); row; row = Rows::next(row))
    all.push_back(row);
  refine(all);
}

void State::take_refined(const TypeRefiner::Finding& finding) {
  KorvanFile* file = korvan_file_cache_lookup(finding.full->path);
  Row* row = file ? rows.find(file) : nullptr;
  if (row && korvan_file_take_full_info(file, finding.known, finding.full))
    keep_in_place(row);
}
