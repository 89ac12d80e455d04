// KorvanThrobber: a small busy indicator that turns while its property "animated" is set.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanThrobber : GtkWidget {
  using Class = GtkWidgetClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanThrobber, korvan_throbber, KORVAN, THROBBER)

GtkWidget* korvan_throbber_new();

bool korvan_throbber_get_animated(KorvanThrobber* throbber);
void korvan_throbber_set_animated(KorvanThrobber* throbber, bool animated);
