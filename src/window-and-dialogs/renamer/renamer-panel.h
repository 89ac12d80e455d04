// The lower half of the bulk renamer, where a renamer is chosen and set up.
#pragma once

#include "window-and-dialogs/renamer/korvan-renamer-model.h"

struct RenamerPanel {
  // The choice of renamer and mode. Null when no provider has a renamer.
  GtkWidget* choices;
  // The chosen renamer's settings, or else the complaint that there is none.
  GtkWidget* settings;
};

// The widgets start from the stored settings, and keep the model's renamer and mode up to date.
RenamerPanel build_renamer_panel(KorvanRenamerModel* model);
