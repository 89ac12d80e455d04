// The engine: the pool, and the main-loop source that carries a worker's signals.
#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/jobs/job-state.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

using State = KorvanVfsJob::State;

constexpr int max_workers = 8;
// Posting a notification does not wake the main loop, so the source looks for itself.
constexpr int poll_interval_ms = 200;
// The source outranks input and painting, which a busy worker would otherwise starve.
constexpr gint64 notification_rest_us = 20 * G_TIME_SPAN_MILLISECOND;

// Guards the running flag, the notifications and the pending call of every job. It is not
// recursive, so handlers must run with it released: one that launches a job takes it again.
std::mutex engine_lock;
// Never destroyed: that waits for the workers that wait on it, and an exit without a shutdown, as
// when the display goes away, would hang.
std::condition_variable& call_returned = *new std::condition_variable;
GThreadPool* job_pool = nullptr;
// GUI thread only.
unsigned live_jobs = 0;

void run_worker(gpointer data, gpointer) {
  std::unique_lock lock(engine_lock);
  auto* job = static_cast<KorvanVfsJob*>(data);
  lock.unlock();

  class_of(job)->execute(job);

  lock.lock();
  job->state->notifications.clear();
  // Once this is false and the lock is released, the GUI thread may drop the last reference to the
  // job, so nothing after that may touch it.
  job->state->running = false;
  lock.unlock();
  g_main_context_wakeup(nullptr);
}

bool is_running(KorvanVfsJob* job) {
  const std::lock_guard lock(engine_lock);
  return job->state->running;
}

// GLib allocates this by its size and fills it with zeros; no constructor runs. Members must be
// plain values for which zero is a valid start, as for rest_until: the first notification need not
// rest.
struct JobSource : GSource {
  static void attach(KorvanVfsJob* job);

  // The end of the job and a waiting call are served at once, while mere notifications wait out
  // the rest: set at 1,000,000 microseconds, it lasts until 1,020,000.
  bool ready() {
    const State& state = *job->state;
    const std::lock_guard lock(engine_lock);
    return !state.running || state.pending_call ||
           (!state.notifications.empty() && g_source_get_time(this) >= rest_until);
  }

  bool dispatch() {
    std::unique_lock lock(engine_lock);
    const bool running = job->state->running;
    // Taken out under the lock but emitted without it, so the worker can post meanwhile.
    // Notifications go before the call, so progress posted before a question is also seen before
    // it.
    const auto notifications = std::exchange(job->state->notifications, {});
    const std::function<void()>* call = job->state->pending_call;
    lock.unlock();

    if (!running) {
      emit(job, State::signals.finished);
      return G_SOURCE_REMOVE;
    }
    for (const State::Notification& notification : notifications)
      notification.emit();
    rest_until = g_get_monotonic_time() + notification_rest_us;
    // The pointer is still good without the lock, as the worker that lent the function sleeps
    // until answer clears it. GLib does not dispatch a source within its own dispatch by default,
    // so a handler that runs a main loop of its own does not get the same call twice.
    if (call)
      answer(*call);
    return G_SOURCE_CONTINUE;
  }

  void answer(const std::function<void()>& call) const {
    call();
    const std::lock_guard lock(engine_lock);
    job->state->pending_call = nullptr;
    // All workers share this condition, so waking just one could pick another job's and leave this
    // one asleep.
    call_returned.notify_all();
  }

  KorvanVfsJob* job;
  gint64 rest_until;
};

JobSource& job_source(GSource* source) {
  return *static_cast<JobSource*>(source);
}

void JobSource::attach(KorvanVfsJob* job) {
  static GSourceFuncs functions = [] {
    GSourceFuncs slots{};
    slots.prepare = [](GSource* source, int* timeout) -> gboolean {
      *timeout = poll_interval_ms;
      return job_source(source).ready();
    };
    slots.check = [](GSource* source) -> gboolean { return job_source(source).ready(); };
    slots.dispatch = [](GSource* source, GSourceFunc, gpointer) -> gboolean {
      return job_source(source).dispatch();
    };
    slots.finalize = [](GSource* source) {
      --live_jobs;
      g_object_unref(job_source(source).job);
    };
    return slots;
  }();

  const Ref<GSource> source = adopt(g_source_new(&functions, sizeof(JobSource)));
  job_source(source).job = share(job).release();
  ++live_jobs;
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_attach(source, nullptr);
}

KorvanVfsJobResponse ask_replace_in_words(KorvanVfsJob* job, KorvanVfsInfo*,
                                          KorvanVfsInfo* target) {
  const std::string question =
      format_text(_("The file \"%s\" already exists. Would you like to replace it?\n\n"
                    "If you replace an existing file, its contents will be overwritten."),
                  _korvan_vfs_io_display_location(target->path).c_str());
  KorvanVfsJobResponse answer{};
  // This already runs in the GUI thread, where _korvan_vfs_job_emit would wait for the very main
  // loop that it holds up.
  emit(job, State::signals.ask, question, overwrite_choices, &answer);
  return answer;
}

