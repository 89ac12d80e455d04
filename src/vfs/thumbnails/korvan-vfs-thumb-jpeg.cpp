/*
 * Makes thumbnails from JPEG files in this process, and writes and checks the tags that tie a
 * thumbnail to its file. A thumbnail starts from an embedded preview or from the whole picture, is
 * turned upright, and is then measured against the wanted box. That ratio decides whether it is
 * used as it is, scaled down or refused, and whether a copy goes into the cache at a standard
 * size. The functions for saving and tagging share write_with_tags(), which edits the encoded
 * bytes and so costs no second encoding.
 */
#include "vfs/thumbnails/korvan-vfs-thumb-jpeg.h"

#include "base/kit.h"
#include "vfs/thumbnails/jpeg-metadata.h"
#include "widgets/pixbuf/pixbuf-files.h"

#include <algorithm>
#include <cerrno>

namespace {

// Largest first, because cache_at_standard_size() takes the first box that the picture suits.
constexpr PixelSize standard_sizes[] = {{1920, 1080}, {512, 512}, {160, 120}};
// Up to this box, the small preview of EXIF is good enough.
constexpr PixelSize small_box{200, 150};
// A picture within this factor of a box is used as it is.
constexpr double tolerance = 1.4;
// Previews are decoded in the file manager itself, so they must not claim all of its memory.
constexpr PixelSize largest_preview{8192, 8192};

struct Orientation {
  GdkPixbufRotation rotation;
  bool mirrored;
};

// Indexed by the EXIF orientation minus one. The rotation is applied before the mirroring: 5 turns
// clockwise and then flips, and with the two steps swapped it would come out as 7.
constexpr Orientation orientations[] = {
    {GDK_PIXBUF_ROTATE_NONE, false},
    {GDK_PIXBUF_ROTATE_NONE, true},
    {GDK_PIXBUF_ROTATE_UPSIDEDOWN, false},
    {GDK_PIXBUF_ROTATE_UPSIDEDOWN, true},
    {GDK_PIXBUF_ROTATE_CLOCKWISE, true},
    {GDK_PIXBUF_ROTATE_CLOCKWISE, false},
    {GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE, true},
    {GDK_PIXBUF_ROTATE_COUNTERCLOCKWISE, false},
};

Ref<GdkPixbuf> upright(Ref<GdkPixbuf> picture, guint32 orientation) {
  const auto [rotation, mirrored] = orientations[orientation - 1];
  if (picture && rotation != GDK_PIXBUF_ROTATE_NONE)
    picture = adopt(gdk_pixbuf_rotate_simple(picture, rotation));
  if (picture && mirrored)
    picture = adopt(gdk_pixbuf_flip(picture, true));
  return picture;
}

Ref<GdkPixbuf> decode_preview(std::string_view data) {
  const auto loader =
      adopt(data.empty() ? nullptr : gdk_pixbuf_loader_new_with_type("jpeg", nullptr));
  if (!loader)
    return nullptr;
  on_signal(loader, "size-prepared", [&](int width, int height) {
    // A size of zero makes the JPEG decoder give up before it allocates the pixels. The write then
    // fails, and the preview counts as missing.
    if (!largest_preview.holds({width, height}))
      gdk_pixbuf_loader_set_size(loader, 0, 0);
  });
  const bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(data.data()),
                                               data.size(), nullptr);
  // The loader has to be closed even after a failed write, so the call comes before the `&&` and
  // not behind it.
  const bool complete = gdk_pixbuf_loader_close(loader, nullptr) && written;
  // The loader owns its pixbuf and goes away on return, so the result needs a reference of its
  // own.
  return share(complete ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr);
}

double ratio_to(const GdkPixbuf* picture, PixelSize box) {
  return overflow_ratio(size_of(picture), box);
}

// Below the tolerance the same picture is shared, not copied, so the result may exceed the box a
// little: at a ratio of 1.3 it stays, at 1.4 it is scaled.
Ref<GdkPixbuf> reduced_for(PixelSize box, GdkPixbuf* picture) {
  if (ratio_to(picture, box) < tolerance)
    return share(picture);
  return korvan_vfs_gdk_pixbuf_scale_ratio(picture, box.width, box.height);
}

void cache_at_standard_size(GdkPixbuf* picture, const KorvanVfsInfo* info) {
  // A box suits when the picture reaches at least 1 / 1.4, about 0.71, of it. At a ratio of 0.6 to
  // the first box the search goes on to the next, and a picture too small for the last is not
  // cached.
  const auto* size = std::ranges::find_if(
      standard_sizes, [&](PixelSize box) { return ratio_to(picture, box) >= 1 / tolerance; });
  if (size == std::end(standard_sizes))
    return;
  const OptionalText path =
      korvan_vfs_get_thumb_path(size->width, size->height, false, false, info, nullptr);
  korvan_vfs_thumb_store_thumbnail_at_size(*size, picture, info, c_str(path));
}

