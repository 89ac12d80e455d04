/*
 * Caches the files of the selected rows and decides when to read them again. While batch_depth_ is
 * above zero no reading takes place, and stale_ remembers that one is due. Handlers on the model's
 * row signals come in pairs, one ahead of the item widget's and one after it, so its reaction to a
 * row falls inside such a batch. Each reading ends in the owner's callback.
 */
#include "model-and-views/views/standard-view/selection.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Sorting moves selected rows about without changing what is selected.
bool same_files(ListView<KorvanFile> a, ListView<KorvanFile> b) {
  if (std::ranges::equal(a, b))
    return true;
  if (a.count() != b.count())
    return false;
  // {A, B} and {B, A} have equal counts and the same members, so they match. This relies on no
  // file being listed twice, since {A, A} would also pass against {A, B}.
  const std::unordered_set<KorvanFile*> known(a.begin(), a.end());
  return std::ranges::all_of(b, [&known](KorvanFile* file) { return known.contains(file); });
}

} // namespace

Ref<KorvanFile> korvan_standard_view_get_file(KorvanStandardView* view, GtkTreePath* path) {
  GtkTreeIter iter;
  if (!gtk_tree_model_get_iter(GTK_TREE_MODEL(view->model), &iter, path))
    return nullptr;
  return korvan_list_model_get_file(view->model, &iter);
}

// Both handlers of a pair have to run: the first raises batch_depth_ and the second lowers it. If
// it stayed above zero, nothing would be read again.
void Selection::follow_rows() {
  before_deletion_ = connect_signal(view_->model, "row-deleted",
                                    [this](GtkTreePath* path) { begin_deletion(path); });
  after_deletion_ = connect_signal(
      view_->model, "row-deleted", [this] { end_deletion(); }, RunOrder::after_class_handler);
  on_row_change_ += connect_signal(view_->model, "row-changed", [this] { ++batch_depth_; });
  on_row_change_ += connect_signal(
      view_->model, "row-changed", [this] { end_row_change(); }, RunOrder::after_class_handler);
}

void Selection::close() {
  closed_ = true;
  late_reading_.stop();
  before_deletion_.disconnect();
  after_deletion_.disconnect();
  on_row_change_.clear();
}

ListView<KorvanFile> Selection::files() {
  // Inside a batch read() returns at once, so the caller gets the list from before the batch.
  if (stale_)
    read();
  return files_;
}

void Selection::changed() {
  stale_ = true;
  read();
}

// Batches may nest. Only the outermost brings the depth back to zero, so the inner ones read
// nothing.
void Selection::in_batch(const std::function<void()>& change) {
  if (closed_)
    return;
  ++batch_depth_;
  change();
  --batch_depth_;
  if (stale_)
    read();
}

void Selection::read() {
  if (batch_depth_ > 0 || closed_)
    return;
  stale_ = false;
  late_reading_.stop();

  RefList<KorvanFile> files;
  items().selected_foreach(view_, [&](GtkTreePath* path) {
    if (Ref<KorvanFile> file = korvan_standard_view_get_file(view_, path))
      files.push_back(std::move(file));
  });
  count_ = files.count();
  // Swapped before the callback, which therefore sees the new list through files(). The old one
  // stays in `files` for the comparison.
  files_.swap(files);
  read_(!same_files(files, files_));
}

// The model has let go of the row, but the item widget still shows it.
void Selection::begin_deletion(GtkTreePath* path) {
  ++batch_depth_;
  if (count_ == 0 || !items().path_is_selected(view_, path))
    return;
  stale_ = true;
  // When row 5 was the last one selected, row 4 takes over. For row 0 the result is 0 again, by
  // then the row that has moved up.
  if (--count_ == 0)
    heir_ = row_path(std::max(row_of(path) - 1, 0));
}

void Selection::end_deletion() {
  // Moving the path out makes sure it is used once. An emptied folder has no row to select.
  if (const TreePath heir = std::move(heir_);
      heir && korvan_list_model_get_num_files(view_->model) > 0) {
    items().select_path(view_, heir.get());
    // Counting the new row lets the next deletion find yet another heir if it hits this one.
    count_ = 1;
  }
  --batch_depth_;
  // The high priority puts it before the user's next key or click.
  if (stale_ && !late_reading_.active())
    late_reading_.start_idle(G_PRIORITY_HIGH, [this] { read(); });
}

// An icon view reports every change of a selected file. The same files stay selected, so the
// reading can wait until even a bulk rename, which takes one file per idle, is through.
void Selection::end_row_change() {
  --batch_depth_;
  // Goes through files(), which does nothing if the list has been read in the meantime.
  if (stale_ && !refreshing_.active())
    refreshing_.start_idle(G_PRIORITY_LOW + 1, [this] { files(); });
}

void Selection::select_files(ListView<KorvanFile> files) {
  OwnedList<GtkTreePath> paths = korvan_list_model_get_paths_for_files(view_->model, files);
  in_batch([&] {
    items().unselect_all(view_);
    if (paths.empty())
      return;
    // The paths arrive with the last row in front, so it is noted before the list is reversed.
    GtkTreePath* last = paths.front();
    paths.reverse();
    // Placing the cursor can reset the selection, so the rows are selected after it.
    items().set_cursor(view_, paths.front(), false);
    for (GtkTreePath* path : paths)
      items().select_path(view_, path);
    items().scroll_to_path(view_, last, false, 0, 0);
  });
}

void Selection::select_only(ListView<GtkTreePath> paths) {
  in_batch([&] {
    items().unselect_all(view_);
    for (GtkTreePath* path : paths)
      items().select_path(view_, path);
  });
}

void Selection::select_only(GtkTreePath* path) {
  in_batch([this] { items().unselect_all(view_); });
  in_batch([this, path] { items().select_path(view_, path); });
}

void Selection::invert() {
  in_batch([this] {
    const int rows = korvan_list_model_get_num_files(view_->model);
    for (const TreePath path = row_path(0); row_of(path.get()) < rows;
         gtk_tree_path_next(path.get())) {
      const bool selected = items().path_is_selected(view_, path.get());
      (selected ? items().unselect_path : items().select_path)(view_, path.get());
    }
  });
}

void Selection::replace_rows(KorvanFolder* folder) {
  in_batch([this, folder] {
    // Both handlers are blocked until the batch ends, so the depth stays balanced whatever rows
    // the model drops.
    const auto quiet_before = before_deletion_.blocked();
    const auto quiet_after = after_deletion_.blocked();
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(view_));
    g_object_set(child, "model", nullptr, nullptr);
    korvan_list_model_set_folder(view_->model, folder);
    g_object_set(child, "model", view_->model, nullptr);
    // Set by hand, as the selection is lost with the old rows whether or not the item widget
    // reports it.
    stale_ = true;
  });
}
