// The user's thumbnail cache: where a thumbnail belongs, and whether it is still up to date.
#pragma once

#include "vfs/thumbnails/jpeg-tags.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

constexpr int no_size_class = -1;

// The KorvanVfsThumbSize whose folder serves the box, if any does.
int size_class_of(PixelSize box);
int side_of_size_class(int size_class);

// Photographs are told by their name, and their thumbnails are JPEG files too.
bool has_jpeg_name(const KorvanVfsPath* path);

ThumbIdentity identity_of(const KorvanVfsInfo* info);

// Null for a file that is missing, damaged or out of date.
Ref<GdkPixbuf> load_valid_thumbnail(const std::string& thumbnail_path, const KorvanVfsInfo* info);
