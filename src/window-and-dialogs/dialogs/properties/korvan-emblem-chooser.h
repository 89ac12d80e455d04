// KorvanEmblemChooser: ticks the emblems of a file among those of the icon theme.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Property: "file".
struct KorvanEmblemChooser : GtkScrolledWindow {
  using Class = GtkScrolledWindowClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanEmblemChooser, korvan_emblem_chooser, KORVAN, EMBLEM_CHOOSER)

GtkWidget* korvan_emblem_chooser_new();
