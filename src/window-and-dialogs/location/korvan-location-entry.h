// KorvanLocationEntry: the location selector with a path entry and a drop-down of the shortcuts.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanLocationBar. Action signal: "reset".
struct KorvanLocationEntry : GtkHBox {
  using Class = GtkHBoxClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanLocationEntry, korvan_location_entry, KORVAN, LOCATION_ENTRY)
