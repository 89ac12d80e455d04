// KorvanThumbnailsView: an icon view that keeps a zoom level of its own.
#pragma once

#include "model-and-views/views/korvan-icon-view.h"

struct KorvanThumbnailsView : KorvanIconView {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanThumbnailsView, korvan_thumbnails_view, KORVAN, THUMBNAILS_VIEW)
