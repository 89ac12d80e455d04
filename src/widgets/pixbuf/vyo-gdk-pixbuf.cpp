/*
 * Tints, fades, frames and scales pixbufs for drawing, and tests whether a picture is solid along
 * its edges. The colour operations pass a fresh copy to one shared pixel loop, which changes it in
 * place, so the source stays as it was. The scaling operations work out a target size first and
 * leave the resampling to gdk-pixbuf.
 */
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int color_channels = 3;
constexpr int bits_per_sample = 8;
constexpr int full = 255;
constexpr guint32 opaque_white = 0xffffffff;

// Works in place, on a pixbuf that nobody else has seen yet.
Ref<GdkPixbuf> change_pixels(GdkPixbuf* copy, const auto& change) {
  if (!copy)
    return nullptr;
  const PixelSize size = size_of(copy);
  const ptrdiff_t channels = gdk_pixbuf_get_n_channels(copy);
  // Rows may end in padding, so a row starts at y * stride and not at y * width * channels.
  const ptrdiff_t stride = gdk_pixbuf_get_rowstride(copy);
  guchar* pixels = gdk_pixbuf_get_pixels(copy);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      change(pixels + y * stride + x * channels);
  return adopt(copy);
}

// One of the three columns or rows into which a frame is cut.
struct Band {
  int source_start;
  int source_length;
  int start;
  int length;
};

// The ends keep their length and the middle covers the picture: bands(4, 6, 30, 100) cuts the
// frame at 0, 4 and 24 and places the pieces at 0, 4 and 104, the 20 pixels of the middle filling
// 100.
std::array<Band, 3> bands(int before, int after, int frame_length, int picture_length) {
  return {{{0, before, 0, before},
           {before, frame_length - before - after, before, picture_length},
           {frame_length - after, after, before + picture_length, after}}};
}

void tile(const GdkPixbuf* frame, const Band& column, const Band& row, GdkPixbuf* result) {
  // The source length is also the step of the loops below, which would never end with a step of 0.
  if (column.source_length <= 0 || row.source_length <= 0)
    return;
  for (int y = 0; y < row.length; y += row.source_length)
    for (int x = 0; x < column.length; x += column.source_length)
      gdk_pixbuf_copy_area(frame, column.source_start, row.source_start,
                           std::min(column.source_length, column.length - x),
                           std::min(row.source_length, row.length - y), result, column.start + x,
                           row.start + y);
}

} // namespace

double overflow_ratio(PixelSize size, PixelSize box) {
  return std::max(static_cast<double>(size.width) / box.width,
                  static_cast<double>(size.height) / box.height);
}

PixelSize fit_into(PixelSize size, PixelSize box) {
  const double ratio = overflow_ratio(size, box);
  // 400 by 100 in a box of 128 by 128 has the ratio 3.125 and becomes 128 by 32. A very thin side
  // could round to 0, which no pixbuf can have, hence the limit of 1. The sides of the box are
  // divisors and must be above 0.
  const auto scaled = [&](int side) { return std::max(1, static_cast<int>(lrint(side / ratio))); };
  return {scaled(size.width), scaled(size.height)};
}

