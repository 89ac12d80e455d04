#include "widgets/icon-view/cell-list.h"

#include "base/value.h"
#include "widgets/vyo-compat.h"

namespace icon_view {

void Cell::set_data_function(GtkCellLayoutDataFunc function, gpointer data,
                             GDestroyNotify destroy) {
  const std::shared_ptr<void> owned_data(data, [destroy](gpointer unused) {
    if (destroy)
      destroy(unused);
  });
  data_function = [function, owned_data, cell = renderer.get()](
                      GtkCellLayout* view, GtkTreeModel* model, GtkTreeIter* iter) {
    if (function)
      function(view, cell, model, iter, owned_data.get());
  };
}

bool Cell::is_visible() const {
  return vyo_compat_cell_renderer_get_visible(renderer);
}

GtkCellRendererMode Cell::mode() const {
  return is_visible() ? vyo_compat_cell_renderer_get_mode(renderer) : GTK_CELL_RENDERER_MODE_INERT;
}

void CellList::pack(GtkCellRenderer* renderer, bool at_end) {
  cells_.push_back({sink(renderer), at_end});
}

void CellList::remove(GtkCellRenderer* renderer) {
  std::erase_if(cells_, [=](const Cell& cell) { return cell.renderer == renderer; });
}

void CellList::move(int index, int new_index) {
  Cell cell = std::move(cells_[index]);
  cells_.erase(cells_.begin() + index);
  cells_.insert(at(new_index) ? cells_.begin() + new_index : cells_.end(), std::move(cell));
}

int CellList::index_of(GtkCellRenderer* renderer) const {
  const auto found =
      std::ranges::find_if(cells_, [=](const Cell& cell) { return cell.renderer == renderer; });
  return found == cells_.end() ? no_cell : int(found - cells_.begin());
}

Cell* CellList::at(int index) {
  return index >= 0 && index < std::ssize(cells_) ? &cells_[index] : nullptr;
}

GtkCellRenderer* CellList::renderer_at(int index) {
  const Cell* cell = at(index);
  return cell ? cell->renderer.get() : nullptr;
}

void CellList::load(GtkCellLayout* view, GtkTreeModel* model, GtkTreeIter* iter) const {
  for (const Cell& cell : cells_) {
    for (const auto& [property, column] : cell.attributes) {
      Value value;
      gtk_tree_model_get_value(model, iter, column, &value);
      g_object_set_property(G_OBJECT(cell.renderer.get()), property.c_str(), &value);
    }
    if (cell.data_function)
      cell.data_function(view, model, iter);
  }
}

std::vector<CellSize> CellList::measure(GtkWidget* view) const {
  std::vector<CellSize> sizes;
  sizes.reserve(cells_.size());
  for (const Cell& cell : cells_) {
    auto& [size, visible] = sizes.emplace_back();
    visible = cell.is_visible();
    if (visible)
      gtk_cell_renderer_get_size(cell.renderer, view, nullptr, nullptr, nullptr, &size.width,
                                 &size.height);
  }
  return sizes;
}

std::vector<CellStyle> CellList::styles() const {
  std::vector<CellStyle> styles;
  styles.reserve(cells_.size());
  for (const Cell& cell : cells_)
    styles.push_back({cell.packed_at_end, vyo_compat_cell_renderer_get_xalign(cell.renderer),
                      vyo_compat_cell_renderer_get_yalign(cell.renderer),
                      vyo_compat_cell_renderer_get_xpad(cell.renderer),
                      vyo_compat_cell_renderer_get_ypad(cell.renderer)});
  return styles;
}

std::vector<int> CellList::cursor_stops() const {
  std::vector<int> stops;
  int last_text = 0;
  for (const bool at_end : {false, true})
    for (int index = 0; index < std::ssize(cells_); ++index) {
      const Cell& cell = cells_[index];
      if (cell.packed_at_end != at_end || !cell.is_visible())
        continue;
      if (cell.is_text())
        last_text = index;
      if (cell.mode() != GTK_CELL_RENDERER_MODE_INERT)
        stops.push_back(index);
    }
  return stops.empty() ? std::vector{last_text} : stops;
}

} // namespace icon_view
