// ModelRows: the rows of a GtkTreeModel that is a plain list, and the slots that go with them.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

#include <vector>

// Rows keep their address and their iterators. Every change is announced on the model.
template <typename Row> class ModelRows {
public:
  explicit ModelRows(gpointer model) : model_(static_cast<GtkTreeModel*>(model)) {}

  int size() const { return g_sequence_get_length(rows_.get()); }
  bool owns(const GtkTreeIter* iter) const { return iter && iter->stamp == stamp_; }

  Row& operator[](const GtkTreeIter& iter) const {
    return *static_cast<Row*>(g_sequence_get(link(iter)));
  }
  int index_of(const GtkTreeIter& iter) const { return g_sequence_iter_get_position(link(iter)); }

  // Both are false when there is no such row.
  bool seek(GtkTreeIter* iter, int index) const {
    return point(iter, g_sequence_get_iter_at_pos(rows_.get(), index));
  }
  bool next(GtkTreeIter* iter) const { return point(iter, g_sequence_iter_next(link(*iter))); }

  // Points the iterator at the first row that passes the test.
  bool find(GtkTreeIter* iter, const auto& test) const {
    bool more = seek(iter, 0);
    while (more && !test((*this)[*iter]))
      more = next(iter);
    return more;
  }

  void for_each(const auto& visit) const {
    GtkTreeIter iter;
    for (bool more = seek(&iter, 0); more; more = next(&iter))
      visit((*this)[iter]);
  }

  // A position outside the list appends.
  GtkTreeIter insert(int position, Row row) {
    GtkTreeIter iter{};
    point(&iter, g_sequence_insert_before(g_sequence_get_iter_at_pos(rows_.get(), position),
                                          new Row(std::move(row))));
    gtk_tree_model_row_inserted(model_, row_path(index_of(iter)).get(), &iter);
    return iter;
  }

  void remove(GtkTreeIter iter) {
    const TreePath path = row_path(index_of(iter));
    g_sequence_remove(link(iter));
    gtk_tree_model_row_deleted(model_, path.get());
  }

  void changed(GtkTreeIter iter) const {
    gtk_tree_model_row_changed(model_, row_path(index_of(iter)).get(), &iter);
  }

  // Takes the old index of every row, in the new order.
  void reorder(std::vector<int> order) {
    std::vector<GSequenceIter*> links;
    GtkTreeIter iter;
    for (bool more = seek(&iter, 0); more; more = next(&iter))
      links.push_back(link(iter));
    for (const int index : order)
      g_sequence_move(links[index], g_sequence_get_end_iter(rows_.get()));
    gtk_tree_model_rows_reordered(model_, own(gtk_tree_path_new()).get(), nullptr, order.data());
  }

private:
  static GSequenceIter* link(const GtkTreeIter& iter) {
    return static_cast<GSequenceIter*>(iter.user_data);
  }

  bool point(GtkTreeIter* iter, GSequenceIter* target) const {
    const bool is_row = !g_sequence_iter_is_end(target);
    *iter = {is_row ? stamp_ : 0, target, nullptr, nullptr};
    return is_row;
  }

  GtkTreeModel* model_;
  Owned<GSequence> rows_{g_sequence_new(delete_data<Row>)};
  int stamp_ = static_cast<int>(g_random_int() | 1);
};

// Implements GtkTreeModel for a State that has `rows`, the constants `model_flags` and
// `column_count`, a static column_type(column) and get_value(row, column, value).
template <typename State> void fill_flat_model(GtkTreeModelIface* slots) {
  static constexpr auto rows = [](GtkTreeModel* model) -> auto& {
    return state_of<State>(model).rows;
  };

  slots->get_flags = [](GtkTreeModel*) { return State::model_flags; };
  slots->get_n_columns = [](GtkTreeModel*) { return State::column_count; };
  slots->get_column_type = [](GtkTreeModel*, int column) { return State::column_type(column); };
  slots->get_value = [](GtkTreeModel* model, GtkTreeIter* iter, int column, GValue* value) {
    g_value_init(value, State::column_type(column));
    state_of<State>(model).get_value(rows(model)[*iter], column, value);
  };
  slots->get_iter = [](GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) -> gboolean {
    return gtk_tree_path_get_depth(path) == 1 && rows(model).seek(iter, row_of(path));
  };
  slots->get_path = [](GtkTreeModel* model, GtkTreeIter* iter) {
    return row_path(rows(model).index_of(*iter)).release();
  };
  slots->iter_next = [](GtkTreeModel* model, GtkTreeIter* iter) -> gboolean {
    return rows(model).next(iter);
  };
  slots->iter_children = [](GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return gtk_tree_model_iter_nth_child(model, iter, parent, 0);
  };
  slots->iter_nth_child = [](GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent,
                             int index) -> gboolean {
    return !parent && rows(model).seek(iter, index);
  };
  slots->iter_n_children = [](GtkTreeModel* model, GtkTreeIter* parent) {
    return parent ? 0 : rows(model).size();
  };
  slots->iter_has_child = [](GtkTreeModel*, GtkTreeIter*) -> gboolean { return false; };
  slots->iter_parent = [](GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) -> gboolean { return false; };
}
