/*
 * Gathers file events from the kernel and from feed() in one queue and passes them to the
 * callbacks of the handles. Both sources end in enqueue(), which sets a timer; the timer's main
 * loop then runs deliver_queue(). The mutex guards the whole state but is released while a
 * callback runs, so callbacks may add, remove or feed. wait() blocks until the events queued at
 * its start have been delivered.
 */
#include "vfs/monitor/korvan-vfs-monitor.h"

#include "base/kit.h"
#include "vfs/monitor/event-queue.h"
#include "vfs/monitor/kernel-watches.h"

#include <condition_variable>
#include <mutex>

struct KorvanVfsMonitorHandle {
  // Queued events carry this number instead of a pointer. It is not given out twice, so an event
  // for a removed handle finds nothing.
  HandleId id;
  Ref<KorvanVfsPath> path;
  bool directory;
  KorvanVfsMonitorCallback callback;
  gpointer user_data;
};

namespace {

// The results of our own operations show at once; what others do is gathered for a while.
constexpr gint64 fed_delay = 10 * G_TIME_SPAN_MILLISECOND;
// In microseconds, like the monotonic clock. The longer wait gives the queue time to drop repeats.
constexpr gint64 kernel_delay = 200 * G_TIME_SPAN_MILLISECOND;
// GLib takes a ready time of -1 as none at all, so the same value switches the timer off.
constexpr gint64 never = -1;

// A source that fires only at its ready time, or for a descriptor that is added to it.
GSource* new_plain_source() {
  // Static because GLib keeps the pointer, not a copy, for as long as the source exists.
  static GSourceFuncs functions = [] {
    GSourceFuncs result{};
    result.dispatch = [](GSource*, GSourceFunc callback, gpointer data) { return callback(data); };
    return result;
  }();
  return g_source_new(&functions, sizeof(GSource));
}

bool is_unwatchable(const std::string& filename) {
  // The slash at the end leaves the folders "/proc" and "/dev" themselves watchable.
  return filename.starts_with("/proc/") || filename.starts_with("/dev/");
}

} // namespace

struct KorvanVfsMonitor::State : StateOf<KorvanVfsMonitor> {
  using Handle = KorvanVfsMonitorHandle;

  explicit State(KorvanVfsMonitor* monitor);

  Handle* add(Handle handle);
  bool remove(Handle* handle);
  void feed(KorvanVfsMonitorEvent event, KorvanVfsPath* path);
  void wait();

  gint64 delivery_time();
  // The caller holds the mutex.
  void enqueue(HandleEvent event, gint64 delay);
  bool read_kernel_events();
  void deliver_queue();
  void deliver(const HandleEvent& event, std::unique_lock<std::mutex>& lock);

  // Guards all that follows, and is released around every callback.
  std::mutex mutex;
  // An unordered_map does not move its elements when it grows, so their addresses can serve as the
  // handles given to callers.
  std::unordered_map<HandleId, Handle> handles;
  // Lets remove() check a pointer without reading what it points to.
  std::unordered_set<const Handle*> registered;
  // The youngest first.
  PathMap<std::vector<const Handle*>> handles_by_path;
  HandleId last_id = 0;

  EventQueue queue;
  // A position in the queue's running count: the events up to this number are done with.
  guint64 delivered = 0;
  std::condition_variable delivery_done;
  // When the timer fires next, in monotonic time; `never` while nothing waits.
  gint64 delivery_due = never;
  // Workers only set its ready time, so it serves for the monitor's whole life.
  GSource* const delivery_timer = new_plain_source();
  Source delivery;

  // Reports arrive from calls into `kernel` that are made with the mutex held, so this must not
  // lock it again.
  KernelWatches kernel{[this](HandleEvent event) { enqueue(std::move(event), kernel_delay); }};
  Source kernel_input;
};

KorvanVfsMonitor::State::State(KorvanVfsMonitor* monitor) : StateOf(monitor) {
  // A callback may run a dialog, and jobs must not wait for that to close.
  g_source_set_can_recurse(delivery_timer, true);
  delivery.start(delivery_timer, G_PRIORITY_DEFAULT, [this] {
    deliver_queue();
    // Keeps the source attached; it sleeps until enqueue() sets a new ready time.
    return true;
  });

  // Without inotify, handles hear only what is fed.
  if (kernel.descriptor() >= 0) {
    GSource* input = new_plain_source();
    g_source_add_unix_fd(input, kernel.descriptor(), G_IO_IN);
    kernel_input.start(input, G_PRIORITY_DEFAULT, [this] { return read_kernel_events(); });
  }
}

