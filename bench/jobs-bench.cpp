// The file operations against the command-line tools.
#include "bench/support/bench.h"
#include "support/vfs-library.h"
#include "vfs/jobs/korvan-vfs-operations.h"
#include "vfs/monitor/monitor-watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t large_file_size = size_t{1} << 30;
constexpr size_t small_file_size = 4096;
constexpr int folder_count = 200;
constexpr int files_per_folder = 100;
constexpr int crowded_folder_size = 400'000;
// In MiB: the command-line tools take less than half of it.
constexpr double peak_memory_bound = 64;

// The handler is connected after the launch, so a job has to report its end from the main loop,
// which this function runs meanwhile.
Seconds timed_job(const std::function<Ref<KorvanVfsJob>()>& launch) {
  return timed([&] {
    bool finished = false;
    on_signal(launch().get(), "finished", [&] { finished = true; });
    while (!finished)
      g_main_context_iteration(nullptr, TRUE);
  });
}

// 200 folders of 100 files make 20,000 files, about 78 MiB of content.
void make_small_files(const char* root) {
  const std::string content(small_file_size, 'x');
  for (int folder = 0; folder < folder_count; ++folder)
    for (int file = 0; file < files_per_folder; ++file)
      make_file(format_text("%s/%d/%d", root, folder, file), content);
}

// What a trial writes is removed before it has reached the disk, so neither side waits for the
// other.
Trial after(const std::function<void()>& prepare, const Trial& trial) {
  // The preparation runs before the trial and outside the time that it returns. Both functions are
  // captured by value because the result outlives the call.
  return [=] {
    prepare();
    return trial();
  };
}

// `inspect` looks at our last copy.
void compare_copies(const char* what, double bound, const char* source,
                    const std::function<void()>& inspect = {}) {
  // Needed before each copy, since cp -r would put its copy inside a target folder that is already
  // there.
  const auto clear = [] { remove_tree("copy"); };
  const auto ours = [&] {
    return korvan_vfs_copy_file(path_of(source).get(), path_of("copy").get(), nullptr);
  };
  compare(what, bound, after(clear, [&] { return timed_job(ours); }), after(clear, [&] {
            return timed_command({"cp", "-r", in_home(source), in_home("copy")});
          }));
  // The last copy of the comparison may be that of cp, so one more of ours is made for the
  // inspection, and its time is ignored.
  if (inspect) {
    clear();
    timed_job(ours);
    inspect();
  }
  clear();
}

void make_one_byte_files(const char* folder, int count) {
  const std::string path = make_folder(folder);
  for (int file = 0; file < count; ++file) {
    const std::string name = format_text("%s/file-%06d", path.c_str(), file);
    // O_EXCL makes a leftover file an error, so a folder that was not cleared cannot pass for a
    // fresh one. The single byte gives a copy something to read from each file, which an empty one
    // would not.
    const Descriptor made(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!made || !write_all(made.get(), "x"))
      g_error("Failed to write %s: %s", name.c_str(), g_strerror(errno));
  }
}

// In the order of the inodes, which takes a fraction of the time that a removal in the order of the
// names takes from a large folder.
void remove_crowd(const char* folder) {
  timed_command({"rm", "-rf", in_home(folder)});
}

// Runs that find nothing of their tree in memory, as the first look at a large folder does, and
// the most memory that each side took in any of them.
class ColdRuns {
public:
  // The trials keep a pointer to this object, so it must live until the comparison that runs them
  // is over.
  explicit ColdRuns(std::function<void()> prepare) : prepare_(std::move(prepare)) {}

  Trial ours(const std::function<Ref<KorvanVfsJob>()>& launch) {
    return [this, launch] {
      settle();
      // Created after the preparation, so that what was held before the job can be told from what
      // the job added.
      const PeakMeter meter;
      const Seconds time = timed_job(launch);
      // The two figures are kept as a pair from the run with the highest peak. Separate maxima
      // could come from different runs.
      if (meter.mebibytes() > our_peak_) {
        our_peak_ = meter.mebibytes();
        our_start_ = meter.at_start();
      }
      return time;
    };
  }

  Trial theirs(const Strings& command) {
    return [this, command] {
      settle();
      double peak = 0;
      const Seconds time = timed_command(command, peak);
      their_peak_ = std::max(their_peak_, peak);
      return time;
    };
  }

  void report_peaks(const std::string& what, const char* tool) const {
    report_figure(
        what + ": peak memory", peak_memory_bound, our_peak_, "MiB",
        format_text("%.1f MiB of it held before; %s: %.1f MiB", our_start_, tool, their_peak_));
  }

private:
  void settle() {
    // Comes first because preparing may itself bring files into memory, which the drop then has to
    // clear.
    prepare_();
    // Where it may not be, the rows say so.
    drop_page_cache();
  }

  std::function<void()> prepare_;
  double our_peak_ = 0;
  double our_start_ = 0;
  double their_peak_ = 0;
};

// Removes files one by one from a folder under watch. The list of targets in the trash is used
// just when they are moved.
Seconds timed_removal(int count, bool into_trash) {
  make_large_folder("watched", count);
  const Ref<KorvanVfsPath> folder = path_of("watched");
  const Ref<KorvanVfsPath> trash = korvan_vfs_path_get_for_trash();
  RefList<KorvanVfsPath> files;
  RefList<KorvanVfsPath> entries;
  for (const std::string& name : names_in("watched")) {
    files.push_back(korvan_vfs_path_relative(folder, name.c_str()));
    entries.push_back(korvan_vfs_path_relative(trash, name.c_str()));
  }

  // Held until the job is over, so that each removal has a watcher to be reported to.
  const MonitorWatch watch = MonitorWatch::directory(folder, [](auto...) {});
  const Seconds time = timed_job([&] {
    return into_trash ? korvan_vfs_move_files(files, entries, nullptr)
                      : korvan_vfs_unlink_files(files, nullptr);
  });
  // Keeps the names free for the next run, which puts files of the same names into the trash.
  remove_tree(join_path(g_get_user_data_dir(), "Trash"));
  return time;
}

} // namespace

