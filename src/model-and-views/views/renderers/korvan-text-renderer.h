// KorvanTextRenderer: draws a text with its own selection box, and edits it in place.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "follow-prelit", "follow-state", "text", "wrap-mode" and "wrap-width".
// Signal: "edited", with the row's path as a string and the new text.
struct KorvanTextRenderer : GtkCellRenderer {
  using Class = GtkCellRendererClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanTextRenderer, korvan_text_renderer, KORVAN, TEXT_RENDERER)

GtkCellRenderer* korvan_text_renderer_new();

// Sets "text" without a notification, for a subclass that derives it from another property.
void korvan_text_renderer_set_text(KorvanTextRenderer* renderer, const char* text);
