// KorvanChooserButton: shows the default application for a file's type, and changes it.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Property: "file".
struct KorvanChooserButton : GtkHBox {
  using Class = GtkHBoxClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanChooserButton, korvan_chooser_button, KORVAN, CHOOSER_BUTTON)

GtkWidget* korvan_chooser_button_new();
