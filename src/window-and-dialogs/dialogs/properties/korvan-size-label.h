// KorvanSizeLabel: the size of a file, or the total of a folder as it is being counted.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Property: "file".
struct KorvanSizeLabel : GtkHBox {
  using Class = GtkHBoxClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanSizeLabel, korvan_size_label, KORVAN, SIZE_LABEL)

GtkWidget* korvan_size_label_new();