KorvanVfsMonitorHandle* KorvanVfsMonitor::State::add(Handle handle) {
  const bool is_local = korvan_vfs_path_is_local(handle.path);
  std::string filename = korvan_vfs_path_dup_string(handle.path);
  // The caller gets null for such a path, and nothing is registered.
  if (is_local && is_unwatchable(filename))
    return nullptr;

  const std::lock_guard lock(mutex);
  handle.id = ++last_id;
  Handle* added = &handles.emplace(last_id, std::move(handle)).first->second;
  registered.insert(added);
  std::vector<const Handle*>& siblings = handles_by_path[added->path];
  // The front is the place of the youngest.
  siblings.insert(siblings.begin(), added);
  // A handle for a path that is not local depends on feed() alone.
  if (is_local)
    kernel.add(added->id, std::move(filename), added->directory);
  return added;
}

bool KorvanVfsMonitor::State::remove(Handle* handle) {
  const std::lock_guard lock(mutex);
  // Refuses null and a handle that is already gone before anything reads through the pointer.
  if (registered.erase(handle) == 0)
    return false;

  const auto siblings = handles_by_path.find(handle->path);
  // The path is still needed up to here, so the handle itself goes last.
  std::erase(siblings->second, handle);
  if (siblings->second.empty())
    handles_by_path.erase(siblings);
  kernel.remove(handle->id);
  // The id is copied, since a reference to it would point into the very element that erase()
  // destroys. Events that still wait for this handle are skipped by deliver().
  handles.erase(HandleId{handle->id});
  return true;
}

// News of "/a/b" goes to the handles on "/a/b" without a child name, and to the directory handles
// on "/a" with the child name "b".
void KorvanVfsMonitor::State::feed(KorvanVfsMonitorEvent event, KorvanVfsPath* path) {
  const std::lock_guard lock(mutex);
  if (const auto own = handles_by_path.find(path); own != handles_by_path.end())
    for (const Handle* handle : own->second)
      enqueue({handle->id, event, {}}, fed_delay);

  KorvanVfsPath* parent = korvan_vfs_path_get_parent(path);
  const auto above = parent ? handles_by_path.find(parent) : handles_by_path.end();
  if (above != handles_by_path.end())
    for (const Handle* handle : above->second)
      if (handle->directory)
        enqueue({handle->id, event, korvan_vfs_path_get_name(path)}, fed_delay);
}

void KorvanVfsMonitor::State::wait() {
  std::unique_lock lock(mutex);
  // The goal is fixed on entry, so later events do not prolong the wait: with 7 pushed and 5
  // delivered, it ends once 7 are. The thread that runs the timer's main loop must not call this
  // while events are waiting, as it would hold up the delivery it waits for.
  delivery_done.wait(lock, [this, awaited = queue.pushed()] { return delivered >= awaited; });
}

gint64 KorvanVfsMonitor::State::delivery_time() {
  const std::lock_guard lock(mutex);
  return delivery_due;
}

void KorvanVfsMonitor::State::enqueue(HandleEvent event, gint64 delay) {
  queue.push(std::move(event));
  // Our own results must not wait behind a batch of the kernel's: the whole queue goes early then.
  const gint64 due = g_get_monotonic_time() + delay;
  // The time only moves forward, so a steady stream of events cannot put delivery off. With a
  // kernel event at 0 ms, due at 200, a fed one at 50 ms brings it to 60, while a fed one at 195
  // ms changes nothing.
  if (delivery_due == never || due < delivery_due) {
    delivery_due = due;
    g_source_set_ready_time(delivery_timer, due);
  }
}

bool KorvanVfsMonitor::State::read_kernel_events() {
  const std::lock_guard lock(mutex);
  return kernel.read_events();
}

void KorvanVfsMonitor::State::deliver_queue() {
  // A callback may drop the last reference to the monitor. Declared before the lock, this one goes
  // after the mutex has been released.
  const Ref<KorvanVfsMonitor> alive = share(self);
  std::unique_lock lock(mutex);
  // Reset before the callbacks run, so that an event arriving during one of them sets the timer
  // anew.
  delivery_due = never;
  g_source_set_ready_time(delivery_timer, never);

  // What arrives meanwhile waits for the next round, or a busy job could hold the GUI here.
  const guint64 end = queue.pushed();
  // A callback that runs a main loop can start a round inside this one, which may already have
  // emptied the queue past `end`.
  while (queue.popped() < end)
    deliver(queue.pop(), lock);
  // Such an inner round may have got further: if it reached 8 and this one ends at 5, the total
  // must not fall back.
  delivered = std::max(delivered, end);
  delivery_done.notify_all();
}

