// What the header of a JPEG file tells about its picture and the previews embedded in it.
#pragma once

#include "vfs/thumbnails/jpeg-file.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

struct JpegPreview {
  // As EXIF numbers it, from 1 to 8.
  guint32 orientation = 1;
  // A JPEG file of its own, or empty. Valid until the file is asked for something else.
  std::string_view data;
};

// A large preview, where the file has one, wins over the small one of EXIF.
JpegPreview find_jpeg_preview(JpegFile& file, bool prefer_large);

KorvanVfsImageInfo read_jpeg_image_info(JpegFile& file);
