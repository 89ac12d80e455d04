/*
 * Builds pictures with known colours, reads colours back, and assembles GIF, TIFF and JPEG
 * structures byte by byte. quartered_picture() and quarters_of() belong together: the second tells
 * whether a picture was turned, mirrored or lost after passing through other code. photograph()
 * splices camera segments into an encoded JPEG, and the helpers above it compute the offsets and
 * sizes in them.
 */
#include "support/pictures.h"

#include "widgets/pixbuf/pixbuf-files.h"

namespace {

constexpr guint32 quarter_colors[] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff};

const std::string tiff_header = "MM" + big_endian_bytes(42, 2) + big_endian_bytes(8, 4);

// `field` must be exactly 4 bytes, so that an entry is 2 + 2 + 4 + 4 = 12 bytes long; the offsets
// below count on it.
std::string entry(int tag, int type, size_t count, const std::string& field) {
  return big_endian_bytes(tag, 2) + big_endian_bytes(type, 2) + big_endian_bytes(count, 4) + field;
}

// A two-byte value stands at the front of the four-byte field, so 6 becomes the bytes 00 06 00 00.
std::string short_entry(int tag, size_t value) {
  return entry(tag, 3, 1, big_endian_bytes(value << 16, 4));
}

std::string long_entry(int tag, size_t value) {
  return entry(tag, 4, 1, big_endian_bytes(value, 4));
}

std::string directory(const Strings& entries, size_t next) {
  return big_endian_bytes(entries.size(), 2) + join(entries, "") + big_endian_bytes(next, 4);
}

std::string exif_segment(const CameraData& camera) {
  // Offsets count from the TIFF header, not from the "Exif" before it. The header takes 8 bytes
  // and a directory of one entry 2 + 12 + 4 = 18, which makes 26.
  constexpr size_t second_directory = 26;
  // The second directory has three entries: 26 + 2 + 3 * 12 + 4 = 68. Another entry in either
  // directory moves this.
  constexpr size_t preview_offset = 68;
  std::string tiff = tiff_header + directory({short_entry(0x0112, camera.orientation)},
                                             camera.preview.empty() ? 0 : second_directory);
  if (!camera.preview.empty())
    tiff += directory({short_entry(0x0103, 6), long_entry(0x0201, preview_offset),
                       long_entry(0x0202, camera.preview.size())},
                      0);
  return jpeg_segment(0xe1, std::string("Exif\0\0", 6) + tiff + camera.preview);
}

// The list of two pictures, of which the second follows the first.
std::string multi_picture_segment(size_t first_size, size_t second_size) {
  constexpr size_t list_offset = 26;
  std::string tiff =
      tiff_header + directory({entry(0xb002, 7, 32, big_endian_bytes(list_offset, 4))}, 0);
  // Eight words of 4 bytes fill the 32 bytes that the entry declares, right behind the directory.
  for (const size_t word : {0x20030000UL, first_size, 0UL, 0UL, 0x010002UL, second_size, 0UL, 0UL})
    tiff += big_endian_bytes(word, 4);
  return jpeg_segment(0xe2, std::string("MPF\0", 4) + tiff);
}

} // namespace

std::ostream& operator<<(std::ostream& stream, PixelSize size) {
  return stream << size.width << "x" << size.height;
}

Ref<GdkPixbuf> plain_picture(PixelSize size, guint32 color, bool has_alpha) {
  auto picture = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, has_alpha, 8, size.width, size.height));
  gdk_pixbuf_fill(picture, color);
  return picture;
}

guint32 color_at(const GdkPixbuf* picture, int x, int y) {
  const guchar* pixel = gdk_pixbuf_read_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) +
                        x * gdk_pixbuf_get_n_channels(picture);
  // The first byte is widened to unsigned before the shift, as 0xff << 24 does not fit an int.
  // Without an alpha channel the pixel counts as opaque: bytes 00 ff 00 give 0x00ff00ff.
  return guint32{pixel[0]} << 24 | pixel[1] << 16 | pixel[2] << 8 |
         (gdk_pixbuf_get_has_alpha(picture) ? pixel[3] : 0xff);
}

