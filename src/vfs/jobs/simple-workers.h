// The work of the simple jobs, in their worker threads. False means that the job has failed.
#pragma once

#include "vfs/jobs/job-worker.h"

#include <sys/types.h>

struct ModeChange {
  KorvanVfsFileMode mask;
  KorvanVfsFileMode mode;
};

// As an owner or a group: leave it as it is.
constexpr id_t keep_id = -1;

bool list_folder(KorvanVfsJob* job, KorvanVfsPath* path, GError** error);
bool create_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error);
bool make_directories(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error);
bool link_files(KorvanVfsJob* job, ListView<KorvanVfsPath> sources, ListView<KorvanVfsPath> targets,
                GError** error);
bool unlink_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths, GError** error);
bool change_modes(KorvanVfsJob* job, KorvanVfsPath* path, ModeChange for_folders,
                  ModeChange for_files, bool recursive, GError** error);
bool change_owners(KorvanVfsJob* job, KorvanVfsPath* path, uid_t uid, gid_t gid, bool recursive,
                   GError** error);
