// Keeping the items in step with the model's rows.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

// Takes the first column whose type GLib can turn into a string, which lets numbers qualify as
// well as texts. Without one the fallback is returned.
int first_textual_column(GtkTreeModel* model, int fallback) {
  for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column)
    if (g_value_type_transformable(gtk_tree_model_get_column_type(model, column), G_TYPE_STRING))
      return column;
  return fallback;
}

} // namespace

void State::set_model(GtkTreeModel* new_model) {
  if (model == new_model)
    return;

  // The edit has to end while the old model and its items are still there.
  editor.cancel();
  if (model)
    drop_model();
  if (new_model)
    take_model(new_model);
  search.hide();
  notify("model");
  gtk_widget_queue_draw(widget());
}

// Detaches everything that hangs on the old model, leaving an empty grid. The handlers go before
// the reference to the model does, and a press under way is forgotten, so its release does
// nothing.
void State::drop_model() {
  on_model.clear();
  model.reset();
  grid.reset(0);
  for (int* item : item_references())
    *item = no_item;
  search.column = no_column;
  press.button = 0;
  measuring_idle.stop();
  end_hover();
}

void State::take_model(GtkTreeModel* new_model) {
  model = share(new_model);
  on_model += connect_signal(model, "row-inserted",
                             [this](GtkTreePath* path) { row_inserted(row_of(path)); });
  on_model += connect_signal(model, "row-changed",
                             [this](GtkTreePath* path) { row_changed(row_of(path)); });
  on_model += connect_signal(model, "row-deleted",
                             [this](GtkTreePath* path) { row_deleted(row_of(path)); });
  on_model +=
      connect_signal(model, "rows-reordered",
                     [this](GtkTreePath*, GtkTreeIter*, int* order) { rows_reordered(order); });

  // A search column of 1 or more is kept; 0 and below give way to the first textual column, or
  // stay as they are if there is none.
  if (search.column <= 0)
    search.column = first_textual_column(model, search.column);
  grid.reset(gtk_tree_model_iter_n_children(model, nullptr));
  queue_layout();
}

void State::row_inserted(int row) {
  grid.insert(row);
  // The comparison adds 1 or 0: after an insertion at row 3, a reference to 3 becomes 4 and one to
  // 2 stays. This relies on no_item being below every row.
  for (int* item : item_references())
    *item += *item >= row;
  queue_layout();
}

void State::row_changed(int row) {
  if (!items().contains(row))
    return;
  if (editor.item == row)
    editor.cancel();
  remeasure(row);
  // Listeners are told even though the same items remain selected, because the contents of one of
  // them have changed.
  if (items()[row].selected)
    emit_selection_changed();
}

// Whatever needs the old item, such as ending its edit and reading its selection, comes before the
// grid erases it. After that the references are moved.
void State::row_deleted(int row) {
  if (editor.item == row)
    editor.cancel();
  if (prelit_item == row)
    end_hover();

  const bool was_selected = items()[row].selected;
  grid.erase(row);

  // The heir is the row that moved up into the gap, or the new last one. Of five rows, deleting
  // row 2 leaves heir 2, and deleting row 4 leaves heir 3; with no rows left it is -1.
  const int heir = std::min(row, items().size() - 1);
  for (int* item : item_references())
    if (*item == row)
      *item = item == &cursor.item || item == &anchor_item ? heir : no_item;
    else
      *item -= *item > row;

  queue_layout();
  if (was_selected)
    emit_selection_changed();
}

// GTK gives the old row for each new position, so a reference moves to the position where its old
// row is found. With the order 2, 0, 1 a reference to row 0 becomes 1.
void State::rows_reordered(const int* old_rows) {
  editor.cancel();
  if (items().size() == 0)
    return;

  const std::span order(old_rows, items().size());
  grid.reorder(order);
  for (int* item : item_references())
    if (*item != no_item)
      *item = int(std::ranges::find(order, *item) - order.begin());
  queue_layout();
}

// Everything that names an item by its index, and has to follow it.
std::array<int*, 8> State::item_references() {
  return {&cursor.item,     &anchor_item,         &prelit_item, &single_clicked_item,
          &kept_others_for, &pending_scroll.item, &editor.item, &drag_and_drop.drop_item};
}

int State::item_of(GtkTreePath* path) const {
  const bool names_row = path && gtk_tree_path_get_depth(path) > 0;
  return names_row && items().contains(row_of(path)) ? row_of(path) : no_item;
}

// The renderers are shared by the items, so this has to run before an item is measured or painted,
// or they would still hold another item's data. If the row cannot be found, they keep what they
// had.
void State::set_cell_data(int item) const {
  GtkTreeIter iter;
  if (gtk_tree_model_iter_nth_child(model, &iter, nullptr, item))
    cells.load(as<GtkCellLayout>(), model, &iter);
}

GtkTreeModel* vyo_icon_view_get_model(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), nullptr);
  return icon_view->state->model;
}

void vyo_icon_view_set_model(VyoIconView* icon_view, GtkTreeModel* model) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  g_return_if_fail(model == nullptr || GTK_IS_TREE_MODEL(model));
  State& view = *icon_view->state;
  if (model) {
    // Items are numbered by top-level rows, so a model with nested rows is refused. These checks
    // precede set_model(), which leaves the current model in place when one of them fails.
    g_return_if_fail(gtk_tree_model_get_flags(model) & GTK_TREE_MODEL_LIST_ONLY);
    if (view.pixbuf_column != no_column)
      g_return_if_fail(gtk_tree_model_get_column_type(model, view.pixbuf_column) ==
                       GDK_TYPE_PIXBUF);
    if (view.text_column != no_column)
      g_return_if_fail(gtk_tree_model_get_column_type(model, view.text_column) == G_TYPE_STRING);
    if (view.markup_column != no_column)
      g_return_if_fail(gtk_tree_model_get_column_type(model, view.markup_column) == G_TYPE_STRING);
  }
  view.set_model(model);
}
