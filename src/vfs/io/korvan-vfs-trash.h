// The trash back end: trash paths mapped onto the user's trash folder.
//
// An entry is a child of the trash root named "ID-NAME". Its object is "files/NAME" in the trash
// folder, and "info/NAME.trashinfo" records where it came from.
#pragma once

#include "base/list.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-info.h"
#include "vfs/paths/korvan-vfs-path.h"

void _korvan_vfs_trash_init();
void _korvan_vfs_trash_shutdown();

// Looks whether the trash has changed, now and from now on every few seconds.
void _korvan_vfs_trash_check();

// What relative original paths are relative to.
OptionalText _korvan_vfs_trash_get_top_dir(unsigned trash_id, GError** error);
OptionalText _korvan_vfs_trash_get_trash_dir(unsigned trash_id, GError** error);

struct TrashLocation {
  unsigned trash_id = 0;
  std::string entry_name;
  // Below the entry; empty for the entry itself.
  std::string relative_path;
};

Ref<KorvanVfsPath> _korvan_vfs_trash_path_new(const TrashLocation& location);
std::optional<TrashLocation> _korvan_vfs_trash_path_parse(KorvanVfsPath* path, GError** error);
// The real file of a trash path.
OptionalText _korvan_vfs_trash_translate(KorvanVfsPath* path, GError** error);

Ref<KorvanVfsInfo> _korvan_vfs_trash_get_info(KorvanVfsPath* path, GError** error, bool quick);
OptionalText _korvan_vfs_trash_get_metadata(KorvanVfsPath* path, KorvanVfsInfoMetadata metadata,
                                            GError** error);

// `directories`, if given, receives the children that are folders.
std::optional<RefList<KorvanVfsPath>> _korvan_vfs_trash_scandir(KorvanVfsPath* path,
                                                                bool follow_links,
                                                                RefList<KorvanVfsPath>* directories,
                                                                GError** error);
std::optional<RefList<KorvanVfsInfo>> _korvan_vfs_trash_listdir(KorvanVfsPath* path,
                                                                GError** error);