MEASURE(large_copy) {
  const VfsLibrary library;
  make_file("large", std::string(large_file_size, 'x'));
  compare_copies("Copy 1 GiB, against cp", 1.15, "large");
  remove_tree("large");
}

// One block of data in a file of 1 GiB, whose copy must stay as small.
MEASURE(sparse_copy) {
  const VfsLibrary library;
  {
    const Descriptor sparse(open(make_file("sparse").c_str(), O_WRONLY | O_CLOEXEC));
    const std::string block(small_file_size, 'x');
    // Writes 4 KiB at an offset of 512 MiB, and the truncation then extends the file to 1 GiB. The
    // rest are holes that take no space.
    if (pwrite(sparse.get(), block.data(), block.size(), large_file_size / 2) !=
            ssize_t(block.size()) ||
        ftruncate(sparse.get(), large_file_size) != 0)
      g_error("Failed to write a sparse file: %s", g_strerror(errno));
  }
  compare_copies("Copy 1 GiB that holds 4 KiB, against cp", 1.2, "sparse", [] {
    struct stat status {};
    stat(in_home("copy").c_str(), &status);
    // st_blocks counts units of 512 bytes. A copy with 8 of them takes 0.004 MiB, and one with its
    // holes filled in takes 1024 MiB.
    report_figure("Space that its copy takes", 1.0, double(status.st_blocks) * 512 / (1 << 20),
                  "MiB");
  });
  remove_tree("sparse");
}

MEASURE(small_files) {
  const VfsLibrary library;
  make_small_files("tree");
  compare_copies("Copy 20,000 files of 4 KiB, against cp -r", 1.0, "tree");

  // Uses the tree that the comparison of copies has left in place. Counting changes nothing, so no
  // preparation is needed between trials.
  const auto count = [] {
    return korvan_vfs_deep_count(path_of("tree").get(), KORVAN_VFS_DEEP_COUNT_FLAGS_NONE, nullptr);
  };
  compare(
      "Count them, against du -s", 1.5, [&] { return timed_job(count); },
      [] {
        return timed_command({"du", "-s", in_home("tree")});
      });

  // A deletion uses up its tree, so a new one is made before each trial, outside the time.
  const auto fill = [] { make_small_files("doomed"); };
  const auto remove = [] { return korvan_vfs_unlink_file(path_of("doomed").get(), nullptr); };
  compare("Delete them, against rm -r", 1.1, after(fill, [&] { return timed_job(remove); }),
          after(fill, [] {
            return timed_command({"rm", "-r", in_home("doomed")});
          }));
}

MEASURE(crowded_folder) {
  const VfsLibrary library;
  const auto fill = [] { make_large_folder("doomed", crowded_folder_size); };
  const auto remove = [] { return korvan_vfs_unlink_file(path_of("doomed").get(), nullptr); };
  compare("Delete 400,000 empty files in one folder, against rm -r", 1.2,
          after(fill, [&] { return timed_job(remove); }),
          after(fill,
                [] {
                  return timed_command({"rm", "-r", in_home("doomed")});
                }),
          3);
}

MEASURE(crowded_folder_from_disk) {
  const VfsLibrary library;
  // Whether the cache can be dropped depends on the system, so it is tried once here and the
  // titles tell which case was measured.
  const char* from = drop_page_cache() ? "from the disk" : "from memory, which may not be dropped";
  constexpr int runs = 3;
  const auto fill = [](const char* folder) { make_one_byte_files(folder, crowded_folder_size); };
  fill("crowd");

  // The source stays as it is between runs, and just the previous copy is removed.
  ColdRuns copies([] { remove_crowd("copy"); });
  const auto copy = [] {
    return korvan_vfs_copy_file(path_of("crowd").get(), path_of("copy").get(), nullptr);
  };
  compare(format_text("Copy 400,000 files of 1 byte in one folder, %s, against cp -r", from), 1.2,
          copies.ours(copy), copies.theirs({"cp", "-r", in_home("crowd"), in_home("copy")}), runs);
  copies.report_peaks("Copy them", "cp -r");
  // Both trees go before the deletions start, so that 800,000 files do not take up space that the
  // new ones need.
  remove_crowd("copy");
  remove_crowd("crowd");

  // Here the preparation makes the folder that the run deletes, which brings it into memory and
  // makes the drop after it essential.
  ColdRuns removals([&] { fill("doomed"); });
  const auto remove = [] { return korvan_vfs_unlink_file(path_of("doomed").get(), nullptr); };
  compare(format_text("Delete them, %s, against rm -r", from), 1.2, removals.ours(remove),
          removals.theirs({"rm", "-r", in_home("doomed")}), runs);
  removals.report_peaks("Delete them", "rm -r");
}

MEASURE(watched_folder) {
  const VfsLibrary library;
  // Checks that the time per file stays much the same as the folder grows, with the monitor
  // reporting the removals.
  check_scaling("Delete the files of a watched folder",
                [](int count) { return timed_removal(count, false); });
  check_scaling("Trash the files of a watched folder",
                [](int count) { return timed_removal(count, true); });
}
