// KorvanRenamerProgress: renames files one by one under a progress bar, and can undo that.
#pragma once

#include "window-and-dialogs/renamer/korvan-renamer-pair.h"

struct KorvanRenamerProgress : GtkAlignment {
  using Class = GtkAlignmentClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanRenamerProgress, korvan_renamer_progress, KORVAN, RENAMER_PROGRESS)

GtkWidget* korvan_renamer_progress_new();

// Runs a nested main loop until the pairs are done or the user gives up. Does nothing during a run.
void korvan_renamer_progress_run(KorvanRenamerProgress* progress, RenamerPairs pairs);
bool korvan_renamer_progress_running(KorvanRenamerProgress* progress);
// Files that have been renamed keep their new names.
void korvan_renamer_progress_cancel(KorvanRenamerProgress* progress);
