// KorvanDetailsView: a folder as a list with columns.
#pragma once

#include "model-and-views/views/korvan-standard-view.h"

// Property: "fixed-columns".
struct KorvanDetailsView : KorvanStandardView {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanDetailsView, korvan_details_view, KORVAN, DETAILS_VIEW)
