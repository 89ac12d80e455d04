/*
 * Watches files and folders through the monitor and compares the events that arrive with those
 * expected. A listener turns each event into a short text and collects it until the test asks,
 * which runs the main loop up to the next delivery. Events come either from the kernel, after a
 * real change on disk, or straight from the test, which feeds them to the monitor. Other tests
 * cover the time of delivery, waiting from a worker thread and ending a watch from its own
 * callback.
 */
#include "support/vfs-test.h"
#include "vfs/monitor/monitor-watch.h"

#include <thread>

namespace {

constexpr auto changed = KORVAN_VFS_MONITOR_EVENT_CHANGED;
constexpr auto created = KORVAN_VFS_MONITOR_EVENT_CREATED;
constexpr auto deleted = KORVAN_VFS_MONITOR_EVENT_DELETED;

void feed(KorvanVfsMonitorEvent event, const std::string& name) {
  korvan_vfs_monitor_feed(_korvan_vfs_monitor(), event, path_of(name).get());
}

void move(const char* from, const char* to) {
  ASSERT_EQ(rename(in_home(from).c_str(), in_home(to).c_str()), 0);
}

void append(const char* name) {
  const Owned<FILE> file(fopen(in_home(name).c_str(), "a"));
  // The text is buffered and reaches the file when the stream is closed, so one call makes one
  // write.
  fputs("more", file.get());
}

// The callback keeps a pointer to the listener, which therefore has to stay where it was built.
class Listener {
public:
  enum Kind { file, directory };

  Listener(Kind kind, const std::string& name)
      : watch_((kind == file ? MonitorWatch::file : MonitorWatch::directory)(
            path_of(name).get(), [this](KorvanVfsMonitorEvent event, KorvanVfsPath* path) {
              // Indexed by the event's value, so the order must be that of the enumeration.
              constexpr const char* verbs[] = {"changed ", "created ", "deleted "};
              events_.push_back(verbs[event] + name_of(path));
            })) {}

  // What the next delivery brings.
  Strings next() {
    EXPECT_TRUE(run_until([&] { return !events_.empty(); }));
    // Hands over all events gathered so far and leaves an empty list, so that the next call waits
    // again.
    return std::exchange(events_, {});
  }

private:
  // Declared before the watch, so that the watch ends first and no event can reach a list that is
  // gone.
  Strings events_;
  MonitorWatch watch_;
};

using Monitor = VfsTest;

TEST_F(Monitor, ReportsTheChildrenOfAFolder) {
  make_file("d/old");
  Listener folder(Listener::directory, "d");

  make_folder("d/new");
  EXPECT_THAT(folder.next(), ElementsAre("created d/new"));
  append("d/old");
  append("d/old");
  // The two writes fall into one delivery and are reported once.
  EXPECT_THAT(folder.next(), ElementsAre("changed d/old", "changed d"));
  move("d/old", "d/renamed");
  EXPECT_THAT(folder.next(), ElementsAre("deleted d/old", "created d/renamed"));
  move("d", "e");
  EXPECT_THAT(folder.next(), ElementsAre("deleted d"));
}

TEST_F(Monitor, KeepsWatchingAfterAWatchedFolderHasGone) {
  Listener survivor(Listener::directory, make_folder("survivor"));
  {
    const Listener missing(Listener::file, "missing/file");
    Listener doomed(Listener::directory, make_folder("doomed"));
    // The kernel drops its watch by itself when the folder goes. Ending the listener afterwards
    // must not take away the watch of another folder.
    remove_tree("doomed");
    EXPECT_THAT(doomed.next(), ElementsAre("deleted doomed"));
  }
  make_folder("survivor/x");
  EXPECT_THAT(survivor.next(), ElementsAre("created survivor/x"));
}

TEST_F(Monitor, HandlesShareAKernelWatchUntilTheLastGoes) {
  Listener first(Listener::directory, make_folder("d"));
  {
    // The kernel has one watch per folder, whatever path led to it, yet each listener must hear
    // its own path. Ending two of the three must leave that watch in place.
    Listener through_link(Listener::directory, make_link("link", "d"));
    Listener as_file(Listener::file, "d");
    make_folder("d/a");
    EXPECT_THAT(first.next(), ElementsAre("created d/a"));
    EXPECT_THAT(through_link.next(), ElementsAre("created link/a"));
    EXPECT_THAT(as_file.next(), ElementsAre("changed d"));
  }
  make_folder("d/b");
  EXPECT_THAT(first.next(), ElementsAre("created d/b"));
}

TEST_F(Monitor, FollowsANameThatIsCreatedLateAndReplaced) {
  // Neither the file nor its folders exist yet.
  Listener settings(Listener::file, "not/yet/rc");

  make_file("not/yet/rc");
  EXPECT_THAT(settings.next(), Contains("created not/yet/rc"));
  // The second round starts from the file that the first one put in place, so the watch must have
  // moved on to it. The append proves that it did.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(replace_file(in_home("not/yet/rc").c_str(), "new", nullptr));
    EXPECT_THAT(settings.next(), Not(Contains("deleted not/yet/rc")));
    append("not/yet/rc");
    EXPECT_THAT(settings.next(), ElementsAre("changed not/yet/rc"));
  }
  remove_tree("not");
  EXPECT_EQ(settings.next().back(), "deleted not/yet/rc");
  make_file("not/yet/rc");
  EXPECT_THAT(settings.next(), Contains("created not/yet/rc"));
}

TEST_F(Monitor, FollowsSavesThroughASymbolicLink) {
  const std::string link = make_link("rc", make_file("dotfiles/rc"));
  Listener settings(Listener::file, link);
  // A second save shows that the first left both the link and the watch on its target working.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(replace_file(link.c_str(), "new", nullptr));
    EXPECT_THAT(settings.next(), ElementsAre("changed rc"));
  }
}

