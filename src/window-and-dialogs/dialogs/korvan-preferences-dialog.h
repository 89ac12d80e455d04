// KorvanPreferencesDialog: edits the settings. Every change takes effect at once.
#pragma once

#include "base/object.h"
#include "widgets/zelk-titled-dialog.h"

struct KorvanPreferencesDialog : ZelkTitledDialog {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanPreferencesDialog, korvan_preferences_dialog, KORVAN, PREFERENCES_DIALOG)

// Centred over the parent, which may be null. The caller shows it; it destroys itself when closed.
GtkWidget* korvan_preferences_dialog_new(GtkWindow* parent);
