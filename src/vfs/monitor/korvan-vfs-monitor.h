// KorvanVfsMonitor: tells the GUI thread when watched files and folders change.
//
// It hears from the kernel, and from our own operations, which feed in what they have done. The
// events of one path arrive in the order in which they happened.
#pragma once

#include "base/object.h"
#include "vfs/paths/korvan-vfs-path.h"

struct KorvanVfsMonitor : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsMonitor, korvan_vfs_monitor, KORVAN_VFS, MONITOR)

struct KorvanVfsMonitorHandle;

// `event_path` is the handle's path or a child of it. A callback may add and remove any handle.
using KorvanVfsMonitorCallback = void (*)(KorvanVfsMonitor* monitor, KorvanVfsMonitorHandle* handle,
                                          KorvanVfsMonitorEvent event, KorvanVfsPath* handle_path,
                                          KorvanVfsPath* event_path, gpointer user_data);

// The first call, in korvan_vfs_init(), makes it.
Ref<KorvanVfsMonitor> korvan_vfs_monitor_get_default();

// Null for what lies below /proc or /dev. A file need not exist yet. MonitorWatch is handier.
KorvanVfsMonitorHandle* korvan_vfs_monitor_add_fso(KorvanVfsMonitor* monitor, KorvanVfsPath* path,
                                                   KorvanVfsMonitorCallback callback,
                                                   bool directory, gpointer user_data);
KorvanVfsMonitorHandle* korvan_vfs_monitor_add_directory(KorvanVfsMonitor* monitor,
                                                         KorvanVfsPath* path,
                                                         KorvanVfsMonitorCallback callback,
                                                         gpointer user_data);
KorvanVfsMonitorHandle* korvan_vfs_monitor_add_file(KorvanVfsMonitor* monitor, KorvanVfsPath* path,
                                                    KorvanVfsMonitorCallback callback,
                                                    gpointer user_data);
void korvan_vfs_monitor_remove(KorvanVfsMonitor* monitor, KorvanVfsMonitorHandle* handle);

KorvanVfsPath* korvan_vfs_monitor_handle_get_path(const KorvanVfsMonitorHandle* handle);

// From any thread.
void korvan_vfs_monitor_feed(KorvanVfsMonitor* monitor, KorvanVfsMonitorEvent event,
                             KorvanVfsPath* path);
// Blocks a worker until all that it has fed has been delivered. Never from the GUI thread.
void korvan_vfs_monitor_wait(KorvanVfsMonitor* monitor);

// When what waits is due to be delivered, in monotonic time; -1 when nothing waits. For tests.
gint64 _korvan_vfs_monitor_get_delivery_time(KorvanVfsMonitor* monitor);
