// The TIFF structures inside a JPEG file's EXIF and multi-picture segments.
#pragma once

#include "vfs/thumbnails/jpeg-file.h"

enum class TiffTag : guint16 {
  image_width = 0x0100,
  image_length = 0x0101,
  bits_per_sample = 0x0102,
  compression = 0x0103,
  strip_offsets = 0x0111,
  orientation = 0x0112,
  samples_per_pixel = 0x0115,
  strip_byte_counts = 0x0117,
  preview_offset = 0x0201,
  preview_length = 0x0202,
  exif_directory = 0x8769,
  interoperability_directory = 0xa005,
  picture_list = 0xb002,
  // What these three mean in our own thumbnails.
  source_uri = 0xa001,
  source_size = 0xa002,
  source_mtime = 0xa003,
};

enum class TiffType : guint16 { ascii = 2, short_number = 3, long_number = 4, undefined = 7 };

constexpr std::string_view exif_signature("Exif\0\0", 6);
constexpr guint16 tiff_magic = 42;
constexpr size_t tiff_header_size = 8;
constexpr size_t tiff_entry_size = 12;

struct TiffEntry {
  TiffTag tag;
  TiffType type;
  // Lies wholly within the segment.
  std::string_view value;
  // Where in the file the offsets among the values count from.
  size_t base;
  guint32 (*decode)(std::string_view bytes);

  // The first value of an entry of short or long numbers.
  std::optional<guint32> number() const;
};

// Visits the entries of all directories in the segments of one kind, while `visit` is true. A
// segment that is neither EXIF nor multi-picture ends the walk.
void walk_tiff_entries(JpegFile& file, JpegMarker marker,
                       const std::function<bool(const TiffEntry&)>& visit);
