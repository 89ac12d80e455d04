// VyoCellRendererIcon: draws an icon that is given by its theme name or by an image file.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "follow-state", "icon" and "size".
struct VyoCellRendererIcon : GtkCellRenderer {
  using Class = GtkCellRendererClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoCellRendererIcon, vyo_cell_renderer_icon, VYO, CELL_RENDERER_ICON)

GtkCellRenderer* vyo_cell_renderer_icon_new();
