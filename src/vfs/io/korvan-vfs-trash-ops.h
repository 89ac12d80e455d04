// Trashing, restoring and deleting, and the records that go with them.
#pragma once

#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-trash.h"

#include <map>
#include <string>

// Whether the path is a child of the trash root. As a target, any such path means "a new entry".
bool is_trash_entry(KorvanVfsPath* path);

// Where new entries put their objects.
std::string _korvan_vfs_trash_files_dir();
void _korvan_vfs_trash_report_changed();

// Writes the record of a new entry, and so reserves its name.
std::optional<TrashLocation> _korvan_vfs_trash_new_info(KorvanVfsPath* source, GError** error);
// Either output may be null.
bool _korvan_vfs_trash_read_info(KorvanVfsPath* path, std::string* original_path,
                                 std::string* deletion_date, GError** error);
bool _korvan_vfs_trash_remove_info(const TrashLocation& location);
// For a path whose object has gone: the record of an entry goes too.
void _korvan_vfs_trash_forget_entry(KorvanVfsPath* path);
// The records that are there now: the inode of each, by name.
using TrashRecords = std::map<std::string, ino_t, std::less<>>;
TrashRecords _korvan_vfs_trash_list_records();
// For an entry that has just gone with its record: that record is no longer among those listed. A
// new one may take its name at once, and the inode that the old one had as well.
void _korvan_vfs_trash_unlist_record(TrashRecords& records, KorvanVfsPath* entry);
// Removes the records whose objects have gone, as emptying the trash does, but only those that are
// still the ones listed before it removed anything: a trashing writes its record before it moves
// the object in.
bool _korvan_vfs_trash_forget_stale_records(const TrashRecords& written_before, GError** error);

// A file or an empty folder. An entry's record goes only once its object has.
bool _korvan_vfs_trash_delete(KorvanVfsPath* path, GError** error);

// Into the trash or out of it. The result is the path that was made.
Ref<KorvanVfsPath> _korvan_vfs_trash_move(KorvanVfsPath* source, KorvanVfsPath* target,
                                          GError** error);
Ref<KorvanVfsPath> _korvan_vfs_trash_copy(KorvanVfsPath* source, KorvanVfsPath* target,
                                          const CopyProgress& progress, CopyDetails& details,
                                          GError** error);
