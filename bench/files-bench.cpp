// Rc files, path lists, listings and the monitor at the size of a large folder.
#include "support/bench.h"
#include "support/vfs-library.h"
#include "util/zelk-rc.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/monitor/monitor-watch.h"

namespace {

constexpr int large_count = 100'000;

// Appends 0 to count - 1 to the prefix: "key" and 3 give key0, key1 and key2.
Strings numbered(const char* prefix, int count) {
  Strings names;
  for (int i = 0; i < count; ++i)
    names.push_back(prefix + std::to_string(i));
  return names;
}

// Adds the time to feed the events to the time from the first delivery to the last. The gap
// between the two parts is left out.
Seconds feed_and_deliver(int count, int extra_handles) {
  int delivered = 0;
  gint64 first_delivery = 0;
  const MonitorWatch folder = MonitorWatch::directory(path_of("trash:///").get(), [&](auto...) {
    if (delivered++ == 0)
      first_delivery = g_get_monotonic_time();
  });
  std::vector<MonitorWatch> bystanders;
  for (const std::string& name : numbered("trash:///other-", extra_handles))
    bystanders.push_back(MonitorWatch::file(path_of(name).get(), [](auto...) {}));

  // Built before the clock starts, so that only the monitor's own work is timed.
  const RefList<KorvanVfsPath> paths = paths_of(numbered("trash:///", count));
  const Seconds feeding = timed([&] {
    for (KorvanVfsPath* path : paths)
      korvan_vfs_monitor_feed(_korvan_vfs_monitor(), KORVAN_VFS_MONITOR_EVENT_CREATED, path);
  });
  // The wait for the delivery timer is the same for any count, and would flatter the ratio.
  while (delivered < count)
    g_main_context_iteration(nullptr, true);
  return feeding + Seconds(g_get_monotonic_time() - first_delivery) / G_USEC_PER_SEC;
}

} // namespace

MEASURE(rc_lookups) {
  const VfsLibrary library;
  check_scaling("Reading an rc file and each of its keys", [](int count) {
    const Strings keys = numbered("key", count);
    // Joining puts the separator between the keys, and the last key needs its own: two keys give
    // "key0=value" and "key1=value" on two lines.
    const std::string file = make_file("large.rc", join(keys, "=value\n") + "=value\n");
    return timed([&] {
      const Owned<ZelkRc> rc = zelk_rc_simple_open(file.c_str(), true);
      // Looking up each key by name turns a search through the whole file into quadratic time,
      // which the scaling shows.
      for (const std::string& key : keys)
        zelk_rc_read_entry(rc.get(), key.c_str(), nullptr);
    });
  });
}

MEASURE(path_lists) {
  const VfsLibrary library;
  check_scaling("A path list to text and back", [](int count) {
    const RefList<KorvanVfsPath> paths = paths_of(numbered("folder/file ", count));
    return timed([&] {
      korvan_vfs_path_list_from_string(korvan_vfs_path_list_to_string(paths).c_str(), nullptr);
    });
  });
}

MEASURE(listing) {
  const VfsLibrary library;
  const std::string folder = make_large_folder("large", large_count);
  const auto listing = [&](bool quick) {
    // Held outside the timed lambda, so that freeing 100,000 entries is not part of the time.
    std::optional<RefList<KorvanVfsInfo>> infos;
    return timed([&] { infos = _korvan_vfs_io_listdir(path_of(folder).get(), nullptr, quick); });
  };
  // ls -f neither sorts nor needs the status of each file, which makes it the match for a quick
  // listing. ls -l has to ask for the status, as the full one does.
  compare(
      "Quick listing, against ls -f", 2.0, [&] { return listing(true); },
      [&] {
        return timed_command({"ls", "-f", folder});
      });
  compare(
      "Full listing, against ls -l", 1.0, [&] { return listing(false); },
      [&] {
        return timed_command({"ls", "-l", folder});
      });
}

MEASURE(monitor) {
  const VfsLibrary library;
  // The handles grow with the events: 10,000 events meet 1,000 bystanders.
  check_scaling("Monitor events, with a handle for every tenth",
                [](int count) { return feed_and_deliver(count, count / 10); });
}
