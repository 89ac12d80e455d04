// KorvanCompactView: the folder view with columns of names, which scrolls sideways.
#pragma once

#include "model-and-views/views/korvan-abstract-icon-view.h"

struct KorvanCompactView : KorvanAbstractIconView {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanCompactView, korvan_compact_view, KORVAN, COMPACT_VIEW)
