// KorvanWoxChooser: the dialog that lists the custom actions. Every change is saved at once.
#pragma once

#include "extensions/korvanx-provider-plugin.h"
#include "widgets/kit/toolkit.h"

struct KorvanWoxChooser : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanWoxChooser, korvan_wox_chooser, KORVAN_WOX, CHOOSER)

void korvan_wox_chooser_register_type(KorvanxProviderPlugin* plugin);
