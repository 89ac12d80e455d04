// KorvanShortcutsView: the list of places and bookmarks.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

// Signal: "shortcut-activated" (KorvanFile*), the folder to open.
struct KorvanShortcutsView : GtkTreeView {
  using Class = GtkTreeViewClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanShortcutsView, korvan_shortcuts_view, KORVAN, SHORTCUTS_VIEW)

GtkWidget* korvan_shortcuts_view_new();

// Selects the folder's row, or none when it has no row.
void korvan_shortcuts_view_select_by_file(KorvanShortcutsView* view, KorvanFile* folder);
