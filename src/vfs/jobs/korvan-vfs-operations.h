// The file operations. Each returns its job already launched, or null if it cannot start.
#pragma once

#include "base/list.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/paths/korvan-vfs-path.h"

// Reports the entries, with full information, through "infos-ready".
Ref<KorvanVfsJob> korvan_vfs_listdir(KorvanVfsPath* path);

Ref<KorvanVfsJob> korvan_vfs_create_file(KorvanVfsPath* path, GError** error);
Ref<KorvanVfsJob> korvan_vfs_create_files(ListView<KorvanVfsPath> path_list, GError** error);

Ref<KorvanVfsJob> korvan_vfs_make_directory(KorvanVfsPath* path, GError** error);
Ref<KorvanVfsJob> korvan_vfs_make_directories(ListView<KorvanVfsPath> path_list, GError** error);

// Sources and targets correspond one to one. A file that is copied or linked onto itself gets a
// new name, and one that is moved to a child of the trash root is trashed.
Ref<KorvanVfsJob> korvan_vfs_copy_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error);
Ref<KorvanVfsJob> korvan_vfs_copy_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error);
Ref<KorvanVfsJob> korvan_vfs_link_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error);
Ref<KorvanVfsJob> korvan_vfs_link_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error);
Ref<KorvanVfsJob> korvan_vfs_move_file(KorvanVfsPath* source_path, KorvanVfsPath* target_path,
                                       GError** error);
Ref<KorvanVfsJob> korvan_vfs_move_files(ListView<KorvanVfsPath> source_path_list,
                                        ListView<KorvanVfsPath> target_path_list, GError** error);

// Folders go with all their contents. Of a root only the contents go.
Ref<KorvanVfsJob> korvan_vfs_unlink_file(KorvanVfsPath* path, GError** error);
Ref<KorvanVfsJob> korvan_vfs_unlink_files(ListView<KorvanVfsPath> path_list, GError** error);

// The bits of a mask are cleared and those of its mode set. Like the changes of group and owner,
// a recursive change does not follow the symbolic links that it meets inside the tree.
Ref<KorvanVfsJob> korvan_vfs_change_mode(KorvanVfsPath* path, KorvanVfsFileMode dir_mask,
                                         KorvanVfsFileMode dir_mode, KorvanVfsFileMode file_mask,
                                         KorvanVfsFileMode file_mode, bool recursive,
                                         GError** error);
Ref<KorvanVfsJob> korvan_vfs_change_group(KorvanVfsPath* path, gid_t gid, bool recursive,
                                          GError** error);
Ref<KorvanVfsJob> korvan_vfs_change_owner(KorvanVfsPath* path, uid_t uid, bool recursive,
                                          GError** error);

// The job reports its running totals, and the final ones, through one more signal:
//   "status-ready" (guint64 total_size, guint files, guint directories, guint unreadable)
Ref<KorvanVfsJob> korvan_vfs_deep_count(KorvanVfsPath* path, KorvanVfsDeepCountFlags flags,
                                        GError** error);
