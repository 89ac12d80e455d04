// KorvanColumnModel: the order, visibility and widths of the detailed list's columns.
#pragma once

#include "base/object.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "widgets/kit/toolkit.h"

#include <array>

constexpr int korvan_list_column_count = KORVAN_COLUMN_NONE + 1;
template <typename T> using PerListColumn = std::array<T, korvan_list_column_count>;

enum KorvanColumnModelColumn {
  KORVAN_COLUMN_MODEL_COLUMN_NAME,
  KORVAN_COLUMN_MODEL_COLUMN_MUTABLE,
  KORVAN_COLUMN_MODEL_COLUMN_VISIBLE,
};

// Implements GtkTreeModel, with a row per column in display order, and keeps the preferences in
// step. Signal: "columns-changed", for order and visibility.
struct KorvanColumnModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanColumnModel, korvan_column_model, KORVAN, COLUMN_MODEL)

Ref<KorvanColumnModel> korvan_column_model_get_default();

void korvan_column_model_exchange(KorvanColumnModel* model, GtkTreeIter* a, GtkTreeIter* b);
KorvanColumn korvan_column_model_get_column_for_iter(KorvanColumnModel* model, GtkTreeIter* iter);
PerListColumn<KorvanColumn> korvan_column_model_get_column_order(KorvanColumnModel* model);
const char* korvan_column_model_get_column_name(KorvanColumnModel* model, KorvanColumn column);

bool korvan_column_model_get_column_visible(KorvanColumnModel* model, KorvanColumn column);
// The name column is always visible.
void korvan_column_model_set_column_visible(KorvanColumnModel* model, KorvanColumn column,
                                            bool visible);

int korvan_column_model_get_column_width(KorvanColumnModel* model, KorvanColumn column);
void korvan_column_model_set_column_width(KorvanColumnModel* model, KorvanColumn column, int width);

// The default order and visibility. The widths stay.
void korvan_column_model_reset(KorvanColumnModel* model);
