// KorvanTreePane: the side pane with the folder tree.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanSidePane.
struct KorvanTreePane : GtkScrolledWindow {
  using Class = GtkScrolledWindowClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTreePane, korvan_tree_pane, KORVAN, TREE_PANE)

GtkWidget* korvan_tree_pane_new();
