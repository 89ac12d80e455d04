// CellList: the renderers that are packed into an icon view, and how a row's data reaches them.
#pragma once

#include "widgets/icon-view/grid/grid.h"
#include "widgets/kit/toolkit.h"

#include <string>

namespace icon_view {

struct Cell {
  struct Attribute {
    std::string property;
    int column;
  };

  void set_data_function(GtkCellLayoutDataFunc function, gpointer data, GDestroyNotify destroy);

  // These two answer for the row that was loaded last.
  bool is_visible() const;
  GtkCellRendererMode mode() const;

  bool is_text() const { return GTK_IS_CELL_RENDERER_TEXT(renderer.get()); }

  Ref<GtkCellRenderer> renderer;
  bool packed_at_end = false;
  // The most recent first.
  std::vector<Attribute> attributes = {};
  std::function<void(GtkCellLayout*, GtkTreeModel*, GtkTreeIter*)> data_function = {};
};

class CellList {
public:
  void pack(GtkCellRenderer* renderer, bool at_end);
  void remove(GtkCellRenderer* renderer);
  void move(int index, int new_index);
  void clear() { cells_.clear(); }

  int index_of(GtkCellRenderer* renderer) const;
  // These are null for an index or a renderer that is not in the list.
  Cell* at(int index);
  Cell* find(GtkCellRenderer* renderer) { return at(index_of(renderer)); }
  GtkCellRenderer* renderer_at(int index);

  // Gives the renderers a row's data. What follows answers for that row.
  void load(GtkCellLayout* view, GtkTreeModel* model, GtkTreeIter* iter) const;
  std::vector<CellSize> measure(GtkWidget* view) const;
  std::vector<CellStyle> styles() const;
  // The cells that the cursor stops at, in the order in which they are shown. Never empty.
  std::vector<int> cursor_stops() const;

private:
  std::vector<Cell> cells_;
};

} // namespace icon_view
