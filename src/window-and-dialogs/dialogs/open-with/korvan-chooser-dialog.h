// KorvanChooserDialog: "Open With", which picks the application for a kind of file.
#pragma once

#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanFile;

// Properties: "file", and "open", which tells whether accepting also opens the file.
struct KorvanChooserDialog : KorvanAbstractDialog {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanChooserDialog, korvan_chooser_dialog, KORVAN, CHOOSER_DIALOG)

GtkWidget* korvan_chooser_dialog_new();

// Returns at once; the dialog goes with its response. The parent is a widget, a screen or null.
void korvan_show_chooser_dialog(gpointer parent, KorvanFile* file, bool open);
