// KorvanLocationButtons: the location selector with one button for each folder of the path.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Implements KorvanLocationBar. Style property: "spacing".
struct KorvanLocationButtons : GtkContainer {
  using Class = GtkContainerClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanLocationButtons, korvan_location_buttons, KORVAN, LOCATION_BUTTONS)
