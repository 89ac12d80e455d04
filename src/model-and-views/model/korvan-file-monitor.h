// KorvanFileMonitor: the one relay of all changes to files, so that nobody listens to each file.
#pragma once

#include "base/list.h"
#include "base/object.h"

struct KorvanFile;

// Signals:
//   "file-changed" (KorvanFile*), which is left out for the files of a batch;
//   "files-changed" (GList* of KorvanFile), after every "file-changed" and for batches;
//   "file-destroyed" (KorvanFile*).
struct KorvanFileMonitor : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanFileMonitor, korvan_file_monitor, KORVAN, FILE_MONITOR)

Ref<KorvanFileMonitor> korvan_file_monitor_get_default();

// These do nothing while nobody holds the monitor.
void korvan_file_monitor_file_changed(KorvanFile* file);
void korvan_file_monitor_files_changed(ListView<KorvanFile> files);
void korvan_file_monitor_file_destroyed(KorvanFile* file);
// For a file that turned out to have another name or kind while it was being asked something,
// perhaps in the middle of painting. It is part of a "files-changed" shortly after.
void korvan_file_monitor_file_resolved(KorvanFile* file);

// Counted. Changes are collected while frozen, and the last thaw reports them as one batch.
void korvan_file_monitor_set_frozen(bool frozen);
