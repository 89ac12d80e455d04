// KorvanRenamerDialog: renames many files at once.
#pragma once

#include "base/list.h"
#include "base/object.h"
#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanFile;

// Properties: "current-directory", "selected-files" (read only) and "standalone".
struct KorvanRenamerDialog : KorvanAbstractDialog {
  using Class = KorvanAbstractDialog::Class;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanRenamerDialog, korvan_renamer_dialog, KORVAN, RENAMER_DIALOG)

// `parent` is a widget, a screen or null. With `may_use_new_process`, the preference
// "in-new-process" decides whether another process shows the dialog.
void korvan_show_renamer_dialog(gpointer parent, KorvanFile* current_directory,
                                ListView<KorvanFile> files, bool standalone,
                                bool may_use_new_process);
