// Thumbnails of 12-megapixel pictures, against the toolkit's own thumbnailer.

#include "bench/support/bench.h"
#include "support/pictures.h"
#include "support/vfs-library.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

#include <random>

namespace {

constexpr PixelSize camera_size{4000, 3000};
constexpr PixelSize box{160, 120};

// Smooth noise, which compresses about as well as a photograph does.
Ref<GdkPixbuf> scenery() {
  // The noise is 800 by 600 pixels. Scaling it up five times blends neighbouring pixels, which
  // makes it smooth.
  const auto noise = plain_picture({camera_size.width / 5, camera_size.height / 5}, 0);
  // The generator has its default seed, so each run gets the same picture.
  std::generate_n(gdk_pixbuf_get_pixels(noise), gdk_pixbuf_get_byte_length(noise),
                  std::minstd_rand());
  return scale_pixbuf(noise, camera_size);
}

void compare_thumbnailing(const std::string& what, double bound, const std::string& path) {
  // Declared first and so destroyed last, after the factory and the info that are used with it.
  const VfsLibrary library;
  const auto factory = korvan_vfs_thumb_factory_new_at_size(box.width, box.height);
  const auto info = info_of(path);
  // Only the generation is timed. The factory and the info are made once and serve all the runs.
  const auto generate = [&] {
    if (!korvan_vfs_thumb_factory_generate_thumbnail(factory, info))
      g_error("No thumbnail for %s", path.c_str());
  };
  compare(
      what + ", against gdk-pixbuf-thumbnailer", bound, [&] { return timed(generate); },
      [&] {
        // The width alone is enough: 4000 by 3000 fitted into 160 gives 160 by 120, which is the
        // box.
        return timed_command({"gdk-pixbuf-thumbnailer", "-s", std::to_string(box.width), path,
                              in_home("theirs.png")});
      });
}

} // namespace

MEASURE(jpeg_thumbnail) {
  const auto picture = scenery();
  // The preview has the size of the box, so a thumbnail can be made from it without decoding all
  // 12 megapixels. The bound of 0.1 asks for a tenth of the other's time.
  const CameraData camera{.preview = encoded(scale_pixbuf(picture, box), "jpeg")};
  compare_thumbnailing("JPEG with a preview", 0.1,
                       make_file("photo.jpg", photograph(encoded(picture, "jpeg"), camera)));
}

MEASURE(png_thumbnail) {
  compare_thumbnailing("PNG", 1.5, make_file("picture.png", encoded(scenery(), "png")));
}
