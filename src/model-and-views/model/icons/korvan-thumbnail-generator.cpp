/*
 * Makes thumbnails on one background thread and delivers them on the GUI thread. A request goes
 * from the waiting list to the worker and on to the finished list, from which an idle callback
 * takes the whole batch. One lock guards the lists, the map by file and the flags, and it is
 * released while a thumbnail is made or delivered. The thread starts with the first request and is
 * joined on destruction.
 */
#include "model-and-views/model/korvan-thumbnail-generator.h"

#include "base/kit.h"
#include "model-and-views/model/icons/thumbnail-request.h"
#include "model-and-views/model/korvan-file-monitor.h"

#include <condition_variable>
#include <list>
#include <mutex>

// The worker only moves requests from list to list. They hold files, so it is the GUI thread that
// makes and frees them.
struct KorvanThumbnailGenerator::State : StateOf<KorvanThumbnailGenerator> {
  using Requests = std::list<ThumbnailRequest>;

  using StateOf::StateOf;

  ~State() {
    // Only the worker schedules deliveries, so without one there is nothing to remove.
    if (!worker)
      return;
    {
      // Set under the lock, or the worker could test the flag, miss the wake-up and sleep for
      // ever.
      const std::lock_guard guard(lock);
      stopping = true;
    }
    wake.notify_one();
    // Waits for a running thumbnail to end. Only after this can no new delivery be scheduled, so
    // the check below has to follow it.
    g_thread_join(worker);
    if (delivery)
      g_source_remove(delivery);
  }

  void enqueue(ThumbnailRequest request, int limit) {
    const std::lock_guard guard(lock);
    const auto [entry, is_new] = by_file.try_emplace(request.file());
    // A request that is running or awaits delivery stands, and the new one is dropped. One that
    // still waits is replaced and moves to the front.
    if (!is_new && entry->second.taken)
      return;
    if (!is_new)
      waiting.erase(entry->second.request);
    waiting.push_front(std::move(request));
    entry->second.request = waiting.begin();

    // With a limit of 2 and a third request added, the oldest is abandoned; the newest always
    // survives. A limit of 0 or less drops nothing. The lock is held here, so abandon() must not
    // lead back to enqueue().
    while (limit > 0 && waiting.size() > size_t(limit)) {
      waiting.back().abandon();
      by_file.erase(waiting.back().file());
      waiting.pop_back();
    }
    // If the thread could not be started, the next request tries again.
    if (!worker)
      start_worker();
    wake.notify_one();
  }

  void start_worker() {
    const auto run = [](gpointer state) -> gpointer {
      static_cast<State*>(state)->work();
      return nullptr;
    };
    Error error;
    worker = g_thread_try_new("thumbnails", run, this, error.out());
    if (!worker)
      g_warning("Failed to launch thumbnail generator thread: %s", error.message());
  }

  void work() {
    std::unique_lock guard(lock);
    while (true) {
      wake.wait(guard, [this] { return stopping || !waiting.empty(); });
      if (stopping)
        return;
      Requests running;
      // Splicing moves the node itself, so nothing is copied or freed on this thread.
      running.splice(running.begin(), waiting, waiting.begin());
      // Marked before the lock is released, because enqueue() would otherwise erase from the
      // waiting list a node that has left it.
      by_file[running.front().file()].taken = true;

      guard.unlock();
      running.front().perform(factory);
      guard.lock();

      finished.splice(finished.begin(), running);
      // One callback serves all that finishes before it runs. Its id is stored under the lock, so
      // take_finished() cannot clear it too early.
      if (!delivery)
        delivery = g_idle_add_full(G_PRIORITY_LOW, on_delivery, this, nullptr);
    }
  }

  // Clearing the id lets the next result schedule a new callback, and forgetting the files lets
  // them be requested again.
  Requests take_finished() {
    const std::lock_guard guard(lock);
    delivery = 0;
    for (const ThumbnailRequest& request : finished)
      by_file.erase(request.file());
    return std::exchange(finished, {});
  }

  static gboolean on_delivery(gpointer state) {
    // Taken out first, so that delivery runs without the lock and may enqueue more.
    Requests requests = static_cast<State*>(state)->take_finished();
    const Ref<KorvanFileMonitor> monitor = korvan_file_monitor_get_default();
    korvan_file_monitor_set_frozen(true);
    for (ThumbnailRequest& request : requests)
      request.deliver();
    korvan_file_monitor_set_frozen(false);
    return G_SOURCE_REMOVE;
  }

  struct Pending {
    Requests::iterator request;
    // Running or finished, and so no longer to be replaced.
    bool taken = false;
  };

  Ref<KorvanVfsThumbFactory> factory;
  GThread* worker = nullptr;

  std::mutex lock;
  std::condition_variable wake;
  // Both newest first.
  Requests waiting;
  Requests finished;
  std::unordered_map<KorvanFile*, Pending> by_file;
  guint delivery = 0;
  bool stopping = false;
};

GType korvan_thumbnail_generator_get_type() {
  static const GType type =
      register_type<KorvanThumbnailGenerator>("KorvanThumbnailGenerator", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanThumbnailGenerator> korvan_thumbnail_generator_new(KorvanVfsThumbFactory* factory) {
  auto generator =
      adopt(new_object<KorvanThumbnailGenerator>(korvan_thumbnail_generator_get_type()));
  // Must be set before the first request, since the worker reads it without the lock.
  generator->state->factory = share(factory);
  return generator;
}

void korvan_thumbnail_generator_enqueue(KorvanThumbnailGenerator* generator, KorvanFile* file,
                                        int queue_limit) {
  g_return_if_fail(KORVAN_IS_THUMBNAIL_GENERATOR(generator));
  g_return_if_fail(KORVAN_IS_FILE(file));
  generator->state->enqueue(ThumbnailRequest(file, file, std::nullopt), queue_limit);
}

void korvan_thumbnail_generator_enqueue_thumbnail(KorvanThumbnailGenerator* generator,
                                                  KorvanFile* file, KorvanFile* target,
                                                  GQuark quark, int queue_limit) {
  g_return_if_fail(KORVAN_IS_THUMBNAIL_GENERATOR(generator));
  g_return_if_fail(KORVAN_IS_FILE(file));
  g_return_if_fail(target == nullptr || KORVAN_IS_FILE(target));
  generator->state->enqueue(ThumbnailRequest(file, target ? target : file, quark), queue_limit);
}