Ref<GdkPixbuf> quartered_picture(PixelSize size) {
  const auto picture = plain_picture(size, 0);
  const int width = size.width / 2;
  const int height = size.height / 2;
  // i % 2 is the column and i / 2 the row. A sub-pixbuf shares its parent's pixels, so filling it
  // paints the picture. With an odd size the last column or row stays black; below 2 by 2 there
  // are no quarters to fill.
  for (int i = 0; i < 4; ++i)
    gdk_pixbuf_fill(
        adopt(gdk_pixbuf_new_subpixbuf(picture, i % 2 * width, i / 2 * height, width, height))
            .get(),
        quarter_colors[i]);
  return picture;
}

std::string quarters_of(const GdkPixbuf* picture) {
  if (!picture)
    return "<missing>";
  // Only the top bit of each channel counts, so small losses from compression do no harm:
  // 0xfe0102ff still passes for red. A colour that matches none, such as black, leaves '?'.
  constexpr guint32 high_bits = 0x80808080;
  const auto [width, height] = size_of(picture);
  std::string initials(4, '?');
  for (int i = 0; i < 4; ++i) {
    // Samples the middle of each quarter, far from blurred edges: a width of 8 gives x 2 and 6.
    const guint32 color =
        color_at(picture, (i % 2 * 2 + 1) * width / 4, (i / 2 * 2 + 1) * height / 4);
    for (int known = 0; known < 4; ++known)
      if (((color ^ quarter_colors[known]) & high_bits) == 0)
        initials[i] = "RGBW"[known];
  }
  return initials;
}

std::string one_pixel_gif() {
  // The lengths are given because the strings hold zero bytes, at which a plain literal would end.
  const std::string size = std::string("\1\0\1\0", 4);
  const std::string black_and_white("\0\0\0\xff\xff\xff", 6);
  const std::string image = "," + std::string(4, '\0') + size + std::string("\0\2\2\x44\1\0", 6);
  return "GIF89a" + size + std::string("\x80\0\0", 3) + black_and_white + image + ";";
}

std::string sizeless_gif() {
  return "GIF89a" + std::string(20, '\0');
}

std::string encoded(const Ref<GdkPixbuf>& picture, const char* format) {
  return encode_pixbuf(picture, format, {}, nullptr).value();
}

// A file that cannot be loaded gives null, which quarters_of() reports as "<missing>".
Ref<GdkPixbuf> load_picture(const std::string& path) {
  return adopt(gdk_pixbuf_new_from_file(path.c_str(), nullptr));
}

// Bits above `length` bytes are cut off. For 42 in 2 bytes the shifts are 8 and 0, giving 00 2a.
std::string big_endian_bytes(size_t number, int length) {
  std::string bytes;
  while (length-- > 0)
    bytes += static_cast<char>(number >> (8 * length));
  return bytes;
}

// The stored length includes its own two bytes but not the marker, so `data` can have at most
// 65533 bytes.
std::string jpeg_segment(int marker, const std::string& data) {
  return big_endian_bytes(0xff00 | marker, 2) + big_endian_bytes(data.size() + 2, 2) + data;
}

std::string photograph(std::string jpeg, const CameraData& camera) {
  std::string segments = exif_segment(camera);
  if (!camera.large_preview.empty()) {
    // The list states the size of the picture that contains it. Its own length does not depend on
    // the numbers in it, so one made with zeros can be measured first.
    const size_t size = jpeg.size() + segments.size() + multi_picture_segment(0, 0).size();
    segments += multi_picture_segment(size, camera.large_preview.size());
  }
  // The first two bytes are the JPEG's start marker, which has to stay in front of the segments.
  return jpeg.insert(2, segments) + camera.large_preview;
}
