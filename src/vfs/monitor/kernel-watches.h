// KernelWatches: the monitor's use of inotify. The caller does the locking.
//
// The kernel watches objects, whereas a handle is about a name. So besides its object, a handle
// watches the nearest folder on the way to it, and starts afresh whenever that way changes.
#pragma once

#include "base/files.h"
#include "vfs/monitor/event-queue.h"

#include <functional>
#include <set>

struct inotify_event;

class KernelWatches {
public:
  using Report = std::function<void(HandleEvent)>;

  explicit KernelWatches(Report report);

  // Negative where there is no inotify; handles are then accepted and stay silent.
  int descriptor() const { return inotify_.get(); }

  void add(HandleId handle, std::string filename, bool with_children);
  void remove(HandleId handle);

  // False when the descriptor has failed for good.
  bool read_events();

private:
  static constexpr int no_watch = -1;

  // The youngest handle hears first.
  using Handles = std::set<HandleId, std::greater<>>;

  struct Watch {
    // The handles about this very object.
    Handles owners;
    // The handles about a child of it or something deeper, by the child's name.
    TextMap<Handles> passers;
  };

  struct Attachment {
    int object_watch = no_watch;
    int way_watch = no_watch;
    std::string way_name;
    bool way_is_parent = false;
  };

  struct Target {
    std::string filename;
    bool with_children = false;
    Attachment attachment = {};
  };

  int add_watch(const std::string& filename, guint32 mask);
  Attachment watch_way_and_object(const std::string& filename);
  void release_if_unused(int watch);
  void detach(HandleId handle, const Attachment& attachment);
  bool attach(HandleId handle);

  void dispatch(const inotify_event& event);
  void on_overflow();
  void on_object_gone(const Watch& watch);
  void on_way_changed(HandleId handle, KorvanVfsMonitorEvent kind);
  void on_content_event(HandleId handle, KorvanVfsMonitorEvent kind, const char* child_name);

  Descriptor inotify_;
  Report report_;
  std::unordered_map<HandleId, Target> targets_;
  std::unordered_map<int, Watch> watches_;
};
