// The private EXIF segment by which a JPEG thumbnail names the file that it shows.
#pragma once

#include "vfs/thumbnails/jpeg-file.h"

// A thumbnail is up to date while these three are.
struct ThumbIdentity {
  std::string uri;
  std::string size;
  std::string mtime;
};

// The segment goes before the first quantization table. Fails when there is none.
OptionalText with_jpeg_tags(std::string jpeg, const ThumbIdentity& identity);

enum class TagVerdict { missing, matching, different };

TagVerdict compare_jpeg_tags(JpegFile& file, const ThumbIdentity& identity);
