// ThumbnailSubject: the state of the file that a picture shows, kept on the picture.
#pragma once

#include "base/object.h"
#include "vfs/info/korvan-vfs-info.h"
#include "widgets/kit/toolkit.h"

struct ThumbnailSubject {
  static constexpr const char* key = "korvan-icon-thumb-subject";

  Ref<KorvanVfsPath> path;
  gint64 mtime;
};

inline void note_subject(GdkPixbuf* picture, const KorvanVfsInfo* info) {
  attach_data(picture, ThumbnailSubject::key, ThumbnailSubject{info->path, info->mtime});
}

inline bool shows(GdkPixbuf* picture, const KorvanVfsInfo* info) {
  const auto* subject = attached_data<ThumbnailSubject>(picture, ThumbnailSubject::key);
  return subject && subject->mtime == info->mtime &&
         korvan_vfs_path_equal(subject->path, info->path);
}
