// The local back end's copying, linking, moving and removing of one object.
#pragma once

#include "vfs/io/korvan-vfs-io-ops.h"

// A folder is made empty. With `merge_folders`, another folder that is already there will do.
// A failure leaves nothing behind.
bool _korvan_vfs_local_copy_object(KorvanVfsPath* source, KorvanVfsPath* target,
                                   const CopyProgress& progress, bool merge_folders,
                                   CopyDetails& details, GError** error);
// Gives a folder that a copy made, held open as `target`, its source's mode once its contents are
// in. Not every file system keeps owners or attributes, which is no reason to refuse the contents.
void _korvan_vfs_local_finish_folder(int source, int target, const CopyDetails& details);
bool _korvan_vfs_local_symlink(KorvanVfsPath* source, KorvanVfsPath* target, GError** error);

// The child of `parent` named like the given copy of `path`, or link to it. The first is number 1.
Ref<KorvanVfsPath> _korvan_vfs_local_duplicate_path(KorvanVfsPath* path, KorvanVfsPath* parent,
                                                    unsigned number, bool link, GError** error);

// The result is the target, or the first free duplicate name if the target is the source itself.
Ref<KorvanVfsPath> _korvan_vfs_local_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                          const CopyProgress& progress, CopyDetails& details,
                                          GError** error);
Ref<KorvanVfsPath> _korvan_vfs_local_link(KorvanVfsPath* source, KorvanVfsPath* target,
                                          GError** error);

bool _korvan_vfs_local_move(KorvanVfsPath* source, KorvanVfsPath* target, GError** error);
// A folder that is not empty fails with G_FILE_ERROR_EXIST.
bool _korvan_vfs_local_remove(const std::string& file, GError** error);
