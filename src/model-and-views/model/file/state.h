// The inside of KorvanFile. A folder may have a hundred thousand of these, so it stays small.
#pragma once

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "vfs/monitor/monitor-watch.h"

// A KorvanVfsImageInfo, left on the file by a thumbnail generator.
constexpr const char* image_metadata_key = "korvan-vfs-image-meta-data";

struct KorvanFile::State : StateOf<KorvanFile> {
  struct Watch {
    int count = 0;
    MonitorWatch handle;
  };

  using StateOf::StateOf;
  ~State();
  static void class_init(Class* klass);
  void dispose();

  KorvanVfsPath* path() const { return info->path; }
  void enter_table();
  void leave_table();

  bool is_stale() const;
  // A better record of the same state of the file, which is no change.
  void improve_info(Ref<KorvanVfsInfo> better);
  // The record of a new state of the file, which emits "changed".
  void change_info(Ref<KorvanVfsInfo> changed);

  void start_watching();
  KorvanMetafile* metadata();

  Ref<KorvanVfsInfo> info;
  std::unique_ptr<Watch> watch;
  // When the record was last loaded or found fresh, in tenths of a second.
  guint32 stamp = 0;
  KorvanFileThumbState thumb_state = KORVAN_FILE_THUMB_STATE_UNKNOWN;
  bool in_destruction = false;
  bool emblems_loaded = false;
  // Whether the file counts among the holders of the shared metafile.
  bool holds_metafile = false;
};

void korvan_file_info_iface_init(KorvanxFileInfoIface* iface);
