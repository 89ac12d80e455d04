// KorvanVfsMimeInfo: one MIME type. The database interns them, so they compare by address.
#pragma once

#include "base/list.h"
#include "base/text.h"

#include <gtk/gtk.h>

struct KorvanVfsMimeInfo;

KorvanVfsMimeInfo* korvan_vfs_mime_info_ref(KorvanVfsMimeInfo* info);
void korvan_vfs_mime_info_unref(KorvanVfsMimeInfo* info);

template <>
struct RefTraits<KorvanVfsMimeInfo>
    : CountedBy<korvan_vfs_mime_info_ref, korvan_vfs_mime_info_unref> {};

GType korvan_vfs_mime_info_get_type();

// For the database alone; everybody else asks it for the interned record.
Ref<KorvanVfsMimeInfo> korvan_vfs_mime_info_new(const char* name, gssize length = -1);
void korvan_vfs_mime_info_list_free(GList* infos);

const char* korvan_vfs_mime_info_get_name(const KorvanVfsMimeInfo* info);
std::string korvan_vfs_mime_info_get_media(const KorvanVfsMimeInfo* info);
std::string korvan_vfs_mime_info_get_subtype(const KorvanVfsMimeInfo* info);

guint korvan_vfs_mime_info_hash(gconstpointer info);
gboolean korvan_vfs_mime_info_equal(gconstpointer a, gconstpointer b);

// The description in the user's language. GUI thread only.
const char* korvan_vfs_mime_info_get_comment(KorvanVfsMimeInfo* info);

// Valid until the icon theme changes. GUI thread only.
const char* korvan_vfs_mime_info_lookup_icon_name(KorvanVfsMimeInfo* info,
                                                  GtkIconTheme* icon_theme);
void _korvan_vfs_mime_info_invalidate_icon_name(KorvanVfsMimeInfo* info);
