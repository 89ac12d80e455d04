// KorvanLocationDialog: asks for a location to open, and answers GTK_RESPONSE_ACCEPT.
#pragma once

#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanFile;

struct KorvanLocationDialog : KorvanAbstractDialog {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanLocationDialog, korvan_location_dialog, KORVAN, LOCATION_DIALOG)

GtkWidget* korvan_location_dialog_new();

// Null while the text names nothing.
KorvanFile* korvan_location_dialog_get_selected_file(KorvanLocationDialog* dialog);
void korvan_location_dialog_set_selected_file(KorvanLocationDialog* dialog, KorvanFile* file);

// Shows the dialog with the text as if it had just been typed.
void korvan_location_dialog_start_typing(KorvanLocationDialog* dialog, const char* text);
