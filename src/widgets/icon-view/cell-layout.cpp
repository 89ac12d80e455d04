// The GtkCellLayout interface.
#include "widgets/icon-view/state.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

template <bool at_end> void pack(GtkCellLayout* layout, GtkCellRenderer* renderer, gboolean) {
  auto& view = state_of<State>(layout);
  view.cells.pack(renderer, at_end);
  view.invalidate_sizes();
}

void clear(GtkCellLayout* layout) {
  auto& view = state_of<State>(layout);
  view.editor.cancel();
  view.cells.clear();
  view.invalidate_sizes();
}

void change_cell(GtkCellLayout* layout, GtkCellRenderer* renderer, const auto& change) {
  auto& view = state_of<State>(layout);
  if (Cell* cell = view.cells.find(renderer)) {
    change(*cell);
    view.invalidate_sizes();
  }
}

void add_attribute(GtkCellLayout* layout, GtkCellRenderer* renderer, const char* property,
                   int column) {
  change_cell(layout, renderer, [&](Cell& cell) {
    cell.attributes.insert(cell.attributes.begin(), {property, column});
  });
}

void clear_attributes(GtkCellLayout* layout, GtkCellRenderer* renderer) {
  change_cell(layout, renderer, [](Cell& cell) { cell.attributes.clear(); });
}

void set_cell_data_func(GtkCellLayout* layout, GtkCellRenderer* renderer,
                        GtkCellLayoutDataFunc function, gpointer data, GDestroyNotify destroy) {
  change_cell(layout, renderer,
              [&](Cell& cell) { cell.set_data_function(function, data, destroy); });
}

void reorder(GtkCellLayout* layout, GtkCellRenderer* renderer, int position) {
  CellList& cells = state_of<State>(layout).cells;
  change_cell(layout, renderer, [&](Cell&) { cells.move(cells.index_of(renderer), position); });
}

// Keeps one of the view's own cells packed and showing `column`, or takes it out without one.
void update_own_cell(CellList& cells, Ref<GtkCellRenderer>& renderer, GType type,
                     const char* property, int column) {
  if (column == no_column) {
    cells.remove(renderer);
    renderer.reset();
    return;
  }
  if (!cells.find(renderer)) {
    renderer = sink(new_object<GtkCellRenderer>(type));
    cells.pack(renderer, type == GTK_TYPE_CELL_RENDERER_TEXT);
  }
  cells.find(renderer)->attributes = {{property, column}};
}

} // namespace

void State::cell_layout_init(GtkCellLayoutIface* slots) {
  slots->pack_start = pack<false>;
  slots->pack_end = pack<true>;
  slots->clear = clear;
  slots->add_attribute = add_attribute;
  slots->clear_attributes = clear_attributes;
  slots->set_cell_data_func = set_cell_data_func;
  slots->reorder = reorder;
}

void State::update_own_cells() {
  const bool markup = markup_column != no_column;
  update_own_cell(cells, own_pixbuf_cell, GTK_TYPE_CELL_RENDERER_PIXBUF, "pixbuf", pixbuf_column);
  update_own_cell(cells, own_text_cell, GTK_TYPE_CELL_RENDERER_TEXT, markup ? "markup" : "text",
                  markup ? markup_column : text_column);
  invalidate_sizes();
}
