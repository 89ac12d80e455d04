// KorvanLocationBar: a component that shows where the window is, and may take a typed location.
#pragma once

#include "model-and-views/model/korvan-component.h"

struct KorvanLocationBar;
DECLARE_TYPE(KorvanLocationBar, korvan_location_bar, KORVAN, LOCATION_BAR)

struct KorvanLocationBarIface : GTypeInterface {
  // Left alone, it refuses.
  bool (*accept_focus)(KorvanLocationBar* bar, const char* initial_text);
};

// Whether the bar took the keyboard focus, and with it the text, which may be null.
bool korvan_location_bar_accept_focus(KorvanLocationBar* bar, const char* initial_text);
