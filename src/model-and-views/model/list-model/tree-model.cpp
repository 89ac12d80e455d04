// The rows as the toolkit's tree interfaces show them.
#include "model-and-views/model/list-model/state.h"

using State = KorvanListModel::State;

namespace {

// Iterators persist, so nothing is checked, but the toolkit takes a zero stamp for an invalid one.
constexpr int iterator_stamp = 1;

State& model_state(gpointer model) {
  return state_of<State>(model);
}

// Every column but the file itself is shown as text, dates and sizes included.
GType column_type(GtkTreeModel*, int column) {
  if (column < 0 || column >= korvan_column_count)
    return G_TYPE_INVALID;
  return column == KORVAN_COLUMN_FILE ? korvan_file_get_type() : G_TYPE_STRING;
}

void get_value(GtkTreeModel* model, GtkTreeIter* iter, int column, GValue* value) {
  const GType type = column_type(model, column);
  // A column out of range leaves `value` as it was, there being no type to initialise it with.
  if (type == G_TYPE_INVALID)
    return;
  g_value_init(value, type);
  Row* row = State::row_of(iter);
  KorvanFile* file = row->file;
  if (column == KORVAN_COLUMN_FILE) {
    // The value takes a reference of its own, so it may outlive the row.
    g_value_set_object(value, file);
    return;
  }
  State& state = model_state(model);
  // The text is made before the records are compared below, since making it can change the file's
  // record.
  value_set(value, state.column_text(file, KorvanColumn(column)));
  // A text may have made the file read a better record. A view that asks for every row would
  // otherwise keep two records of each file, the listed one as the row's key.
  if (row->key != korvan_file_get_info(file))
    state.rows.rekey_in_place(row);
}

// Rows have no children, so any parent leads to an invalid iterator, as does a position out of
// range.
gboolean nth_child(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, int n) {
  return State::point_at(iter, parent ? nullptr : model_state(model).rows.at(n));
}

gboolean get_sort_column_id(GtkTreeSortable* model, int* column, GtkSortType* direction) {
  const FileOrder& order = model_state(model).order;
  // The toolkit lets a caller pass null for either one it does not want.
  if (column)
    *column = order.column;
  if (direction)
    *direction = order.descending ? GTK_SORT_DESCENDING : GTK_SORT_ASCENDING;
  // The toolkit reads true as sorting by a real column, rather than by a default order or none.
  return true;
}

} // namespace

void State::tree_model_init(GtkTreeModelIface* iface) {
  iface->get_flags = [](GtkTreeModel*) {
    // Iterators persist because they hold the address of a Row, which stays the same for as long
    // as the row is in the model.
    return GtkTreeModelFlags(GTK_TREE_MODEL_ITERS_PERSIST | GTK_TREE_MODEL_LIST_ONLY);
  };
  iface->get_n_columns = [](GtkTreeModel*) { return korvan_column_count; };
  iface->get_column_type = column_type;
  iface->get_value = get_value;
  iface->get_iter = [](GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    // The leading colons choose the free function that takes a path, as State has a row_of() of
    // its own for iterators.
    return nth_child(model, iter, nullptr, ::row_of(path));
  };
  iface->get_path = [](GtkTreeModel*, GtkTreeIter* iter) {
    // The toolkit's caller frees the path, so ownership is given up here.
    return row_path(Rows::position_of(row_of(iter))).release();
  };
  iface->iter_next = [](GtkTreeModel*, GtkTreeIter* iter) -> gboolean {
    // After the last row the iterator becomes invalid and the result is false, which ends the
    // caller's loop.
    return point_at(iter, Rows::next(row_of(iter)));
  };
  iface->iter_children = [](GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return nth_child(model, iter, parent, 0);
  };
  iface->iter_nth_child = nth_child;
  iface->iter_n_children = [](GtkTreeModel* model, GtkTreeIter* iter) {
    // A null iterator asks about the top level, which holds all the rows.
    return iter ? 0 : model_state(model).rows.size();
  };
  iface->iter_has_child = [](GtkTreeModel*, GtkTreeIter*) { return FALSE; };
  iface->iter_parent = [](GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) { return FALSE; };
}

// The views handle drops themselves.
void State::drag_dest_init(GtkTreeDragDestIface* iface) {
  const auto refuse = [](GtkTreeDragDest*, GtkTreePath*, GtkSelectionData*) { return FALSE; };
  iface->drag_data_received = refuse;
  iface->row_drop_possible = refuse;
}

void State::sortable_init(GtkTreeSortableIface* iface) {
  // Being generic, the lambda converts to both function types below. g_error() ends the program,
  // so an attempt to install a sort function does not pass unnoticed.
  const auto refuse = [](auto...) -> void {
    g_error("KorvanListModel has sorting facilities built-in!");
  };
  iface->get_sort_column_id = get_sort_column_id;
  iface->set_sort_column_id = method<&State::set_sorting>;
  iface->set_sort_func = refuse;
  iface->set_default_sort_func = refuse;
  iface->has_default_sort_func = [](GtkTreeSortable*) { return FALSE; };
}

// The row goes into user_data, where row_of() finds it again. A null row gives the zero stamp of
// an invalid iterator.
bool State::point_at(GtkTreeIter* iter, Row* row) {
  *iter = {row ? iterator_stamp : 0, row, nullptr, nullptr};
  return row != nullptr;
}

void State::announce_inserted(Row* row) const {
  GtkTreeIter iter;
  point_at(&iter, row);
  // The row must already be in its place, since the path is made from its position and listeners
  // may look it up at once.
  gtk_tree_model_row_inserted(as<GtkTreeModel>(), row_path(Rows::position_of(row)).get(), &iter);
}

void State::announce_changed(Row* row) const {
  GtkTreeIter iter;
  point_at(&iter, row);
  gtk_tree_model_row_changed(as<GtkTreeModel>(), row_path(Rows::position_of(row)).get(), &iter);
}

void State::announce_reordered(Rows::Permutation permutation) const {
  // An empty permutation means that nothing moved, and no signal is sent. Otherwise entry i tells
  // where the row now at i stood before, as the toolkit expects; the empty path and the null
  // iterator stand for the top level.
  if (!permutation.empty())
    gtk_tree_model_rows_reordered(as<GtkTreeModel>(), own(gtk_tree_path_new()).get(), nullptr,
                                  permutation.data());
}
