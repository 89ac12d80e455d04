// VyoTreeView: a tree view for lists of files.
//
// It can activate rows with a single click and select the row on which the pointer rests. A press
// on a selected row keeps the selection so that it can be dragged; a rubber band starts elsewhere.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct VyoTreeView : GtkTreeView {
  using Class = GtkTreeViewClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoTreeView, vyo_tree_view, VYO, TREE_VIEW)

GtkWidget* vyo_tree_view_new();

bool vyo_tree_view_get_single_click(VyoTreeView* tree_view);
void vyo_tree_view_set_single_click(VyoTreeView* tree_view, bool single_click);
// How many milliseconds the pointer rests on a row until it is selected; 0 for never.
guint vyo_tree_view_get_single_click_timeout(VyoTreeView* tree_view);
void vyo_tree_view_set_single_click_timeout(VyoTreeView* tree_view, guint timeout);
