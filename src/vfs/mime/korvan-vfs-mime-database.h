// KorvanVfsMimeDatabase: the type of a name, of data or of a file, and what opens a type.
//
// Types may be asked for from any thread, and every answer is a valid record.
#pragma once

#include "base/object.h"
#include "vfs/mime/korvan-vfs-mime-info.h"

struct KorvanVfsMimeApplication;

struct KorvanVfsMimeDatabase : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsMimeDatabase, korvan_vfs_mime_database, KORVAN_VFS, MIME_DATABASE)

// The first call, in korvan_vfs_init(), makes it.
Ref<KorvanVfsMimeDatabase> korvan_vfs_mime_database_get_default();

// Resolves aliases. What is no type name gives application/octet-stream.
Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info(KorvanVfsMimeDatabase* database,
                                                         const char* mime_type);
Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_name(KorvanVfsMimeDatabase* database,
                                                                  const char* name);
Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_data(KorvanVfsMimeDatabase* database,
                                                                  gconstpointer data, gsize length);

// `name` is the display name, or null. A quick answer goes by the name and touches no file.
Ref<KorvanVfsMimeInfo>
korvan_vfs_mime_database_get_info_for_file_po(KorvanVfsMimeDatabase* database, const char* path,
                                              const char* name, bool quick);
Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_file(KorvanVfsMimeDatabase* database,
                                                                  const char* path,
                                                                  const char* name);

// The type, its direct parents, text/plain for a text type, and application/octet-stream.
RefList<KorvanVfsMimeInfo>
korvan_vfs_mime_database_get_infos_for_info(KorvanVfsMimeDatabase* database,
                                            KorvanVfsMimeInfo* info);

bool korvan_vfs_mime_looks_like_text(gconstpointer data, gsize length);

// Defaults first, and a type's own applications before those of its parents.
RefList<KorvanVfsMimeApplication>
korvan_vfs_mime_database_get_applications(KorvanVfsMimeDatabase* database, KorvanVfsMimeInfo* info);

Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_database_get_default_application(KorvanVfsMimeDatabase* database,
                                                 KorvanVfsMimeInfo* info);
bool korvan_vfs_mime_database_set_default_application(KorvanVfsMimeDatabase* database,
                                                      KorvanVfsMimeInfo* info,
                                                      KorvanVfsMimeApplication* application,
                                                      GError** error);

// Writes a desktop entry of the user's own for a custom command.
Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_database_add_application(KorvanVfsMimeDatabase* database, KorvanVfsMimeInfo* info,
                                         const char* name, const char* exec, GError** error);
// Only for what the function above has made.
bool korvan_vfs_mime_database_remove_application(KorvanVfsMimeDatabase* database,
                                                 KorvanVfsMimeApplication* application,
                                                 GError** error);
