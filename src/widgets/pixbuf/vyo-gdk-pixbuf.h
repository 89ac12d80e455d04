// Image operations that the renderers and dialogs share. None of them changes its source.
#pragma once

#include "base/ref.h"

#include <gdk/gdk.h>

struct PixelSize {
  int width = 0;
  int height = 0;

  bool operator==(const PixelSize&) const = default;
  bool holds(PixelSize other) const { return other.width <= width && other.height <= height; }
};

inline PixelSize size_of(const GdkPixbuf* pixbuf) {
  return {gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)};
}

// How many times too large the size is for the box; below 1 when there is room to spare.
double overflow_ratio(PixelSize size, PixelSize box);

// The largest size of the same proportions that the box holds, at least one pixel each way.
PixelSize fit_into(PixelSize size, PixelSize box);

Ref<GdkPixbuf> scale_pixbuf(const GdkPixbuf* source, PixelSize size,
                            GdkInterpType interpolation = GDK_INTERP_BILINEAR);

Ref<GdkPixbuf> vyo_gdk_pixbuf_colorize(const GdkPixbuf* src, const GdkColor* color);
Ref<GdkPixbuf> vyo_gdk_pixbuf_lighten(const GdkPixbuf* src);
Ref<GdkPixbuf> vyo_gdk_pixbuf_lucent(const GdkPixbuf* src, int percent);

// The four widths cut the frame image into corners, which are copied, and edges, which repeat.
Ref<GdkPixbuf> vyo_gdk_pixbuf_frame(const GdkPixbuf* src, const GdkPixbuf* frame, int left, int top,
                                    int right, int bottom);

// The source itself when it fits already.
Ref<GdkPixbuf> vyo_gdk_pixbuf_scale_down(GdkPixbuf* source, bool preserve_aspect_ratio,
                                         int dest_width, int dest_height);

// Makes the larger side `dest_size`, enlarging a small picture.
Ref<GdkPixbuf> vyo_gdk_pixbuf_scale_ratio(const GdkPixbuf* source, int dest_size);

// Only a scalable format is enlarged.
Ref<GdkPixbuf> vyo_gdk_pixbuf_new_from_file_at_max_size(const char* filename, int max_width,
                                                        int max_height, bool preserve_aspect_ratio,
                                                        GError** error);

// False for a picture with a shape of its own, which a frame would spoil.
bool has_opaque_border(const GdkPixbuf* pixbuf);
