// KorvanColumnEditor: orders, shows and hides the columns of the detailed list.
#pragma once

#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanColumnEditor : KorvanAbstractDialog {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanColumnEditor, korvan_column_editor, KORVAN, COLUMN_EDITOR)

// Runs the editor to its end. The parent is a widget, a screen or null.
void korvan_show_column_editor(gpointer parent);
