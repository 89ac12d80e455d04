#include "vfs/monitor/monitor-watch.h"

struct MonitorWatch::Registration {
  Registration(KorvanVfsPath* path, bool directory, Callback function)
      : callback(std::make_shared<Callback>(std::move(function))),
        handle(korvan_vfs_monitor_add_fso(monitor, path, relay, directory, this)) {}
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { korvan_vfs_monitor_remove(monitor, handle); }

  static void relay(KorvanVfsMonitor*, KorvanVfsMonitorHandle*, KorvanVfsMonitorEvent event,
                    KorvanVfsPath*, KorvanVfsPath* event_path, gpointer data) {
    // Shared, so that it outlives a watch which it ends itself.
    const std::shared_ptr<Callback> running = static_cast<Registration*>(data)->callback;
    (*running)(event, event_path);
  }

  Ref<KorvanVfsMonitor> monitor = korvan_vfs_monitor_get_default();
  std::shared_ptr<Callback> callback;
  KorvanVfsMonitorHandle* handle;
};

MonitorWatch::MonitorWatch(KorvanVfsPath* path, bool directory, Callback callback)
    : registration_(std::make_shared<Registration>(path, directory, std::move(callback))) {}

MonitorWatch MonitorWatch::file(KorvanVfsPath* path, Callback callback) {
  return {path, false, std::move(callback)};
}

MonitorWatch MonitorWatch::directory(KorvanVfsPath* path, Callback callback) {
  return {path, true, std::move(callback)};
}
