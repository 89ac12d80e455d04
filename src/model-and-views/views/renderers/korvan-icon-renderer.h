// KorvanIconRenderer: draws a file's icon or thumbnail, with its emblems.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "drop-file", "file", "emblems", "follow-state" and "size".
struct KorvanIconRenderer : GtkCellRenderer {
  using Class = GtkCellRendererClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanIconRenderer, korvan_icon_renderer, KORVAN, ICON_RENDERER)

GtkCellRenderer* korvan_icon_renderer_new();
