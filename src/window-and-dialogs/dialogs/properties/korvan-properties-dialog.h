// KorvanPropertiesDialog: shows and edits one file.
#pragma once

#include "base/object.h"
#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanFile;

// Property: "file". Action signal: "reload". The dialog destroys itself when it is closed and when
// its file is deleted.
struct KorvanPropertiesDialog : KorvanAbstractDialog {
  using Class = KorvanAbstractDialog::Class;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanPropertiesDialog, korvan_properties_dialog, KORVAN, PROPERTIES_DIALOG)

GtkWidget* korvan_properties_dialog_new();
KorvanFile* korvan_properties_dialog_get_file(KorvanPropertiesDialog* dialog);
void korvan_properties_dialog_set_file(KorvanPropertiesDialog* dialog, KorvanFile* file);

// Shows a new dialog for the file, transient for the window around `parent` and destroyed with it.
GtkWidget* korvan_show_properties_dialog(GtkWidget* parent, KorvanFile* file);
