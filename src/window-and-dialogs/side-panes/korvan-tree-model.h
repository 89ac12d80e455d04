// KorvanTreeModel: the folders below home, the trash, the volumes and the root, for all windows.
//
// A row lists its folder when a view first shows its children. Until then a placeholder stands for
// them, which has neither a file nor a volume.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

enum KorvanTreeModelColumn {
  KORVAN_TREE_MODEL_COLUMN_FILE,
  KORVAN_TREE_MODEL_COLUMN_NAME,
  KORVAN_TREE_MODEL_COLUMN_ATTR,
  KORVAN_TREE_MODEL_COLUMN_VOLUME,
};

// Implements GtkTreeModel. Property: "case-sensitive".
struct KorvanTreeModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTreeModel, korvan_tree_model, KORVAN, TREE_MODEL)

using KorvanTreeModelVisibleFunc = bool (*)(KorvanTreeModel* model, KorvanFile* folder,
                                            gpointer data);

Ref<KorvanTreeModel> korvan_tree_model_get_default();

// Every view brings a filter, and the one set last decides. When that is unset, by its data, the
// one before it applies again. Neither call refilters.
void korvan_tree_model_set_visible_func(KorvanTreeModel* model, KorvanTreeModelVisibleFunc function,
                                        gpointer data);
void korvan_tree_model_unset_visible_func(KorvanTreeModel* model, gpointer data);
void korvan_tree_model_refilter(KorvanTreeModel* model);

// Soon lets go of the folders whose rows no view shows.
void korvan_tree_model_cleanup(KorvanTreeModel* model);

bool korvan_tree_model_is_loaded(KorvanTreeModel* model, GtkTreeIter* iter);
