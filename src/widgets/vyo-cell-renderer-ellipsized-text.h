// VyoCellRendererEllipsizedText: a text cell that can show selection and focus around its text
// only.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Property: "follow-state".
struct VyoCellRendererEllipsizedText : GtkCellRendererText {
  using Class = GtkCellRendererTextClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoCellRendererEllipsizedText, vyo_cell_renderer_ellipsized_text, VYO,
             CELL_RENDERER_ELLIPSIZED_TEXT)

GtkCellRenderer* vyo_cell_renderer_ellipsized_text_new();