Ref<GdkPixbuf> scale_pixbuf(const GdkPixbuf* source, PixelSize size, GdkInterpType interpolation) {
  return adopt(gdk_pixbuf_scale_simple(source, size.width, size.height, interpolation));
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_colorize(const GdkPixbuf* src, const GdkColor* color) {
  // The 16-bit channels become factors from 0 to 257, so that white changes nothing: 65535 / 255
  // is 257, and 255 * 257 >> 8 is 255 again.
  const int factors[color_channels] = {color->red / full, color->green / full, color->blue / full};
  return change_pixels(gdk_pixbuf_copy(src), [&](guchar* pixel) {
    for (int i = 0; i < color_channels; ++i)
      pixel[i] = (pixel[i] * factors[i]) >> bits_per_sample;
  });
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_lighten(const GdkPixbuf* src) {
  constexpr int fraction = 8;
  constexpr int lift = 24;
  // 200 becomes 200 + 25 + 24 = 249. 208 would come to 258, which wraps to 2 in a guchar without
  // the limit.
  return change_pixels(gdk_pixbuf_copy(src), [](guchar* pixel) {
    for (int i = 0; i < color_channels; ++i)
      pixel[i] = std::min(pixel[i] + pixel[i] / fraction + lift, int{full});
  });
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_lucent(const GdkPixbuf* src, int percent) {
  g_return_val_if_fail(GDK_IS_PIXBUF(src), nullptr);
  g_return_val_if_fail(percent >= 0 && percent <= 100, nullptr);
  // The copy has a fourth channel whether or not the source had one. Alpha that was there is
  // scaled, not replaced, so transparent pixels stay transparent.
  return change_pixels(gdk_pixbuf_add_alpha(src, false, 0, 0, 0), [&](guchar* pixel) {
    guchar& alpha = pixel[color_channels];
    alpha = percent * alpha / 100;
  });
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_frame(const GdkPixbuf* src, const GdkPixbuf* frame, int left, int top,
                                    int right, int bottom) {
  g_return_val_if_fail(GDK_IS_PIXBUF(frame), nullptr);
  g_return_val_if_fail(GDK_IS_PIXBUF(src), nullptr);

  const auto [width, height] = size_of(src);
  Ref<GdkPixbuf> result = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, bits_per_sample,
                                               left + width + right, top + height + bottom));
  if (!result)
    return nullptr;
  gdk_pixbuf_fill(result, opaque_white);
  // A frame that cannot hold its own corners is not drawn at all.
  const auto [frame_width, frame_height] = size_of(frame);
  if (frame_width >= left + right && frame_height >= top + bottom) {
    const auto columns = bands(left, right, frame_width, width);
    const auto rows = bands(top, bottom, frame_height, height);
    // The middle one of the nine fields is left out, since the picture itself is copied there
    // afterwards.
    for (const Band& row : rows)
      for (const Band& column : columns)
        if (&row != &rows[1] || &column != &columns[1])
          tile(frame, column, row, result);
  }
  gdk_pixbuf_copy_area(src, 0, 0, width, height, result, left, top);
  return result;
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_scale_down(GdkPixbuf* source, bool preserve_aspect_ratio,
                                         int dest_width, int dest_height) {
  g_return_val_if_fail(GDK_IS_PIXBUF(source), nullptr);
  g_return_val_if_fail(dest_width > 0, nullptr);
  g_return_val_if_fail(dest_height > 0, nullptr);

  const PixelSize box{dest_width, dest_height};
  if (box.holds(size_of(source)))
    return share(source);
  return scale_pixbuf(source, preserve_aspect_ratio ? fit_into(size_of(source), box) : box);
}

Ref<GdkPixbuf> vyo_gdk_pixbuf_scale_ratio(const GdkPixbuf* source, int dest_size) {
  g_return_val_if_fail(GDK_IS_PIXBUF(source), nullptr);
  g_return_val_if_fail(dest_size > 0, nullptr);
  return scale_pixbuf(source, fit_into(size_of(source), {dest_size, dest_size}));
}

bool has_opaque_border(const GdkPixbuf* pixbuf) {
  if (!gdk_pixbuf_get_has_alpha(pixbuf))
    return true;
  constexpr int channels = 4;
  const auto [width, height] = size_of(pixbuf);
  for (int y = 0; y < height; ++y) {
    const guint8* row =
        gdk_pixbuf_read_pixels(pixbuf) + size_t(y) * gdk_pixbuf_get_rowstride(pixbuf);
    // Inner rows are tested at their two ends: with a width of 5 the step is 4, which visits 0 and
    // 4. The limit keeps the step from being 0 when the width is 1.
    const int step = y == 0 || y == height - 1 ? 1 : std::max(1, width - 1);
    for (int x = 0; x < width; x += step)
      if (row[x * channels + channels - 1] != G_MAXUINT8)
        return false;
  }
  return true;
}
