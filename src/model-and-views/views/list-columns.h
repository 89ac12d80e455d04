// ListColumns: the columns of the detailed list, kept in step with the shared column model.
#pragma once

#include "model-and-views/model/korvan-column-model.h"
#include "model-and-views/views/korvan-standard-view.h"

class ListColumns {
public:
  // Adds the columns to the tree view; the name column shows the view's own renderers.
  ListColumns(KorvanStandardView* view, GtkTreeView* tree);
  ListColumns(const ListColumns&) = delete;
  ListColumns& operator=(const ListColumns&) = delete;

  // The tree view is about to go.
  void close() { handlers_.clear(); }

  GtkTreeViewColumn* name_column() const { return columns_[KORVAN_COLUMN_NAME]; }
  GtkTreeViewColumn* first_shown() const;

  // Fixed columns keep their widths; the others grow to hold their texts.
  void set_fixed(bool fixed) const;
  void measure_again() const;

private:
  void add_column(KorvanColumn id);
  void arrange() const;

  GtkTreeView* tree_;
  Ref<KorvanColumnModel> model_ = korvan_column_model_get_default();
  PerListColumn<Ref<GtkTreeViewColumn>> columns_;
  Connections handlers_;
};
