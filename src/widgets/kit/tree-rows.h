// Reading the rows of a tree model.
#pragma once

#include "base/value.h"
#include "widgets/kit/toolkit.h"

#include <vector>

// A typed gtk_tree_model_get(): cell_value<Ref<KorvanFile>>(model, &row, file_column).
template <typename T> T cell_value(GtkTreeModel* model, GtkTreeIter* row, int column) {
  static_assert(!std::is_pointer_v<T>, "ask for a Ref or a string, which outlive the call");
  Value value;
  gtk_tree_model_get_value(model, row, column, &value);
  return value_get<T>(&value);
}

// The top-level rows of a small model.
inline std::vector<GtkTreeIter> rows_of(GtkTreeModel* model) {
  std::vector<GtkTreeIter> rows;
  GtkTreeIter row;
  for (bool more = gtk_tree_model_get_iter_first(model, &row); more;
       more = gtk_tree_model_iter_next(model, &row))
    rows.push_back(row);
  return rows;
}
