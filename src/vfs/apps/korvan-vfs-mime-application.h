// KorvanVfsMimeApplication: a handler read from an application's desktop entry.
#pragma once

#include "vfs/apps/korvan-vfs-mime-action.h"

struct KorvanVfsMimeApplication : KorvanVfsMimeHandler {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsMimeApplication, korvan_vfs_mime_application, KORVAN_VFS, MIME_APPLICATION)

// Stands in for the desktop entry of a built-in handler.
struct KorvanVfsVirtualDesktopEntry {
  const char* name;
  const char* icon;
  const char* command;
  // Separated by ';', or null.
  const char* mime_types;
};

// All three give null for an entry that is incomplete or whose program is not installed.
Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_application_new_from_desktop_id(const char* desktop_id);
Ref<KorvanVfsMimeApplication> korvan_vfs_mime_application_new_from_file(const char* path,
                                                                        const char* desktop_id);
Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_application_new_from_file_virtual(const char* path, const char* desktop_id,
                                                  const KorvanVfsVirtualDesktopEntry* mdf);

RefList<KorvanVfsMimeAction>
korvan_vfs_mime_application_get_actions(const KorvanVfsMimeApplication* mime_application);
const char*
korvan_vfs_mime_application_get_desktop_id(const KorvanVfsMimeApplication* mime_application);
// Empty when the entry names no types.
const Strings&
korvan_vfs_mime_application_get_mime_types(const KorvanVfsMimeApplication* mime_application);
bool korvan_vfs_mime_application_is_usercreated(const KorvanVfsMimeApplication* mime_application);

// Both go by the desktop id.
guint korvan_vfs_mime_application_hash(gconstpointer mime_application);
gboolean korvan_vfs_mime_application_equal(gconstpointer a, gconstpointer b);
