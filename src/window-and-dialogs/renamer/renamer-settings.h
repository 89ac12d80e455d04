// "Korvan/renamerrc": the bulk renamer's last choices, and the settings of each renamer.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "model-and-views/model/korvan-enum-types.h"

struct RenamerChoices {
  KorvanRenamerMode mode = KORVAN_RENAMER_MODE_NAME;
  // A position in the list of renamers.
  int renamer = 0;
};

// Gives every renamer the settings that are stored for it.
RenamerChoices load_renamer_settings(ListView<KorvanxRenamer> renamers);

// The settings of all other renamers stay as they are stored.
void save_renamer_settings(KorvanxRenamer* renamer, KorvanRenamerMode mode);
