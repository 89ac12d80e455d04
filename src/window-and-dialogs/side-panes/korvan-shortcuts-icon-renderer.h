// KorvanShortcutsIconRenderer: the icon renderer of the side panes, which also draws volumes.
#pragma once

#include "model-and-views/views/renderers/korvan-icon-renderer.h"

// Property: "volume".
struct KorvanShortcutsIconRenderer : KorvanIconRenderer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanShortcutsIconRenderer, korvan_shortcuts_icon_renderer, KORVAN,
             SHORTCUTS_ICON_RENDERER)

GtkCellRenderer* korvan_shortcuts_icon_renderer_new();
