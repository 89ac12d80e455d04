// The private EXIF segment by which a JPEG thumbnail names the file that it shows.
#pragma once

#include "vfs/thumbnails/jpeg-file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

// A thumbnail is up to date while these three are.
struct ThumbIdentity {
  std::string uri;
  std::string size;
  std::string mtime;
};

bool _korvan_vfs_thumb_jpeg_save(GdkPixbuf* pixbuf, const char* path, GError** error,
                                 const ThumbIdentity& identity);

// The segment goes before the first quantization table. Fails when the file has none.
bool _korvan_vfs_thumb_jpeg_write_tags(const char* path, const ThumbIdentity& identity);

// Fails on a tag that differs, so a file without tags passes.
bool _korvan_vfs_thumb_jpeg_check_tags(const char* path, const ThumbIdentity& identity);

enum class TagVerdict { missing, matching, different };

TagVerdict compare_jpeg_tags(JpegFile& file, const ThumbIdentity& identity);
