// Pictures as the bytes of a file, and the files of the thumbnail cache.
#pragma once

#include "base/ref.h"
#include "base/text.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <sys/stat.h>

// The keys by which a thumbnail names its file.
constexpr const char* thumb_uri_key = "tEXt::Thumb::URI";
constexpr const char* thumb_mtime_key = "tEXt::Thumb::MTime";
constexpr const char* thumb_software_key = "tEXt::Software";

// Thumbnails show what other users may not be allowed to see.
constexpr mode_t thumb_folder_mode = S_IRWXU;

struct ImageInfo {
  // gdk-pixbuf's own, for the life of the process.
  GdkPixbufFormat* format;
  PixelSize size;
};

// What an image file's header says, without decoding the picture. Nothing for a file that is not
// regular, not in a format that gdk-pixbuf reads, or whose header gives no size: a header that says
// 0 by 0 is not an image that anything could show.
std::optional<ImageInfo> read_image_info(const char* filename);

using PixbufOptions = std::vector<std::pair<const char*, std::string>>;

// `format` is a name that gdk-pixbuf can save, such as "png".
OptionalText encode_pixbuf(GdkPixbuf* pixbuf, const char* format, const PixbufOptions& options,
                           GError** error);

// A folder of the user's thumbnail cache, such as "normal".
std::string thumbnail_folder(std::string_view name);

// A file appears whole or not at all.
bool write_thumbnail_file(const char* path, std::string_view content, GError** error);
bool save_png_thumbnail(GdkPixbuf* pixbuf, const char* path, const PixbufOptions& keys,
                        GError** error);
