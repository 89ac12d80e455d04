/*
 * Finds the preview embedded in a JPEG file and the dimensions of its picture, without decoding
 * either. PreviewSearch gathers an orientation and a byte range from one or two walks over TIFF
 * entries, and only then is that range read. The picture's dimensions come from the frame header
 * first and from EXIF entries second. In both searches a later value overwrites an earlier one, so
 * the order of the walks decides which source wins.
 */
#include "vfs/thumbnails/jpeg-metadata.h"

#include "vfs/thumbnails/tiff-entries.h"

#include <algorithm>

namespace {

constexpr guint32 jpeg_compression = 6;
constexpr guint32 last_orientation = 8;
// How far behind its declared start a preview may begin.
constexpr size_t max_preview_slack = 1023;
// A large preview runs to the end of the file, where a camera may have put a whole video.
constexpr size_t max_preview_size = size_t{32} * 1024 * 1024;

// Splits the attribute into its top five bits and the rest. 0x20010002 passes, having only the
// representative flag and a listed type, while 0x40010002 is refused for its other flag.
bool is_plain_jpeg_picture(guint32 attribute) {
  constexpr guint32 flag_bits = 0xf8000000;
  constexpr guint32 representative = 0x20000000;
  constexpr guint32 large_thumbnails[] = {0x010001, 0x010002};
  const guint32 flags = attribute & flag_bits;
  const guint32 format_and_type = attribute & ~flag_bits;
  return (flags == 0 || flags == representative) &&
         (format_and_type == 0 || std::ranges::count(large_thumbnails, format_and_type) > 0);
}

// A later entry overrides an earlier one.
struct PreviewSearch {
  size_t file_size;
  guint32 orientation = 1;
  guint32 compression = 0;
  size_t offset = 0;
  size_t length = 0;

  void take(const TiffEntry& entry) {
    if (const auto number = entry.number())
      take_number(entry, *number);
    else if (entry.tag == TiffTag::picture_list && entry.type == TiffType::undefined)
      take_picture_list(entry);
  }

  void take_number(const TiffEntry& entry, guint32 number) {
    switch (entry.tag) {
    case TiffTag::orientation:
      // Anything outside 1 to 8 becomes 1, because upright() later uses the number as a table
      // index without checking it.
      orientation = number >= 1 && number <= last_orientation ? number : 1;
      break;
    case TiffTag::compression: compression = number; break;
    case TiffTag::strip_offsets:
    case TiffTag::preview_offset: offset = entry.base + number; break;
    case TiffTag::image_length:
    case TiffTag::strip_byte_counts:
    case TiffTag::preview_length: length = number; break;
    default: break;
    }
  }

  void take_picture_list(const TiffEntry& entry) {
    enum { attribute, size, start, words };
    const auto word = [&](size_t index) {
      return entry.decode(entry.value.substr(index * sizeof(guint32), sizeof(guint32)));
    };
    // The words are read by position, so a value shorter than all four is refused first. A start
    // at or past the end is refused too, or the subtraction that gives the length would wrap
    // around.
    if (entry.value.size() < words * sizeof(guint32) || !is_plain_jpeg_picture(word(attribute)) ||
        word(start) >= file_size)
      return;
    compression = jpeg_compression;
    offset = word(start);
    length = file_size - offset;
  }

  bool found() const {
    // An offset of zero means that none was set, or points at the beginning of the file itself,
    // which is no preview.
    return compression == jpeg_compression && offset > 0 && offset + length <= file_size;
  }
};

void take_frame_header(std::string_view data, KorvanVfsImageInfo& info) {
  enum { precision = 0, height = 1, width = 3, components = 5, shortest = 10 };
  if (data.size() < shortest)
    return;
  const auto number = [&](size_t offset, size_t length) {
    return static_cast<int>(big_endian(data.substr(offset, length)));
  };
  // All numbers are big-endian and the height precedes the width: 08 04 38 07 80 03 reads as 8
  // bits, 1080 high, 1920 wide and 3 components.
  info = {number(width, 2), number(height, 2), number(components, 1), number(precision, 1)};
}

void take_exif_entry(const TiffEntry& entry, KorvanVfsImageInfo& info) {
  const std::optional<guint32> value = entry.number();
  if (!value)
    return;
  const int number = static_cast<int>(*value);
  if (entry.tag == TiffTag::image_width || entry.tag == TiffTag::image_length) {
    (entry.tag == TiffTag::image_width ? info.width : info.height) = number;
    g_printerr("[dimension %03X %d]\n", static_cast<unsigned>(entry.tag), number);
  } else if (entry.type == TiffType::short_number && entry.tag == TiffTag::samples_per_pixel) {
    info.components = number;
  } else if (entry.type == TiffType::short_number && entry.tag == TiffTag::bits_per_sample) {
    info.bits_per_sample = number;
  }
}

} // namespace

JpegPreview find_jpeg_preview(JpegFile& file, bool prefer_large) {
  PreviewSearch search{file.size()};
  const auto take = [&](const TiffEntry& entry) {
    search.take(entry);
    return true;
  };
  // EXIF goes first so that a picture list can override its small preview. The orientation
  // survives that, since take_picture_list() does not touch it.
  walk_tiff_entries(file, JpegMarker::exif, take);
  if (prefer_large)
    walk_tiff_entries(file, JpegMarker::multi_picture, take);

  const std::string_view data =
      search.found() ? file.bytes(search.offset, std::min(search.length, max_preview_size)) : "";
  // Without a signature, find() gives npos, which is beyond the slack, so the preview comes out
  // empty. A signature 12 bytes in makes the preview start there.
  const size_t start = data.find(jpeg_signature);
  return {search.orientation, start <= max_preview_slack ? data.substr(start) : ""};
}

KorvanVfsImageInfo read_jpeg_image_info(JpegFile& file) {
  constexpr int usual_components = 3;
  constexpr int usual_bits = 8;
  KorvanVfsImageInfo info;
  file.walk(JpegMarker::baseline_frame, [&](const JpegSegment& segment) {
    take_frame_header(segment.data, info);
    return true;
  });
  // This walk has to follow the one above, because take_frame_header() replaces the whole of
  // `info`, while an EXIF entry changes a single field.
  walk_tiff_entries(file, JpegMarker::exif, [&](const TiffEntry& entry) {
    take_exif_entry(entry, info);
    return true;
  });
  // Only components and bits have a usual value to fall back on. A width or height that was not
  // found stays as it is, and _korvan_vfs_thumb_jpeg_read_image_info() reports that.
  if (info.components == 0)
    info.components = usual_components;
  if (info.bits_per_sample == 0)
    info.bits_per_sample = usual_bits;
  return info;
}
