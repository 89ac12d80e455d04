// KorvanMetaRenderer: a text renderer that shows a file's name, or its image size and file size.
#pragma once

#include "model-and-views/views/renderers/korvan-text-renderer.h"

enum class KorvanMetaMode { name, meta };

// Property: "file".
struct KorvanMetaRenderer : KorvanTextRenderer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanMetaRenderer, korvan_meta_renderer, KORVAN, META_RENDERER)

GtkCellRenderer* korvan_meta_renderer_new(KorvanMetaMode mode);
