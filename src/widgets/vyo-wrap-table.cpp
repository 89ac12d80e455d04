#include "widgets/vyo-wrap-table.h"

#include "base/kit.h"
#include "widgets/vyo-compat.h"

#include <algorithm>

struct VyoWrapTable::State : StateOf<VyoWrapTable> {
  std::vector<GtkWidget*> children;
  int last_width = 0;
  int cells_per_row = 0;
  guint col_spacing = 0;
  guint row_spacing = 0;
  bool homogeneous = false;

  static void class_init(Class* klass) {
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    vyo_compat_widget_class_set_size_request(widget_class, method<&State::size_request>);
    widget_class->size_allocate = method<&State::size_allocate>;
    klass->add = method<&State::add>;
    klass->remove = method<&State::remove>;
    klass->forall = method<&State::forall>;

    install_properties<State>(
        klass, {
                   {g_param_spec_uint("col-spacing", _("Column spacing"),
                                      _("The amount of space between two consecutive columns"), 0,
                                      G_MAXUINT, 0, param_readwrite),
                    &State::col_spacing, vyo_wrap_table_set_col_spacing},
                   {g_param_spec_uint("row-spacing", _("Row spacing"),
                                      _("The amount of space between two consecutive rows"), 0,
                                      G_MAXUINT, 0, param_readwrite),
                    &State::row_spacing, vyo_wrap_table_set_row_spacing},
                   {g_param_spec_boolean("homogeneous", _("Homogeneous"),
                                         _("Whether the children should be all the same size"),
                                         false, param_readwrite),
                    &State::homogeneous, vyo_wrap_table_set_homogeneous},
               });
  }

  explicit State(VyoWrapTable* table) : StateOf(table) {
    vyo_compat_widget_set_has_window(widget(), false);
  }

  GtkWidget* widget() const { return as<GtkWidget>(); }
  int border() const { return static_cast<int>(gtk_container_get_border_width(self)); }

  template <typename T> void change(T& setting, T value, const char* property) const {
    if (std::exchange(setting, value) == value)
      return;
    gtk_widget_queue_resize(widget());
    notify(property);
  }

  // Setting the parent also realizes and maps the child as far as the table is.
  void add(GtkWidget* child) {
    children.push_back(child);
    gtk_widget_set_parent(child, widget());
    gtk_widget_queue_resize(widget());
  }

  void remove(GtkWidget* child) {
    const bool was_visible = vyo_compat_widget_get_visible(child);
    std::erase(children, child);
    gtk_widget_unparent(child);
    if (was_visible)
      gtk_widget_queue_resize(widget());
  }

  // Over a copy, since the callback may remove its child.
  void forall(bool, GtkCallback callback, gpointer data) const {
    for (GtkWidget* child : std::vector(children))
      callback(child, data);
  }

  std::vector<GtkWidget*> visible_children() const {
    std::vector<GtkWidget*> visible;
    std::ranges::copy_if(children, std::back_inserter(visible), vyo_compat_widget_get_visible);
    return visible;
  }

  static GtkRequisition wanted_size(GtkWidget* child) {
    GtkRequisition size;
    vyo_compat_widget_size_request(child, &size);
    return size;
  }

  GtkRequisition cell_size() const {
    GtkRequisition cell{1, 1};
    for (GtkWidget* child : visible_children()) {
      const GtkRequisition size = wanted_size(child);
      cell = {std::max(cell.width, size.width), std::max(cell.height, size.height)};
    }
    return cell;
  }

  int cells_fitting(const GtkRequisition& cell) const {
    return vyo_wrap_table_get_num_fitting(last_width - 2 * border(), int(col_spacing), cell.width);
  }

  void size_request(GtkRequisition* request) const {
    const int count = static_cast<int>(visible_children().size());
    if (count == 0) {
      *request = {0, 0};
      return;
    }
    const GtkRequisition cell = cell_size();
    const int per_row = cells_fitting(cell);
    const int rows = (count + per_row - 1) / per_row;
    *request = {-1, rows * cell.height + (rows - 1) * int(row_spacing) + 2 * border()};
  }

  void size_allocate(GtkAllocation* allocation) {
    vyo_compat_widget_set_allocation(widget(), *allocation);
    last_width = allocation->width;
    const std::vector<GtkWidget*> visible = visible_children();
    if (visible.empty())
      return;

    // Another count of cells means another height, which has to be asked for first.
    const GtkRequisition cell = cell_size();
    if (const int per_row = cells_fitting(cell); std::exchange(cells_per_row, per_row) != per_row)
      return gtk_widget_queue_resize(widget());

    int index = 0;
    for (GtkWidget* child : visible) {
      const GtkRequisition size = homogeneous ? cell : wanted_size(child);
      GtkAllocation place{
          allocation->x + border() + index % cells_per_row * (cell.width + int(col_spacing)),
          allocation->y + border() + index / cells_per_row * (cell.height + int(row_spacing)),
          size.width, size.height};
      gtk_widget_size_allocate(child, &place);
      ++index;
    }
  }
};

GType vyo_wrap_table_get_type() {
  static const GType type = register_type<VyoWrapTable>("VyoWrapTable", GTK_TYPE_CONTAINER);
  return type;
}

GtkWidget* vyo_wrap_table_new(bool homogeneous) {
  return new_object<GtkWidget>(vyo_wrap_table_get_type(), "homogeneous", homogeneous);
}

guint vyo_wrap_table_get_col_spacing(VyoWrapTable* table) {
  g_return_val_if_fail(VYO_IS_WRAP_TABLE(table), 0);
  return table->state->col_spacing;
}

void vyo_wrap_table_set_col_spacing(VyoWrapTable* table, guint col_spacing) {
  g_return_if_fail(VYO_IS_WRAP_TABLE(table));
  table->state->change(table->state->col_spacing, col_spacing, "col-spacing");
}

guint vyo_wrap_table_get_row_spacing(VyoWrapTable* table) {
  g_return_val_if_fail(VYO_IS_WRAP_TABLE(table), 0);
  return table->state->row_spacing;
}

void vyo_wrap_table_set_row_spacing(VyoWrapTable* table, guint row_spacing) {
  g_return_if_fail(VYO_IS_WRAP_TABLE(table));
  table->state->change(table->state->row_spacing, row_spacing, "row-spacing");
}

bool vyo_wrap_table_get_homogeneous(VyoWrapTable* table) {
  g_return_val_if_fail(VYO_IS_WRAP_TABLE(table), false);
  return table->state->homogeneous;
}

void vyo_wrap_table_set_homogeneous(VyoWrapTable* table, bool homogeneous) {
  g_return_if_fail(VYO_IS_WRAP_TABLE(table));
  table->state->change(table->state->homogeneous, homogeneous, "homogeneous");
}

int vyo_wrap_table_get_num_fitting(int size, int spacing, int max_child_size) {
  g_return_val_if_fail(spacing >= 0, 0);
  g_return_val_if_fail(max_child_size > 0, 0);
  return std::max((std::max(size, 0) + spacing) / (max_child_size + spacing), 1);
}
