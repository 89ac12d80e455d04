// VyoThumbnailPreview: a file chooser's preview with thumbnail, name and size.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct VyoThumbnailPreview : GtkFrame {
  using Class = GtkFrameClass;
  struct State;
  State* state;
};
DECLARE_TYPE(VyoThumbnailPreview, vyo_thumbnail_preview, VYO, THUMBNAIL_PREVIEW)

GtkWidget* vyo_thumbnail_preview_new();

// Null shows that no file is selected.
void vyo_thumbnail_preview_set_uri(VyoThumbnailPreview* preview, const char* uri);
