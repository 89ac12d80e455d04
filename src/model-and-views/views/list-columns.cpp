#include "model-and-views/views/list-columns.h"

#include "model-and-views/views/renderers/korvan-text-renderer.h"

#include <algorithm>

namespace {

constexpr int smallest_width = 50;
constexpr int icon_spacing = 2;
constexpr guint text_padding = 4;

Ref<GtkCellRenderer> text_renderer(double xalign) {
  return sink(new_object<GtkCellRenderer>(korvan_text_renderer_get_type(), "xalign", xalign, "xpad",
                                          text_padding));
}

void add_cell(GtkTreeViewColumn* column, GtkCellRenderer* renderer, bool expand,
              const char* attribute, int source) {
  gtk_tree_view_column_pack_start(column, renderer, expand);
  gtk_tree_view_column_add_attribute(column, renderer, attribute, source);
}

} // namespace

ListColumns::ListColumns(KorvanStandardView* view, GtkTreeView* tree) : tree_(tree) {
  const Ref<GtkCellRenderer> words = text_renderer(0);
  const Ref<GtkCellRenderer> numbers = text_renderer(1);
  for (int id = 0; id < korvan_list_column_count; ++id) {
    add_column(KorvanColumn(id));
    if (id != KORVAN_COLUMN_NAME)
      add_cell(columns_[id], id == KORVAN_COLUMN_SIZE ? numbers : words, true, "text", id);
  }

  g_object_set(view->name_renderer, "xalign", 0.0, nullptr);
  add_cell(name_column(), view->icon_renderer, false, "file", KORVAN_COLUMN_FILE);
  add_cell(name_column(), view->name_renderer, true, "file", KORVAN_COLUMN_FILE);
  gtk_tree_view_column_set_spacing(name_column(), icon_spacing);

  handlers_ += connect_signal(model_, "columns-changed", [this] { arrange(); });
  arrange();
}

void ListColumns::add_column(KorvanColumn id) {
  GtkTreeViewColumn* column = columns_[id] = sink(gtk_tree_view_column_new());
  gtk_tree_view_column_set_min_width(column, smallest_width);
  gtk_tree_view_column_set_resizable(column, true);
  gtk_tree_view_column_set_sort_column_id(column, id);
  gtk_tree_view_column_set_title(column, korvan_column_model_get_column_name(model_, id));
  gtk_tree_view_append_column(tree_, column);
  handlers_ += connect_signal(column, "notify::width", [this, id, column] {
    korvan_column_model_set_column_width(model_, id, gtk_tree_view_column_get_width(column));
  });
}

void ListColumns::arrange() const {
  GtkTreeViewColumn* previous = nullptr;
  for (const KorvanColumn id : korvan_column_model_get_column_order(model_)) {
    gtk_tree_view_column_set_visible(columns_[id],
                                     korvan_column_model_get_column_visible(model_, id));
    gtk_tree_view_move_column_after(tree_, columns_[id], previous);
    previous = columns_[id];
  }
}

GtkTreeViewColumn* ListColumns::first_shown() const {
  for (const KorvanColumn id : korvan_column_model_get_column_order(model_))
    if (gtk_tree_view_column_get_visible(columns_[id]))
      return columns_[id];
  return name_column();
}

void ListColumns::set_fixed(bool fixed) const {
  // The tree view allows equal row heights only while every column is fixed.
  gtk_tree_view_set_fixed_height_mode(tree_, false);
  for (int id = 0; id < korvan_list_column_count; ++id) {
    GtkTreeViewColumn* column = columns_[id];
    const int shown = gtk_tree_view_column_get_width(column);
    const int width =
        shown > 0 ? shown : korvan_column_model_get_column_width(model_, KorvanColumn(id));
    if (fixed)
      gtk_tree_view_column_set_fixed_width(column, std::max(width, 1));
    gtk_tree_view_column_set_sizing(column, fixed ? GTK_TREE_VIEW_COLUMN_FIXED
                                                  : GTK_TREE_VIEW_COLUMN_GROW_ONLY);
  }
  gtk_tree_view_set_fixed_height_mode(tree_, fixed);
}

void ListColumns::measure_again() const {
  for (GtkTreeViewColumn* column : columns_)
    gtk_tree_view_column_queue_resize(column);
}
