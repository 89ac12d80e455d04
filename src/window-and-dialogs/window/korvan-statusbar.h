// KorvanStatusbar: a statusbar whose main text is the write-only property "text".
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanStatusbar : GtkStatusbar {
  using Class = GtkStatusbarClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanStatusbar, korvan_statusbar, KORVAN, STATUSBAR)

GtkWidget* korvan_statusbar_new();