TEST_F(Monitor, FedEventsKeepTheirOrderAndLoseOnlyRepeats) {
  Listener folder(Listener::directory, "trash:///");
  Listener entry(Listener::file, "trash:///a");

  // Repeats are judged per path: the second "created" of a follows its first and is dropped, but
  // the one after "deleted" is news. For b one "changed" remains of four, and "b/deeper" is no
  // direct child of the folder.
  for (const KorvanVfsMonitorEvent event : {created, created, deleted, created}) {
    feed(event, "trash:///a");
    feed(changed, "trash:///b");
    feed(changed, "trash:///b/deeper");
  }
  EXPECT_THAT(folder.next(), ElementsAre("created trash:///a", "changed trash:///b",
                                         "deleted trash:///a", "created trash:///a"));
  EXPECT_THAT(entry.next(),
              ElementsAre("created trash:///a", "deleted trash:///a", "created trash:///a"));
  // The same event counts again once the earlier ones have been delivered.
  feed(created, "trash:///a");
  EXPECT_THAT(entry.next(), ElementsAre("created trash:///a"));
}

TEST_F(Monitor, AnOverflowReportsEveryWatchedPathAsChanged) {
  const int capacity = std::stoi(content_of("/proc/sys/fs/inotify/max_queued_events"));
  make_file("busy/a");
  Listener quiet(Listener::file, make_file("quiet"));
  const Listener busy(Listener::directory, "busy");

  // Each round renames twice and each rename queues two events. With a capacity of 16384 that
  // makes 4097 rounds and 16388 events. Going back and forth keeps neighbouring events different,
  // as the kernel merges equal ones. The main loop does not run meanwhile, so nothing empties the
  // queue.
  for (int events = 0; events <= capacity; events += 4) {
    move("busy/a", "busy/b");
    move("busy/b", "busy/a");
  }
  // Nothing touched this file; after lost events the monitor can only assume that anything may
  // have changed.
  EXPECT_THAT(quiet.next(), ElementsAre("changed quiet"));
}

gint64 delivery_time() {
  return _korvan_vfs_monitor_get_delivery_time(_korvan_vfs_monitor());
}

TEST_F(Monitor, OurOwnEventsDoNotWaitForTheKernelsBatch) {
  constexpr gint64 fed_delay = 10 * G_TIME_SPAN_MILLISECOND;
  Listener folder(Listener::directory, make_folder("d"));
  make_folder("d/theirs");
  // Waits until the kernel's event has been read and its delivery planned, but not yet made.
  ASSERT_TRUE(run_until([] { return delivery_time() != -1; }));

  feed(created, "d/ours");
  const gint64 due = delivery_time();
  // The clock is read after the event was fed, so the bound holds however slowly the test runs.
  EXPECT_LE(due, g_get_monotonic_time() + fed_delay);
  // Nor does a steady stream of them hold off the delivery.
  feed(changed, "d/ours");
  EXPECT_EQ(delivery_time(), due);
  // The kernel's earlier event comes along and keeps its place before the fed ones.
  EXPECT_THAT(folder.next(), ElementsAre("created d/theirs", "created d/ours", "changed d/ours"));
  EXPECT_EQ(delivery_time(), -1);
}

TEST_F(Monitor, AWorkerWaitsUntilItsEventHasBeenHandled) {
  // Atomic, as the callback sets it in the main thread and the worker reads it.
  std::atomic<bool> handled = false;
  const MonitorWatch watch =
      MonitorWatch::directory(path_of("trash:///").get(), [&](auto...) { handled = true; });

  std::atomic<bool> finished = false;
  // Declared last, so it is joined before the flags and the watch that it depends on go away.
  const std::jthread worker([&] {
    feed(created, "trash:///a");
    korvan_vfs_monitor_wait(_korvan_vfs_monitor());
    EXPECT_TRUE(handled);
    finished = true;
  });
  // The main loop has to run here, since the worker waits for a callback that is made in this
  // thread.
  EXPECT_TRUE(run_until([&] { return finished.load(); }));
}

TEST_F(Monitor, ACallbackMayEndItsOwnWatch) {
  int calls = 0;
  // Declared apart from its assignment, because the callback refers to it.
  MonitorWatch watch;
  watch = MonitorWatch::directory(path_of("/a").get(), [&](auto...) {
    watch.stop();
    // Runs after the watch has ended, so the callback itself must stay alive until it returns.
    ++calls;
  });
  Listener last(Listener::file, "/z");
  // Both events of "/a" are pending in one delivery, and the second must be dropped. "/z" is fed
  // last, so its arrival shows that the others have been dealt with.
  for (const char* name : {"/a/1", "/a/2", "/z"})
    feed(created, name);

  last.next();
  EXPECT_EQ(calls, 1);
}

TEST_F(Monitor, DoesNotWatchBelowProcOrDev) {
  const auto accepts = [](const char* name) {
    KorvanVfsMonitorHandle* handle = korvan_vfs_monitor_add_file(
        _korvan_vfs_monitor(), path_of(name).get(), [](auto...) {}, nullptr);
    korvan_vfs_monitor_remove(_korvan_vfs_monitor(), handle);
    // A refused path is recognised by its null handle; the handle is only compared here, not used.
    return handle != nullptr;
  };
  // The folder itself may be watched, as it is an entry of "/"; what lies below may not.
  EXPECT_TRUE(accepts("/proc"));
  EXPECT_FALSE(accepts("/proc/1"));
  EXPECT_FALSE(accepts("/dev/null"));
}

} // namespace
