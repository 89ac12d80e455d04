/*
 * Relays changes to files as signals of one shared object, which a plain pointer finds again for
 * as long as somebody holds it. A change goes out at once or, while the frozen count is above
 * zero, into a queue that the last thaw reports as one batch. Resolved files wait for an idle
 * callback first and then go the way of a batch.
 */
#include "model-and-views/model/korvan-file-monitor.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"

namespace {

struct {
  guint file_changed;
  guint files_changed;
  guint file_destroyed;
} signals;

// Holds no reference. The monitor's state sets and clears it, so reporting a change never creates
// a monitor.
KorvanFileMonitor* existing_monitor = nullptr;

} // namespace

struct KorvanFileMonitor::State : StateOf<KorvanFileMonitor> {
  explicit State(KorvanFileMonitor* monitor) : StateOf(monitor) { existing_monitor = monitor; }
  ~State() { existing_monitor = nullptr; }

  static void class_init(Class* klass) {
    const GType type = G_TYPE_FROM_CLASS(klass);
    signals.file_changed = new_signal(type, "file-changed", korvan_file_get_type());
    signals.files_changed = new_signal(type, "files-changed", G_TYPE_POINTER);
    signals.file_destroyed = new_signal(type, "file-destroyed", korvan_file_get_type());
  }

  void file_changed(KorvanFile* file) {
    const RefList<KorvanFile> files{file};
    if (frozen == 0)
      emit(self, signals.file_changed, file);
    files_changed(files);
  }

  // While frozen, files are queued newest first, and one that changes twice is in the batch twice.
  void files_changed(ListView<KorvanFile> files) {
    if (frozen == 0)
      emit(self, signals.files_changed, files);
    else
      for (KorvanFile* file : files)
        queued.push_front(file);
  }

  void file_resolved(KorvanFile* file) {
    resolved.push_back(file);
    if (!reporting_resolved.active())
      reporting_resolved.start_idle(G_PRIORITY_HIGH_IDLE, [this] {
        // The public function holds a reference to the monitor while handlers run. If it is frozen
        // by now, the files join the queue.
        korvan_file_monitor_files_changed(std::exchange(resolved, {}));
      });
  }

  // After two freezes the first thaw takes the count from 2 to 1 and reports nothing; the second
  // reaches 0 and reports. A surplus thaw is ignored.
  void thaw() {
    if (frozen > 0 && --frozen == 0 && !queued.empty())
      files_changed(std::exchange(queued, {}));
  }

  RefList<KorvanFile> queued;
  int frozen = 0;
  RefList<KorvanFile> resolved;
  Source reporting_resolved;
};

GType korvan_file_monitor_get_type() {
  static const GType type = register_type<KorvanFileMonitor>("KorvanFileMonitor", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanFileMonitor> korvan_file_monitor_get_default() {
  return shared_instance<KorvanFileMonitor>(korvan_file_monitor_get_type());
}

void korvan_file_monitor_file_changed(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  if (const Ref<KorvanFileMonitor> monitor = share(existing_monitor))
    monitor->state->file_changed(file);
}

void korvan_file_monitor_files_changed(ListView<KorvanFile> files) {
  if (const Ref<KorvanFileMonitor> monitor = share(existing_monitor))
    monitor->state->files_changed(files);
}

// Freezing does not hold this signal back.
void korvan_file_monitor_file_destroyed(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  if (existing_monitor)
    emit(existing_monitor, signals.file_destroyed, file);
}

void korvan_file_monitor_file_resolved(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  if (existing_monitor)
    existing_monitor->state->file_resolved(file);
}

void korvan_file_monitor_set_frozen(bool frozen) {
  const Ref<KorvanFileMonitor> monitor = korvan_file_monitor_get_default();
  if (frozen)
    ++monitor->state->frozen;
  else
    monitor->state->thaw();
}