bool write_with_tags(const char* path, OptionalText jpeg, const ThumbIdentity& identity,
                     GError** error) {
  // Whoever failed to supply the bytes has had the chance to set the error, so it is left alone
  // here. Missing tags, by contrast, are reported as EINVAL.
  if (!jpeg)
    return false;
  const OptionalText tagged = with_jpeg_tags(std::move(*jpeg), identity);
  return tagged ? write_thumbnail_file(path, *tagged, error) : set_errno_error(error, EINVAL);
}

} // namespace

Ref<GdkPixbuf> _korvan_vfs_thumb_jpeg_thumbnail(const char* path, PixelSize box,
                                                bool allow_previews, const ThumbStorage& storage) {
  JpegFile file = JpegFile::open(path);
  if (file.size() == 0)
    return nullptr;
  // The large preview is looked for only when it can be of use: a box of 160x120 fits into the
  // small box and makes do with EXIF, one of 512x512 does not. `preview.data` points into the
  // window of `file`, so nothing may be read from `file` until it is decoded.
  const JpegPreview preview = find_jpeg_preview(file, allow_previews && !small_box.holds(box));
  const Ref<GdkPixbuf> picture =
      upright(allow_previews ? decode_preview(preview.data)
                             : adopt(gdk_pixbuf_new_from_file(path, nullptr)),
              preview.orientation);

  Ref<GdkPixbuf> thumbnail =
      korvan_vfs_store_thumbnail_at_optimal_size(picture, &storage, storage.output_path, box);
  // Without previews there is nothing better to be had, so a picture too small for the box is
  // returned as it is. With previews null is returned, and the caller can try another way.
  return thumbnail || allow_previews ? thumbnail : picture;
}

Ref<GdkPixbuf> korvan_vfs_store_thumbnail_at_optimal_size(GdkPixbuf* pixbuf,
                                                          const ThumbStorage* jmi,
                                                          const char* output_path,
                                                          PixelSize wanted_isize) {
  g_return_val_if_fail(pixbuf == nullptr || GDK_IS_PIXBUF(pixbuf), nullptr);
  g_return_val_if_fail(jmi != nullptr, nullptr);
  g_return_val_if_fail(wanted_isize.width > 0 && wanted_isize.height > 0 &&
                           wanted_isize.width <= 8192 && wanted_isize.height <= 8192,
                       nullptr);
  if (!pixbuf)
    return nullptr;

  // A ratio of 0.5 gives null, 1.2 gives the picture itself and 3 gives a scaled one. The first
  // and the last also leave a copy at a standard size, so the decoding is not lost even when null
  // is returned.
  const double ratio = ratio_to(pixbuf, wanted_isize);
  const bool too_small = ratio < 1 / tolerance;
  const bool too_large = ratio > tolerance;
  if (too_small || too_large)
    cache_at_standard_size(pixbuf, jmi->info);
  if (too_small)
    return nullptr;

  Ref<GdkPixbuf> thumbnail = too_large ? reduced_for(wanted_isize, pixbuf) : share(pixbuf);
  if (thumbnail)
    korvan_vfs_thumb_store_thumbnail_at_size(wanted_isize, thumbnail, jmi->info, output_path);
  return thumbnail;
}

bool korvan_vfs_thumb_store_thumbnail_at_size(PixelSize box, GdkPixbuf* pixbuf,
                                              const KorvanVfsInfo* info, const char* output_path) {
  g_return_val_if_fail(GDK_IS_PIXBUF(pixbuf), false);
  g_return_val_if_fail(info != nullptr, false);
  // With no output path the picture is not even scaled, and the result is false.
  const Ref<GdkPixbuf> thumbnail = output_path ? reduced_for(box, pixbuf) : nullptr;
  return thumbnail && korvan_vfs_thumb_factory_store_thumbnail_at(box.width, box.height, thumbnail,
                                                                  info, output_path, nullptr);
}

bool _korvan_vfs_thumb_jpeg_save(GdkPixbuf* pixbuf, const char* path, GError** error,
                                 const ThumbIdentity& identity) {
  return write_with_tags(path, encode_pixbuf(pixbuf, "jpeg", {}, error), identity, error);
}

bool _korvan_vfs_thumb_jpeg_write_tags(const char* path, const ThumbIdentity& identity) {
  // The file is read whole before the same path is written again. No error is passed on, so the
  // caller learns only that it failed.
  return write_with_tags(path, read_file(path), identity, nullptr);
}

bool _korvan_vfs_thumb_jpeg_check_tags(const char* path, const ThumbIdentity& identity) {
  JpegFile file = JpegFile::open(path);
  return compare_jpeg_tags(file, identity) != TagVerdict::different;
}

// `image_info` has to be non-null and is overwritten even when the result is false.
bool _korvan_vfs_thumb_jpeg_read_image_info(const char* path, KorvanVfsImageInfo* image_info) {
  JpegFile file = JpegFile::open(path);
  *image_info = read_jpeg_image_info(file);
  return image_info->width > 0 && image_info->height > 0;
}
