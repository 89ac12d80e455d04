#include "vfs/monitor/kernel-watches.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr guint32 arrival_mask = IN_CREATE | IN_MOVED_TO;
constexpr guint32 departure_mask = IN_DELETE | IN_MOVED_FROM;
constexpr guint32 self_mask = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr guint32 way_mask = arrival_mask | departure_mask | self_mask;
constexpr guint32 object_mask = way_mask | IN_MODIFY;

constexpr size_t read_size = size_t{64} * 1024;
// Enough to empty the kernel's queue, yet a flood cannot keep the main loop from its other work.
constexpr int max_reads = 16;

KorvanVfsMonitorEvent kind_of(guint32 mask) {
  if (mask & arrival_mask)
    return KORVAN_VFS_MONITOR_EVENT_CREATED;
  return mask & departure_mask ? KORVAN_VFS_MONITOR_EVENT_DELETED
                               : KORVAN_VFS_MONITOR_EVENT_CHANGED;
}

} // namespace

KernelWatches::KernelWatches(Report report)
    : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), report_(std::move(report)) {}

void KernelWatches::add(HandleId handle, std::string filename, bool with_children) {
  // The handle may come to share a watch, whose past is none of its business.
  read_events();
  targets_[handle] = {std::move(filename), with_children};
  attach(handle);
}

void KernelWatches::remove(HandleId handle) {
  if (const auto removed = targets_.extract(handle)) {
    const Attachment& attachment = removed.mapped().attachment;
    detach(handle, attachment);
    release_if_unused(attachment.object_watch);
    release_if_unused(attachment.way_watch);
  }
}

int KernelWatches::add_watch(const std::string& filename, guint32 mask) {
  // The object may be watched already, perhaps under another name.
  return inotify_add_watch(inotify_.get(), filename.c_str(), mask | IN_MASK_ADD);
}

// The way comes first, so that an object that appears in between is not missed.
KernelWatches::Attachment KernelWatches::watch_way_and_object(const std::string& filename) {
  Attachment attachment;
  for (std::string folder = filename; folder.size() > 1;) {
    const size_t slash = folder.rfind('/');
    attachment.way_is_parent = folder.size() == filename.size();
    attachment.way_name = folder.substr(slash + 1);
    folder.erase(std::max<size_t>(slash, 1));
    attachment.way_watch = add_watch(folder, way_mask | IN_ONLYDIR);
    if (attachment.way_watch != no_watch || (errno != ENOENT && errno != ENOTDIR))
      break;
  }
  attachment.object_watch = add_watch(filename, object_mask);
  return attachment;
}

void KernelWatches::release_if_unused(int watch) {
  const auto found = watches_.find(watch);
  if (found == watches_.end() || !found->second.owners.empty() || !found->second.passers.empty())
    return;
  // This fails, harmlessly, when the kernel has dropped the watch along with its object.
  inotify_rm_watch(inotify_.get(), watch);
  watches_.erase(found);
}

void KernelWatches::detach(HandleId handle, const Attachment& attachment) {
  if (attachment.object_watch != no_watch)
    watches_[attachment.object_watch].owners.erase(handle);
  if (attachment.way_watch != no_watch) {
    TextMap<Handles>& passers = watches_[attachment.way_watch].passers;
    Handles& handles = passers[attachment.way_name];
    handles.erase(handle);
    if (handles.empty())
      passers.erase(attachment.way_name);
  }
}

// Watches whatever has the handle's name now. False when there is nothing.
bool KernelWatches::attach(HandleId handle) {
  Target& target = targets_[handle];
  const Attachment before = std::exchange(target.attachment, watch_way_and_object(target.filename));
  const Attachment& now = target.attachment;

  detach(handle, before);
  if (now.object_watch != no_watch)
    watches_[now.object_watch].owners.insert(handle);
  if (now.way_watch != no_watch)
    watches_[now.way_watch].passers[now.way_name].insert(handle);
  release_if_unused(before.object_watch);
  release_if_unused(before.way_watch);

  // A deeper folder of the way may have been made before the watch on this one began.
  const bool overtaken =
      !now.way_is_parent && now.way_watch != no_watch && now.way_watch != before.way_watch;
  return overtaken ? attach(handle) : now.object_watch != no_watch;
}

bool KernelWatches::read_events() {
  alignas(inotify_event) char buffer[read_size];
  for (int reads = 0; reads < max_reads; ++reads) {
    const ssize_t size = TEMP_FAILURE_RETRY(read(inotify_.get(), buffer, sizeof buffer));
    if (size <= 0)
      return size < 0 && errno == EAGAIN;
    // The kernel hands over whole events only.
    for (const char* next = buffer; next < buffer + size;) {
      const auto& event = *reinterpret_cast<const inotify_event*>(next);
      dispatch(event);
      next += sizeof event + event.len;
    }
  }
  return true;
}

void KernelWatches::dispatch(const inotify_event& event) {
  if (event.mask & IN_Q_OVERFLOW)
    return on_overflow();
  const auto found = watches_.find(event.wd);
  if (found == watches_.end())
    return;
  if (event.mask & (self_mask | IN_UNMOUNT | IN_IGNORED))
    return on_object_gone(Watch(found->second));

  const Watch& watch = found->second;
  const KorvanVfsMonitorEvent kind = kind_of(event.mask);
  const char* child_name = event.len > 0 ? event.name : "";
  for (const HandleId handle : watch.owners)
    on_content_event(handle, kind, child_name);

  const auto passers = watch.passers.find(std::string_view(child_name));
  if (passers != watch.passers.end() && kind != KORVAN_VFS_MONITOR_EVENT_CHANGED)
    for (const HandleId handle : Handles(passers->second))
      on_way_changed(handle, kind);
}

// Events have been lost, so anything may have happened anywhere.
void KernelWatches::on_overflow() {
  for (const auto& [handle, target] : targets_) {
    attach(handle);
    report_({handle, KORVAN_VFS_MONITOR_EVENT_CHANGED, {}});
  }
}

// Takes a copy of the watch, since its handles leave it one by one.
void KernelWatches::on_object_gone(const Watch& watch) {
  Handles affected = watch.owners;
  for (const auto& [name, handles] : watch.passers)
    affected.insert(handles.begin(), handles.end());

  for (const HandleId handle : affected) {
    const bool existed = targets_[handle].attachment.object_watch != no_watch;
    // After an unmount, or a save through a symbolic link, the name lives on with another object.
    if (attach(handle))
      report_({handle, KORVAN_VFS_MONITOR_EVENT_CHANGED, {}});
    else if (existed)
      report_({handle, KORVAN_VFS_MONITOR_EVENT_DELETED, {}});
  }
}

void KernelWatches::on_way_changed(HandleId handle, KorvanVfsMonitorEvent kind) {
  const bool is_own_name = targets_[handle].attachment.way_is_parent;
  const bool exists = attach(handle);
  if (is_own_name || exists)
    report_({handle, is_own_name ? kind : KORVAN_VFS_MONITOR_EVENT_CREATED, {}});
}

void KernelWatches::on_content_event(HandleId handle, KorvanVfsMonitorEvent kind,
                                     const char* child_name) {
  const bool names_child = targets_[handle].with_children && !is_empty(child_name);
  if (names_child)
    report_({handle, kind, child_name});
  if (!names_child || kind == KORVAN_VFS_MONITOR_EVENT_CHANGED)
    report_({handle, KORVAN_VFS_MONITOR_EVENT_CHANGED, {}});
}
