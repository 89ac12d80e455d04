// Pictures and photographs, made on the spot.
#pragma once

#include "base/text.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, PixelSize size);

// Colours are 0xRRGGBBAA.
Ref<GdkPixbuf> plain_picture(PixelSize size, guint32 color, bool has_alpha = false);
guint32 color_at(const GdkPixbuf* picture, int x, int y);

// Red and green in the upper half, blue and white in the lower.
Ref<GdkPixbuf> quartered_picture(PixelSize size);
// The colours' initials in reading order: "RGBW" for the picture above.
std::string quarters_of(const GdkPixbuf* picture);

// The content of a file in a format such as "png".
std::string encoded(const Ref<GdkPixbuf>& picture, const char* format);
Ref<GdkPixbuf> load_picture(const std::string& path);

// A whole GIF file of one white pixel, and the start of one whose header says 0 by 0.
std::string one_pixel_gif();
std::string sizeless_gif();

std::string big_endian_bytes(size_t number, int length);
std::string jpeg_segment(int marker, const std::string& data);

// What a camera adds to a JPEG file. The previews are JPEG files themselves, or empty.
struct CameraData {
  int orientation = 1;
  std::string preview = {};
  std::string large_preview = {};
};

std::string photograph(std::string jpeg, const CameraData& camera);