// Takes the lock held and gives it back held, but other threads and the callback can change the
// state in between.
void KorvanVfsMonitor::State::deliver(const HandleEvent& event,
                                      std::unique_lock<std::mutex>& lock) {
  const auto found = handles.find(event.handle);
  if (found == handles.end())
    return;
  Handle* handle = &found->second;
  // The callback may remove the handle.
  const Handle copy = *handle;

  lock.unlock();
  const Ref<KorvanVfsPath> event_path =
      event.child_name.empty() ? copy.path : _korvan_vfs_path_child(copy.path, event.child_name);
  // After the unlock `handle` may dangle, so it is passed on as a mere identity while the data
  // comes from the copy.
  copy.callback(self, handle, event.kind, copy.path, event_path, copy.user_data);
  lock.lock();
}

GType korvan_vfs_monitor_get_type() {
  static const GType type = register_type<KorvanVfsMonitor>("KorvanVfsMonitor", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanVfsMonitor> korvan_vfs_monitor_get_default() {
  return shared_instance<KorvanVfsMonitor>(korvan_vfs_monitor_get_type());
}

KorvanVfsMonitorHandle* korvan_vfs_monitor_add_fso(KorvanVfsMonitor* monitor, KorvanVfsPath* path,
                                                   KorvanVfsMonitorCallback callback,
                                                   bool directory, gpointer user_data) {
  g_return_val_if_fail(KORVAN_VFS_IS_MONITOR(monitor), nullptr);
  g_return_val_if_fail(callback != nullptr, nullptr);
  g_return_val_if_fail(path != nullptr, nullptr);
  // The 0 is replaced by State::add(), which gives out the real id under the lock.
  return monitor->state->add({0, share(path), directory, callback, user_data});
}

KorvanVfsMonitorHandle* korvan_vfs_monitor_add_directory(KorvanVfsMonitor* monitor,
                                                         KorvanVfsPath* path,
                                                         KorvanVfsMonitorCallback callback,
                                                         gpointer user_data) {
  return korvan_vfs_monitor_add_fso(monitor, path, callback, true, user_data);
}

KorvanVfsMonitorHandle* korvan_vfs_monitor_add_file(KorvanVfsMonitor* monitor, KorvanVfsPath* path,
                                                    KorvanVfsMonitorCallback callback,
                                                    gpointer user_data) {
  return korvan_vfs_monitor_add_fso(monitor, path, callback, false, user_data);
}

void korvan_vfs_monitor_remove(KorvanVfsMonitor* monitor, KorvanVfsMonitorHandle* handle) {
  g_return_if_fail(KORVAN_VFS_IS_MONITOR(monitor));
  // Done outside the check, because GLib's check macros can be compiled out. A null handle is
  // ignored silently, an unknown one is reported.
  const bool was_registered = monitor->state->remove(handle);
  g_return_if_fail(handle == nullptr || was_registered);
}

KorvanVfsPath* korvan_vfs_monitor_handle_get_path(const KorvanVfsMonitorHandle* handle) {
  g_return_val_if_fail(handle != nullptr, nullptr);
  return handle->path;
}

void korvan_vfs_monitor_feed(KorvanVfsMonitor* monitor, KorvanVfsMonitorEvent event,
                             KorvanVfsPath* path) {
  g_return_if_fail(KORVAN_VFS_IS_MONITOR(monitor));
  // Other kinds of event are refused here, before they can reach the queue.
  g_return_if_fail(event == KORVAN_VFS_MONITOR_EVENT_CHANGED ||
                   event == KORVAN_VFS_MONITOR_EVENT_CREATED ||
                   event == KORVAN_VFS_MONITOR_EVENT_DELETED);
  monitor->state->feed(event, path);
}

void korvan_vfs_monitor_wait(KorvanVfsMonitor* monitor) {
  g_return_if_fail(KORVAN_VFS_IS_MONITOR(monitor));
  monitor->state->wait();
}

// Gives the monotonic time of the next round in microseconds, or -1 while none is due.
gint64 _korvan_vfs_monitor_get_delivery_time(KorvanVfsMonitor* monitor) {
  g_return_val_if_fail(KORVAN_VFS_IS_MONITOR(monitor), never);
  return monitor->state->delivery_time();
}