// The first handler's answer stands; the class answers only when there is none.
guint new_question(GType owner, const char* name, guint class_slot, GType first, GType second) {
  return g_signal_new(name, owner, GSignalFlags(G_SIGNAL_RUN_LAST | G_SIGNAL_NO_HOOKS), class_slot,
                      g_signal_accumulator_first_wins, nullptr, nullptr,
                      korvan_vfs_job_response_get_type(), 2, first, second);
}

guint slot_offset(const KorvanVfsJobClass* klass, const void* slot) {
  return static_cast<const char*>(slot) - reinterpret_cast<const char*>(klass);
}

} // namespace

void KorvanVfsJob::State::class_init(Class* klass) {
  // With no handler there is nobody to ask, and this answer cancels the job by way of
  // put_question.
  klass->ask = [](KorvanVfsJob*, const char*, KorvanVfsJobResponse) {
    return KORVAN_VFS_JOB_RESPONSE_CANCEL;
  };
  klass->ask_replace = ask_replace_in_words;

  const GType type = G_TYPE_FROM_CLASS(klass);
  const GType info = korvan_vfs_info_get_type();
  signals = {
      .ask = new_question(type, "ask", slot_offset(klass, &klass->ask), G_TYPE_STRING,
                          korvan_vfs_job_response_get_type()),
      .ask_replace =
          new_question(type, "ask-replace", slot_offset(klass, &klass->ask_replace), info, info),
      .error = new_signal(type, "error", G_TYPE_POINTER),
      .finished = new_signal(type, "finished"),
      .info_message = new_signal(type, "info-message", G_TYPE_STRING),
      .infos_ready =
          g_signal_new("infos-ready", type, G_SIGNAL_NO_HOOKS, 0, g_signal_accumulator_true_handled,
                       nullptr, nullptr, G_TYPE_BOOLEAN, 1, G_TYPE_POINTER),
      .new_files = new_signal(type, "new-files", G_TYPE_POINTER),
      .percent = new_signal(type, "percent", G_TYPE_DOUBLE),
  };
}

void KorvanVfsJob::State::post(Notification notification) {
  const std::lock_guard lock(engine_lock);
  // Of messages a and b posted between two dispatches only b is emitted. A new signal goes to the
  // front and a replaced one keeps its place, so the order among signals is not that of posting.
  const auto queued = std::ranges::find(notifications, notification.signal, &Notification::signal);
  if (queued != notifications.end())
    *queued = std::move(notification);
  else
    notifications.insert(notifications.begin(), std::move(notification));
}

GType korvan_vfs_job_get_type() {
  static const GType type =
      register_type<KorvanVfsJob>("KorvanVfsJob", G_TYPE_OBJECT, {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}

struct KorvanVfsInteractiveJob::State : StateOf<KorvanVfsInteractiveJob> {
  using StateOf::StateOf;
};

GType korvan_vfs_interactive_job_get_type() {
  static const GType type = register_type<KorvanVfsInteractiveJob>(
      "KorvanVfsInteractiveJob", korvan_vfs_job_get_type(), {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}

KorvanVfsJob* korvan_vfs_job_launch(KorvanVfsJob* job) {
  g_return_val_if_fail(KORVAN_VFS_IS_JOB(job), nullptr);
  g_return_val_if_fail(!is_running(job), nullptr);
  g_return_val_if_fail(job_pool != nullptr, nullptr);

  // The source takes a job that is not running for a finished one. It cannot do so between these
  // lines as long as launches are made in the GUI thread, which also runs the main loop.
  JobSource::attach(job);
  const std::lock_guard lock(engine_lock);
  job->state->running = true;
  g_thread_pool_push(job_pool, job, nullptr);
  return job;
}

void korvan_vfs_job_cancel(KorvanVfsJob* job) {
  g_return_if_fail(KORVAN_VFS_IS_JOB(job));
  job->state->cancelled = true;
}

bool korvan_vfs_job_cancelled(const KorvanVfsJob* job) {
  g_return_val_if_fail(KORVAN_VFS_IS_JOB(job), false);
  return job->state->cancelled;
}

// For the worker only: the GUI thread would wait here for its own main loop. The function is not
// copied, and the wait gives up the lock so that dispatch can take it.
void _korvan_vfs_job_call(KorvanVfsJob* job, const std::function<void()>& function) {
  std::unique_lock lock(engine_lock);
  job->state->pending_call = &function;
  g_main_context_wakeup(nullptr);
  call_returned.wait(lock, [job] { return job->state->pending_call == nullptr; });
}

void _korvan_vfs_job_init() {
  job_pool = g_thread_pool_new(run_worker, nullptr, max_workers, FALSE, nullptr);
}

void _korvan_vfs_job_shutdown() {
  // The main loop has to go on until the last source is gone, since workers may be waiting for
  // calls that only it runs; waiting for the pool first would never end. Jobs are not cancelled
  // here but run to their end.
  while (live_jobs > 0)
    g_main_context_iteration(nullptr, TRUE);
  g_thread_pool_free(std::exchange(job_pool, nullptr), FALSE, TRUE);
}
