// Makes the thumbnail of a picture in any format that the toolkit can load.

#include "base/kit.h"
#include "tools/tools.h"
#include "vfs/korvan-vfs.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"
#include "widgets/pixbuf/pixbuf-files.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// The upper limit for both sides, in pixels. The main function checks it before either writer
// runs.
constexpr long largest_side = 8192;

// The strings belong to argv and are not copied.
struct Request {
  const char* program;
  const char* input;
  const char* output;
  long width;
  long height;

  // The sides are already known to lie between 1 and 8192, so the narrowing to int loses nothing.
  PixelSize box() const { return {static_cast<int>(width), static_cast<int>(height)}; }
};

// The factory turns a photograph upright, and tags the result.
bool write_jpeg_thumbnail(const Request& request) {
  korvan_vfs_init();
  // Declared before the path and the info, so it runs after both have been released, on the early
  // returns too.
  const ScopeExit shutdown(korvan_vfs_shutdown);

  // A relative name is resolved against the current folder.
  const std::string input = take_text(g_canonicalize_filename(request.input, nullptr));
  const Ref<KorvanVfsPath> path = korvan_vfs_path_new(input.c_str(), nullptr);
  const Ref<KorvanVfsInfo> info = path ? korvan_vfs_info_new_for_path(path, nullptr) : nullptr;
  // Any other type, or a file that cannot be examined, is left to the PNG writer. No message is
  // printed, since that attempt is still to come.
  if (!info || !g_str_equal(korvan_vfs_mime_info_get_name(info->mime_info), "image/jpeg"))
    return false;

  const auto [width, height] = request.box();
  const auto factory = korvan_vfs_thumb_factory_new_at_size(
      width, height, KORVAN_VFS_THUMB_FACTORY_NO_EXTERNAL_THUMBNAILERS);
  // The factory's word alone is not enough: the output file must also exist.
  if (korvan_vfs_thumb_factory_generate_thumbnail_at(factory, info, request.output))
    return g_file_test(request.output, G_FILE_TEST_EXISTS);
  unlink(request.output); // the failure mark
  return false;
}

bool write_png_thumbnail(const Request& request) {
  Error error;
  const auto [width, height] = request.box();
  // The width and height are upper limits, so the picture may come out smaller than the box. That
  // is why the message below gives both sizes.
  const auto picture =
      vyo_gdk_pixbuf_new_from_file_at_max_size(request.input, width, height, true, error.out());
  if (!picture) {
    g_printerr("%s: %s.\n", request.program, error.message());
    return false;
  }

  if (save_png_thumbnail(picture, request.output, {}, error.out()))
    return true;
  g_printerr("%s: Failed to write PNG thumb of size %dx%d (aim was %ldx%ld) in file %s generated "
             "from file %s: %s\n",
             request.program, size_of(picture).width, size_of(picture).height, request.width,
             request.height, request.output, request.input, error.message());
  return false;
}

} // namespace

int pixbuf_thumbnailer_main(int argc, char** argv) {
  // These number the arguments. The height comes last because it is optional: argc is 4 without it
  // and 5 with it.
  enum { program, width, input, output, height };
  if (argc != height && argc != height + 1) {
    g_printerr("Usage: %s <width> <input-file> <output-file> [<height>]\n", argv[program]);
    return EXIT_FAILURE;
  }

  // Text without a leading number gives 0 and an overflow gives the largest or smallest long, so
  // the range check below refuses both. Characters after the digits are ignored: "128px" is read
  // as 128.
  const auto side = [&](int index) { return strtol(argv[index], nullptr, 10); };
  // Without a height the box is square: a width of 128 alone asks for 128x128.
  const Request request{argv[program], argv[input], argv[output], side(width),
                        side(argc > height ? height : width)};
  if (std::min(request.width, request.height) < 1 ||
      std::max(request.width, request.height) > largest_side) {
    g_printerr("%s: Invalid size %ldx%ld.\n", request.program, request.width, request.height);
    return EXIT_FAILURE;
  }
  // The second writer runs whenever the first returns false, so a JPEG picture that the factory
  // could not handle gets another attempt, into the same output file.
  return write_jpeg_thumbnail(request) || write_png_thumbnail(request) ? EXIT_SUCCESS
                                                                       : EXIT_FAILURE;
}
