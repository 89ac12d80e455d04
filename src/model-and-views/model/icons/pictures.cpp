/*
 * Draws the frame around thumbnails and the icon of last resort, and scales pictures. Both
 * drawings are painted in code from coloured rectangles, so they need no file on disk. The icon
 * code calls in here for finished pictures and for thumbnails to be framed.
 */
#include "model-and-views/model/icons/pictures.h"

#include "base/files.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

namespace {

constexpr PixelSize largest_unframed{127, 127};
// The frame is a white mount in a grey outline, with a shadow to the right and below.
constexpr int mount_width = 3;
// Added to the mount on the right and below only, which makes those borders 6 pixels wide against
// 3 on the left and above.
constexpr int shadow_width = 3;

// The colour is written as red, green, blue and alpha, with alpha in the lowest byte.
struct Patch {
  GdkRectangle area;
  guint32 rgba;
};

// Each patch replaces what lies under it.
Ref<GdkPixbuf> patchwork(int size, std::initializer_list<Patch> patches) {
  Ref<GdkPixbuf> picture = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, size, size));
  // New pixel memory is not cleared, so the uncovered parts are made transparent here.
  gdk_pixbuf_fill(picture, 0);
  for (const auto& [area, rgba] : patches) {
    // Shares its pixels with the picture, so filling the part paints the whole. Each area must lie
    // inside the picture.
    const auto part =
        adopt(gdk_pixbuf_new_subpixbuf(picture, area.x, area.y, area.width, area.height));
    gdk_pixbuf_fill(part, rgba);
  }
  return picture;
}

// The outline ends at pixel 60 and the white at 59, so columns 61 to 63 show the shadow fading
// through alpha 0x44, 0x22 and 0x0c. These 3 pixels must agree with shadow_width, and the outline
// with two white pixels beside it makes up mount_width.
Ref<GdkPixbuf> frame_picture() {
  return patchwork(64, {
                           {{2, 2, 62, 62}, 0x0000000c},
                           {{2, 2, 61, 61}, 0x00000022},
                           {{3, 3, 59, 59}, 0x00000044},
                           {{0, 0, 61, 61}, 0x9a9a96ff},
                           {{1, 1, 59, 59}, 0xffffffff},
                       });
}

// A sheet with a few lines on it.
Ref<GdkPixbuf> sheet_picture() {
  return patchwork(48, {
                           {{9, 5, 33, 41}, 0x00000030},
                           {{7, 3, 34, 42}, 0x888a85ff},
                           {{8, 4, 32, 40}, 0xf8f8f6ff},
                           {{13, 13, 22, 2}, 0xc4c6c0ff},
                           {{13, 21, 22, 2}, 0xc4c6c0ff},
                           {{13, 29, 14, 2}, 0xc4c6c0ff},
                       });
}

} // namespace

Ref<GdkPixbuf> framed_thumbnail(Ref<GdkPixbuf> thumbnail) {
  // Small pictures and those with a border that is not opaque stay bare.
  if (largest_unframed.holds(size_of(thumbnail)) || !has_opaque_border(thumbnail))
    return thumbnail;
  return vyo_gdk_pixbuf_frame(thumbnail, frame_picture().get(), mount_width, mount_width,
                              mount_width + shadow_width, mount_width + shadow_width);
}

// Tries the installed file, then the drawn sheet. It never returns null, as g_error() aborts, so
// the size must be positive.
Ref<GdkPixbuf> fallback_icon(PixelSize size) {
  const std::string file = join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR),
                                     "pixmaps/Sorbanel/Sorbanel-fallback-icon.png");
  Ref<GdkPixbuf> icon =
      adopt(gdk_pixbuf_new_from_file_at_size(file.c_str(), size.width, size.height, nullptr));
  if (!icon)
    icon = korvan_gdk_pixbuf_scale_ratio(sheet_picture().get(), size.width, size.height);
  if (!icon)
    g_error("Failed to allocate pixbuf memory for %d x %d image\n", size.width, size.height);
  return icon;
}

Ref<GdkPixbuf> korvan_gdk_pixbuf_scale_ratio(GdkPixbuf* pixbuf, int width, int height) {
  const PixelSize isize{width, height};
  g_return_val_if_fail(GDK_IS_PIXBUF(pixbuf), nullptr);
  g_return_val_if_fail(isize.width > 0 && isize.height > 0, nullptr);
  return scale_pixbuf(pixbuf, fit_into(size_of(pixbuf), isize));
}
