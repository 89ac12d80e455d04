// An icon view over a list of names, in a window on a private desktop.
#pragma once

#include "support/display.h"
#include "support/test.h"
#include "widgets/icon-view/state.h"

using Rows = std::vector<int>;

class IconView : public testing::Test {
protected:
  enum { name_column, height_column };

  IconView() {
    start_window_manager();
    view = VYO_ICON_VIEW(vyo_icon_view_new_with_model(GTK_TREE_MODEL(store.get())));
    vyo_icon_view_set_selection_mode(view, GTK_SELECTION_MULTIPLE);
    on_signal(view, "selection-changed", [this] { ++selection_changes; });
    on_signal(view, "item-activated",
              [this](GtkTreePath* path) { activated.push_back(row_of(path)); });

    picture = new_object<GtkCellRenderer>(GTK_TYPE_CELL_RENDERER_PIXBUF, "stock-id", GTK_STOCK_FILE,
                                          "width", 32);
    name = new_object<GtkCellRenderer>(GTK_TYPE_CELL_RENDERER_TEXT, "width", 80, "height", 20);
    gtk_cell_layout_pack_start(cell_layout(), picture, false);
    gtk_cell_layout_pack_start(cell_layout(), name, false);
    gtk_cell_layout_add_attribute(cell_layout(), picture, "height", height_column);
    gtk_cell_layout_add_attribute(cell_layout(), name, "text", name_column);

    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_widget_set_size_request(widget(), 400, 300);
    gtk_container_add(GTK_CONTAINER(scrolled), widget());
    gtk_widget_show_all(scrolled);
    window.emplace(new_object<GtkWidget>(GTK_TYPE_WINDOW, "child", scrolled, "default-width", 420,
                                         "default-height", 320, "border-width", 0));
  }

  // Four to a row, and five rows to the view.
  void show(int count) {
    for (int row = 0; row < count; ++row)
      insert(row, format_text("item %d", row));
    show_window(window->get());
    await_layout();
  }

  void insert(int row, const std::string& text, int height = 32) {
    gtk_list_store_insert_with_values(store, nullptr, row, name_column, text.c_str(), height_column,
                                      height, -1);
  }

  GtkTreeIter iter_of(int row) const {
    GtkTreeIter iter;
    gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store.get()), &iter, nullptr, row);
    return iter;
  }

  void remove(int row) {
    GtkTreeIter iter = iter_of(row);
    gtk_list_store_remove(store, &iter);
  }

  void set(int row, int column, auto value) {
    GtkTreeIter iter = iter_of(row);
    gtk_list_store_set(store, &iter, column, value, -1);
  }

  std::string name_of(int row) const {
    GtkTreeIter iter = iter_of(row);
    char* text = nullptr;
    gtk_tree_model_get(GTK_TREE_MODEL(store.get()), &iter, name_column, &text, -1);
    return take_text(text);
  }

  void await_layout() const {
    ASSERT_TRUE(run_until([this] { return !inside().layout_timer.active(); }));
    settle();
  }

  Rows selection() const {
    Rows rows;
    for (GtkTreePath* path : vyo_icon_view_get_selected_items(view))
      rows.push_back(row_of(path));
    return rows;
  }

  int cursor() const {
    TreePath path;
    return vyo_icon_view_get_cursor(view, &path, nullptr) ? row_of(path.get()) : -1;
  }

  void select(int row) const { vyo_icon_view_select_path(view, row_path(row).get()); }
  void put_cursor(int row) const {
    vyo_icon_view_set_cursor(view, row_path(row).get(), nullptr, false);
  }

  // Where a point of an item is drawn, by default one on its name.
  GdkPoint spot(int row, int x = 40, int y = 42) const {
    const icon_view::Rect area = inside().grid.area_of(row);
    return on_screen(inside().bin_window, area.x + x, area.y + y);
  }

  GdkPoint in_view(int x, int y) const { return on_screen(gtk_widget_get_window(widget()), x, y); }

  bool is_wholly_visible(int row) const {
    const icon_view::Rect area = inside().grid.area_of(row);
    const icon_view::Rect visible = inside().visible_area();
    return visible.touches(area.origin()) &&
           visible.touches(icon_view::Point{area.right(), area.bottom()});
  }

  VyoIconView::State& inside() const { return *view->state; }
  GtkWidget* widget() const { return GTK_WIDGET(view); }
  GtkCellLayout* cell_layout() const { return GTK_CELL_LAYOUT(view); }

  Ref<GtkListStore> store = adopt(gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_INT));
  VyoIconView* view;
  GtkCellRenderer* picture;
  GtkCellRenderer* name;
  int selection_changes = 0;
  Rows activated;
  std::optional<ScopedWidget> window;
};
