// KorvanTreeView: the folder tree, with its cursor on the current folder.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanNavigator. Property: "show-hidden". Action signal: "delete-selected-files".
struct KorvanTreeView : GtkTreeView {
  using Class = GtkTreeViewClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTreeView, korvan_tree_view, KORVAN, TREE_VIEW)

GtkWidget* korvan_tree_view_new();
