// Thumbnails of JPEG photographs, made without an outside program.
#pragma once

#include "vfs/thumbnails/jpeg-tags.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

// Whose thumbnail is being made, and where it goes; nowhere for a null path.
struct ThumbStorage {
  const KorvanVfsInfo* info;
  const char* output_path;
};

// Upright. With previews allowed it is null unless the file holds one that suits the box; without,
// the whole picture is decoded.
Ref<GdkPixbuf> _korvan_vfs_thumb_jpeg_thumbnail(const char* path, PixelSize box,
                                                bool allow_previews, const ThumbStorage& storage);

// A picture far from the wanted size is also cached at the standard size that it suits. One that is
// much too large comes back scaled, and one that is much too small not at all.
Ref<GdkPixbuf> korvan_vfs_store_thumbnail_at_optimal_size(GdkPixbuf* pixbuf,
                                                          const ThumbStorage* jmi,
                                                          const char* output_path,
                                                          PixelSize wanted_isize);

bool korvan_vfs_thumb_store_thumbnail_at_size(PixelSize box, GdkPixbuf* pixbuf,
                                              const KorvanVfsInfo* info, const char* output_path);

bool _korvan_vfs_thumb_jpeg_save(GdkPixbuf* pixbuf, const char* path, GError** error,
                                 const ThumbIdentity& identity);
bool _korvan_vfs_thumb_jpeg_write_tags(const char* path, const ThumbIdentity& identity);

// Fails on a tag that differs, so a file without tags passes.
bool _korvan_vfs_thumb_jpeg_check_tags(const char* path, const ThumbIdentity& identity);

// Whether a size was found.
bool _korvan_vfs_thumb_jpeg_read_image_info(const char* path, KorvanVfsImageInfo* image_info);
