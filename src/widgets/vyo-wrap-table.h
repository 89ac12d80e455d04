// VyoWrapTable: lays its children out in equal cells, and wraps them into rows like text.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "col-spacing", "row-spacing" and "homogeneous".
struct VyoWrapTable : GtkContainer {
  using Class = GtkContainerClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoWrapTable, vyo_wrap_table, VYO, WRAP_TABLE)

GtkWidget* vyo_wrap_table_new(bool homogeneous);

guint vyo_wrap_table_get_col_spacing(VyoWrapTable* table);
void vyo_wrap_table_set_col_spacing(VyoWrapTable* table, guint col_spacing);
guint vyo_wrap_table_get_row_spacing(VyoWrapTable* table);
void vyo_wrap_table_set_row_spacing(VyoWrapTable* table, guint row_spacing);
bool vyo_wrap_table_get_homogeneous(VyoWrapTable* table);
void vyo_wrap_table_set_homogeneous(VyoWrapTable* table, bool homogeneous);

// How many cells fit into the size: at least one.
int vyo_wrap_table_get_num_fitting(int size, int spacing, int max_child_size);
