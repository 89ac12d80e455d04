// JpegFile: the marker segments of a JPEG file, which may be damaged, hostile or shrinking.
#pragma once

#include "base/files.h"

#include <functional>

enum class JpegMarker : guint8 {
  baseline_frame = 0xc0,
  start_of_scan = 0xda,
  quantization_table = 0xdb,
  exif = 0xe1,
  multi_picture = 0xe2,
};

constexpr std::string_view jpeg_signature = "\xff\xd8";

struct JpegSegment {
  // Where the data lies in the file. The marker and the length come before it.
  size_t offset;
  // Valid until the file is asked for something else.
  std::string_view data;

  static constexpr size_t header_size = 4;
};

// Only what is asked for is read, so a preview costs the same in a photograph of any size.
class JpegFile {
public:
  // A file that cannot be read is empty.
  static JpegFile open(const char* path);
  static JpegFile in_memory(std::string bytes);

  size_t size() const { return size_; }

  // Shorter than asked for at the end of the file.
  std::string_view bytes(size_t offset, size_t length);

  // Visits the segments of one kind that come before the picture data, while `visit` is true.
  void walk(JpegMarker marker, const std::function<bool(const JpegSegment&)>& visit);

private:
  JpegFile() = default;

  bool is_fill(size_t offset) { return bytes(offset, 1) == "\xff"; }

  Descriptor file_;
  size_t size_ = 0;
  std::string window_;
  size_t window_offset_ = 0;
};

guint32 big_endian(std::string_view bytes);
guint32 little_endian(std::string_view bytes);
