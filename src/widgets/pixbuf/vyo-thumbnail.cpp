/*
 * Looks up a picture's thumbnail in the user's cache, under the MD5 of its URI, and makes a new
 * one when the cached file is missing or stale. A stored thumbnail carries the URI and
 * modification time of its source, and loading checks them before the picture is handed out.
 */
#include "widgets/pixbuf/vyo-thumbnail.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "widgets/pixbuf/pixbuf-files.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/pixbuf/vyo-md5.h"

#include <cerrno>

namespace {

constexpr gint64 any_time = -1;

// Any size other than the normal one goes to "large".
std::string folder_for(int size) {
  return thumbnail_folder(size == VYO_THUMBNAIL_SIZE_NORMAL ? "normal" : "large");
}

std::string cache_path(const char* uri, int size) {
  return join_path(folder_for(size), vyo_str_get_md5_str(uri) + ".png");
}

bool store(GdkPixbuf* thumbnail, const char* uri, gint64 mtime, int size, GError** error) {
  // The time is written as unsigned, and vyo_thumbnail_load_checked compares it as unsigned, so
  // the two casts must stay alike.
  const PixbufOptions keys{
      {thumb_uri_key, uri},
      {thumb_mtime_key, std::to_string(static_cast<guint64>(mtime))},
      {thumb_software_key, "Sorbanel 1.0.2"},
  };
  return zelk_mkdirhier(folder_for(size).c_str(), thumb_folder_mode, error) &&
         save_png_thumbnail(thumbnail, cache_path(uri, size).c_str(), keys, error);
}

} // namespace

Ref<GdkPixbuf> vyo_thumbnail_get_for_file(const char* filename, int size, GError** error) {
  struct stat status {};
  if (stat(filename, &status) != 0) {
    set_errno_error(error, errno);
    return nullptr;
  }
  const Owned<char> uri(g_filename_to_uri(filename, nullptr, error));
  if (!uri)
    return nullptr;

  const std::string path = cache_path(uri.get(), size);
  // A miss is normal here, so its error is dropped.
  if (auto cached = vyo_thumbnail_load_checked(path.c_str(), uri.get(), status.st_mtime, nullptr))
    return cached;

  auto thumbnail = vyo_gdk_pixbuf_new_from_file_at_max_size(filename, size, size, true, error);
  // A picture that cannot be cached is still returned, with a warning. The time stored was read
  // before the picture, so a file changed in between looks stale at the next call.
  if (Error failure;
      thumbnail && !store(thumbnail, uri.get(), status.st_mtime, size, failure.out()))
    g_warning("Failed to save generated thumbnail for \"%s\" to \"%s\": %s", filename, path.c_str(),
              failure.message());
  return thumbnail;
}

Ref<GdkPixbuf> vyo_thumbnail_get_for_uri(const char* uri, int size, GError** error) {
  return vyo_thumbnail_load_checked(cache_path(uri, size).c_str(), uri, any_time, error);
}

Ref<GdkPixbuf> vyo_thumbnail_load_checked(const char* thumbnail_path, const char* uri, gint64 mtime,
                                          GError** error) {
  Ref<GdkPixbuf> thumbnail = adopt(gdk_pixbuf_new_from_file(thumbnail_path, error));
  if (!thumbnail)
    return nullptr;

  // Null when the file lacks the key, which counts as a mismatch.
  const char* stored_uri = gdk_pixbuf_get_option(thumbnail, thumb_uri_key);
  const char* stored_time = gdk_pixbuf_get_option(thumbnail, thumb_mtime_key);
  if (stored_uri && stored_time && g_str_equal(stored_uri, uri) &&
      (mtime == any_time ||
       g_ascii_strtoull(stored_time, nullptr, 10) == static_cast<guint64>(mtime)))
    return thumbnail;
  set_errno_error(error, ENOENT);
  return nullptr;
}
