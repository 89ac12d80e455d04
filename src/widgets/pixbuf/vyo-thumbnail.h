// Thumbnails from the user's cache, for widgets that do without the thumbnail factory.
#pragma once

#include "base/ref.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

constexpr int VYO_THUMBNAIL_SIZE_NORMAL = 128;
constexpr int VYO_THUMBNAIL_SIZE_LARGE = 256;

// Makes and stores the thumbnail when the cache has none that is up to date.
Ref<GdkPixbuf> vyo_thumbnail_get_for_file(const char* filename, int size, GError** error);

// Whatever the cache holds, however old.
Ref<GdkPixbuf> vyo_thumbnail_get_for_uri(const char* uri, int size, GError** error);

// Fails unless the thumbnail names this URI and this modification time; -1 accepts any time.
Ref<GdkPixbuf> vyo_thumbnail_load_checked(const char* thumbnail_path, const char* uri, gint64 mtime,
                                          GError** error);
