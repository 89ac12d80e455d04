// KorvanIconView: the folder view with rows of icons, their names below or beside them.
#pragma once

#include "model-and-views/views/korvan-abstract-icon-view.h"

struct KorvanIconView : KorvanAbstractIconView {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanIconView, korvan_icon_view, KORVAN, ICON_VIEW)
