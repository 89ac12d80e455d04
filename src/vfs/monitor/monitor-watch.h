// MonitorWatch: a watch on a file or a folder that ends with its owner.
//
//   watch = MonitorWatch::file(path, [this](KorvanVfsMonitorEvent, KorvanVfsPath*) { reload(); });
#pragma once

#include "vfs/monitor/korvan-vfs-monitor.h"

#include <functional>
#include <memory>

class MonitorWatch {
public:
  // It may end its own watch.
  using Callback = std::function<void(KorvanVfsMonitorEvent event, KorvanVfsPath* event_path)>;

  MonitorWatch() = default;

  [[nodiscard]] static MonitorWatch file(KorvanVfsPath* path, Callback callback);
  // Also reports the folder's children.
  [[nodiscard]] static MonitorWatch directory(KorvanVfsPath* path, Callback callback);

  MonitorWatch(MonitorWatch&&) noexcept = default;
  MonitorWatch& operator=(MonitorWatch&&) noexcept = default;

  bool active() const { return registration_ != nullptr; }
  void stop() { registration_.reset(); }

private:
  struct Registration;

  MonitorWatch(KorvanVfsPath* path, bool directory, Callback callback);

  std::shared_ptr<Registration> registration_;
};
