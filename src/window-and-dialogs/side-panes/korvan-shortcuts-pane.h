// KorvanShortcutsPane: the side pane of places and bookmarks.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanSidePane.
struct KorvanShortcutsPane : GtkScrolledWindow {
  using Class = GtkScrolledWindowClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanShortcutsPane, korvan_shortcuts_pane, KORVAN, SHORTCUTS_PANE)

GtkWidget* korvan_shortcuts_pane_new();
