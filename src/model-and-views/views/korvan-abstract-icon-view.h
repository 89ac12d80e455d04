// KorvanAbstractIconView: the base of the folder views that show their files in a VyoIconView.
#pragma once

#include "model-and-views/views/korvan-standard-view.h"

struct VyoIconView;

// Style properties: "column-spacing" and "row-spacing", which are passed on to the item widget.
struct KorvanAbstractIconView : KorvanStandardView {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanAbstractIconView, korvan_abstract_icon_view, KORVAN, ABSTRACT_ICON_VIEW)

// The item widget.
VyoIconView* korvan_abstract_icon_view_get_items(KorvanStandardView* view);
