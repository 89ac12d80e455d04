// The local back end's knowledge of single files. From any thread.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

// Describes the file `filename` under the name `path`, which may be its trash path.
Ref<KorvanVfsInfo> _korvan_vfs_local_get_info(KorvanVfsPath* path, const char* filename,
                                              GError** error, bool quick);

// The record that replaces `info`, or null.
Ref<KorvanVfsInfo> _korvan_vfs_local_rename(const KorvanVfsInfo* info, const char* name,
                                            GError** error);
// The same by the name on disk, which need not be text.
Ref<KorvanVfsInfo> _korvan_vfs_local_rename_filename(const KorvanVfsInfo* info,
                                                     const char* filename, GError** error);

OptionalText _korvan_vfs_local_get_metadata(KorvanVfsPath* path, KorvanVfsInfoMetadata metadata,
                                            GError** error);
bool _korvan_vfs_local_get_free_space(const KorvanVfsPath* path, gint64* free_space);
