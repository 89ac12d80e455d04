// The real executable from start to a usable window, watched from outside.
#include "bench/support/bench.h"
#include "bench/support/browser.h"
#include "model-and-views/model/korvan-folder.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/desktop.h"
#include "support/pictures.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <thread>

#include <unistd.h>

namespace {

constexpr int large_count = 100'000;
// Length of one probing round in longest_stall(). A round that uses more than a tenth of it, 0.1 s
// of processor time, counts as busy.
constexpr Seconds time_of_rest = 1;
// In MiB: a bare icon view over the same names takes nearly as much.
constexpr double peak_memory_bound = 64;

// A connection of its own, whose events the toolkit does not take away.
class Observer {
public:
  // A window answers _NET_WM_PING by sending the message on to the root window under this mask, so
  // without it ping() would wait for an answer that is not delivered here.
  Observer() { XSelectInput(display(), root(), SubstructureNotifyMask); }

  // Whether the middle of the window, where the files are, holds dark text or icons on light.
  bool is_painted(Window window) const {
    XWindowAttributes attributes{};
    // XGetImage() on a window that is not viewable is an X error, so an unmapped window counts as
    // not painted yet.
    if (!XGetWindowAttributes(display(), window, &attributes) || attributes.map_state != IsViewable)
      return false;
    constexpr int side = 200;
    const auto destroy = [](XImage* picture) { XDestroyImage(picture); };
    // The square spans x 220 to 419 and y 150 to 349, and has to lie inside the window, or the
    // request fails.
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display(), window, 220, 150, side, side, AllPlanes, ZPixmap));
    std::unordered_set<unsigned long> colours;
    // One index walks the 40,000 pixels row by row: 201 stands for x = 1, y = 1.
    for (int i = 0; i < side * side; ++i)
      colours.insert(XGetPixel(image.get(), i % side, i / side));
    // A plain background with a few lines has a handful of colours, while smoothed text and icons
    // bring many shades. Eight is the limit between the two.
    return colours.size() > 8;
  }

  // Returns when the window's main loop has answered.
  void ping(Window window) const {
    const Atom protocols = XInternAtom(display(), "WM_PROTOCOLS", False);
    XEvent event{};
    event.xclient = {
        .type = ClientMessage, .window = window, .message_type = protocols, .format = 32};
    // The protocol puts the atom in the first slot and the pinged window in the third. Format 32
    // means that the slots are read as longs.
    event.xclient.data.l[0] = long(XInternAtom(display(), "_NET_WM_PING", False));
    event.xclient.data.l[2] = long(window);
    XSendEvent(display(), window, False, NoEventMask, &event);
    // The root selection also brings news of windows that are mapped, moved or closed, and those
    // events are dropped here. XNextEvent() flushes the output buffer before it blocks, so the
    // ping leaves without a flush of its own.
    do
      XNextEvent(display(), &event);
    while (event.type != ClientMessage || event.xclient.message_type != protocols);
  }

private:
  Display* display() const { return display_.get(); }
  Window root() const { return DefaultRootWindow(display()); }

  std::unique_ptr<Display, FreedBy<XCloseDisplay>> display_{XOpenDisplay(nullptr)};
};

// What one observed run yields. The stall stays 0 when the run ends right after the start.
struct Run {
  Seconds start = 0;
  Seconds longest_stall = 0;
  double peak_mebibytes = 0;
};

// The kernel gives the peak resident size in kB, so a line with 65536 kB yields 64. The process
// must still exist when this is called, since its status file goes away with it.
double peak_mebibytes(pid_t process) {
  const std::string status = content_of(format_text("/proc/%d/status", process));
  return g_ascii_strtod(status.c_str() + status.find("VmHWM:") + strlen("VmHWM:"), nullptr) / 1024;
}

// Processor time summed over the threads of another process, so work in background threads counts
// as well as work in the main loop.
Seconds processor_time(pid_t process) {
  clockid_t clock = 0;
  timespec time{};
  clock_getcpuclockid(process, &clock);
  clock_gettime(clock, &time);
  return Seconds(time.tv_sec) + Seconds(time.tv_nsec) / std::nano::den;
}

// Until the process does little else than answer, so that the end of its work is seen too.
Seconds longest_stall(const Observer& observer, Window window, pid_t process) {
  Seconds longest = 0;
  // Rounds of at least a second follow each other until one of them is quiet.
  for (bool busy = true; busy;) {
    const Seconds before = processor_time(process);
    for (Seconds spent = 0; spent < time_of_rest;) {
      // The time to answer a ping is how long the main loop was held up at that moment. A loop
      // blocked for 3 s shows up as one ping of 3 s, which also ends the round.
      const Seconds stall = timed([&] { observer.ping(window); });
      longest = std::max(longest, stall);
      spent += stall + timed([] { std::this_thread::sleep_for(5ms); });
    }
    // Example: 0.25 s of processor time in a round asks for another one, and 0.04 s ends the
    // measurement. The cost of answering the pings is included.
    busy = processor_time(process) - before > time_of_rest / 10;
  }
  return longest;
}

// What follows the start: nothing, waiting until the process is at rest, or the same wait while
// keys scroll the view.
enum class Afterwards { quit, leave_alone, scroll };

Run observe(const std::string& program, const std::string& folder,
            Afterwards afterwards = Afterwards::quit) {
  // The measured window is taken from the front of the desktop's list, so windows of an earlier
  // run must be gone first, or one of them would be taken for the new one.
  start_window_manager();
  while (!desktop_windows().empty())
    std::this_thread::sleep_for(10ms);

  const Observer observer;
  std::optional<Process> process;
  Window window = None;
  Run run;
  // The launch is part of the time. The process is held outside the lambda because the stall and
  // the peak are read from it afterwards.
  run.start = timed([&] {
    process.emplace(Strings{program, folder});
    // Polling every 2 ms limits how finely the start is resolved. The window id is fetched again
    // in each turn, so a first window that gives way to another one is followed.
    while (!window || !observer.is_painted(window)) {
      std::this_thread::sleep_for(2ms);
      if (const std::vector<DesktopWindow> windows = desktop_windows(); !windows.empty())
        window = windows.front().id;
    }
    // A painted window may still be busy, so the start ends when its main loop has answered too.
    observer.ping(window);
  });

  std::optional<Process> keys;
  // Forty presses of Page Down, 50 ms apart, last about two seconds. They come from a separate
  // process, so they arrive while longest_stall() is pinging.
  if (afterwards == Afterwards::scroll)
    keys.emplace(Strings{"xdotool", "key", "--repeat", "40", "--repeat-delay", "50", "Next"});
  if (afterwards != Afterwards::quit)
    run.longest_stall = longest_stall(observer, window, process->pid());
  // Read last, so that the peak covers the work after the start if that was waited for.
  run.peak_mebibytes = peak_mebibytes(process->pid());
  return run;
}

Run bare_run(const std::string& folder, Afterwards afterwards = Afterwards::quit) {
  return observe(in_build_tree("bench/bare-icon-view"), folder, afterwards);
}

// Puts the lines under a single group header. Callers join settings by plain concatenation, so
// each line must bring its own line break, and the file must be written before the program that
// reads it starts.
void write_settings(const std::string& lines) {
  make_file(join_path(g_get_user_config_dir(), "Korvan/korvanrc"), "[Configuration]\n" + lines);
}

// Files of nine bytes that hold no magic. A .json name is claimed by two types, and only the
// content tells them apart; a .txt name by one.
std::string make_typed_folder(const std::string& name, const char* extension) {
  const std::string folder = make_folder(name);
  for (int i = 0; i < large_count; ++i)
    make_file(format_text("%s/file-%06d.%s", folder.c_str(), i, extension), "{\"a\": 1}\n");
  return folder;
}

const std::pair<const char*, std::string> views[] = {
    {"Icons", "LastView=KorvanIconView\n"},
    {"Detailed list", "LastView=KorvanDetailsView\n"},
    {"Compact list", "LastView=KorvanCompactView\n"},
    {"Thumbnails", "LastView=KorvanThumbnailsView\n"}};

// Until every file has been looked at as closely as its type needs.
bool is_settled(KorvanListModel* model) {
  // A single file that still has quick information is enough to say no, and an empty folder is
  // settled at once.
  for (KorvanFile* file : korvan_folder_get_files(korvan_list_model_get_folder(model)))
    if (korvan_vfs_info_is_quick(korvan_file_get_info(file)))
      return false;
  return true;
}

// Both durations count from the same request, so the time until settled includes the time to the
// sorted view.
struct Sorting {
  Seconds to_sorted_view = 0;
  Seconds longest_stall = 0;
  Seconds to_settled = 0;
};

// From the request to the repainted view, and on until the types are known for certain.
Sorting sort_by_type(const std::string& folder, const char* view_type) {
  // Starting from the order of names makes the later request a real change of column. The
  // preferences have to be set before the window is opened.
  g_object_set(korvan_preferences_get().get(), "last-view", view_type, "last-sort-column",
               KORVAN_COLUMN_NAME, nullptr);
  const BrowserWindow browser(folder);
  KorvanListModel* model = browser.view()->model;
  Sorting sorting;
  std::optional<StallMeter> meter;
  const gint64 start = g_get_monotonic_time();
  sorting.to_sorted_view = timed([&] {
    // Started after the window is built, so that opening it is not taken for a stall of the
    // sorting.
    meter.emplace();
    gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(model), KORVAN_COLUMN_TYPE,
                                         GTK_SORT_ASCENDING);
    // Paints now instead of at the next idle moment, and the flush waits until the X server has
    // taken the drawing. Without the two, the time would end before the repaint.
    gdk_window_process_all_updates();
    gdk_flush();
  });
  // The main loop runs here so that results from the background can come in. Giving up after 120 s
  // ends the benchmark instead of reporting a wrong figure.
  if (!run_until([&] { return is_settled(model); }, 120s))
    g_error("The types of %s were never settled", folder.c_str());
  sorting.to_settled = Seconds(g_get_monotonic_time() - start) / G_USEC_PER_SEC;
  sorting.longest_stall = meter->longest();
  return sorting;
}

} // namespace

MEASURE(small_folder) {
  const std::string folder = make_large_folder("small", 100);
  compare(
      "Start with 100 files, against a bare icon view", 4,
      [&] { return observe(sorbanel_executable(), folder).start; },
      [&] { return bare_run(folder).start; });
}

MEASURE(large_folder) {
  const std::string folder = make_large_folder("large", large_count);
  // At rest, like the windows it is compared with.
  const Run bare_window = bare_run(folder, Afterwards::leave_alone);
  // The bare start is measured once and serves as a constant for the rows below, since loading
  // 100,000 names into the plain view is slow.
  const Seconds bare = bare_window.start;
  const std::string bare_peak = format_text("bare icon view: %.3f MiB", bare_window.peak_mebibytes);
  const std::string icons = "LastView=KorvanIconView\n";
  const std::string path_entry = icons + "LastLocationBar=KorvanLocationEntry\n";
  const std::pair<const char*, std::string> layouts[] = {
      {"Icons", icons},
      {"Detailed list", "LastView=KorvanDetailsView\n"},
      {"Compact list", "LastView=KorvanCompactView\n"},
      {"Thumbnails", "LastView=KorvanThumbnailsView\n"},
      {"Path entry and shortcuts", path_entry + "LastSidePane=KorvanShortcutsPane\n"},
      {"Path entry and tree", path_entry + "LastSidePane=KorvanTreePane\n"}};
  for (const auto& [name, settings] : layouts) {
    write_settings(settings);
    // This run waits for rest to get the stall and the peak, while the compared starts below quit
    // early and stay short.
    const Run run = observe(sorbanel_executable(), folder, Afterwards::leave_alone);
    // A ratio of 0.1 means that with a bare start of 20 s, the browser has 2 s.
    compare(
        format_text("%s, 100,000 files: start, against bare", name), 0.1,
        [&] { return observe(sorbanel_executable(), folder).start; }, [&] { return bare; }, 3);
    report_ratio(format_text("%s: longest stall, against bare start", name), 0.01,
                 run.longest_stall, bare);
    report_figure(format_text("%s: peak memory", name), peak_memory_bound, run.peak_mebibytes,
                  "MiB", bare_peak);
  }

  // Both sides of the comparison share one settings file, so it is written anew before each start,
  // outside the measured time.
  const auto start_with = [&](const std::string& settings) {
    write_settings(settings);
    return observe(sorbanel_executable(), folder).start;
  };
  compare(
      "Start with the path entry, against the path bar", 2, [&] { return start_with(path_entry); },
      [&] { return start_with(icons); }, 3);
}

MEASURE(types_from_content) {
  const std::string json = make_typed_folder("json", "json");
  const std::string text = make_typed_folder("txt", "txt");
  const std::pair<const char*, const char*> sorted_views[] = {
      {"Icons", "KorvanIconView"}, {"Detailed list", "KorvanDetailsView"}};
  // Each in folders of its own, since files that have been read once stay known.
  std::map<std::string, std::string> folders;
  // Two views and two extensions make four folders, with keys such as "KorvanIconViewjson". The
  // two folders made above are kept for the starts at the end.
  for (const auto& [name, type] : sorted_views)
    for (const char* extension : {"json", "txt"})
      folders[type + std::string(extension)] =
          make_typed_folder(format_text("%s.%s", type, extension), extension);
  // Warm, and with nothing left to write that could hold up a read.
  sync();

  const Seconds bare = bare_run(json).start;
  const Ref<KorvanApplication> application = start_browsing();
  for (const auto& [name, type] : sorted_views) {
    // The .txt folder is the yardstick: same count, same content and same view, but with types
    // that the name settles.
    const Sorting by_content = sort_by_type(folders[type + std::string("json")], type);
    const Sorting by_name = sort_by_type(folders[type + std::string("txt")], type);
    report_ratio(format_text("%s, 100,000 files: sorting .json by type, against .txt", name), 2,
                 by_content.to_sorted_view, by_name.to_sorted_view);
    report_ratio(format_text("%s: longest stall meanwhile, against bare start", name), 0.01,
                 std::max(by_content.longest_stall, by_name.longest_stall), bare);
    report_figure(format_text("%s: until the .json types are settled", name), 10,
                  by_content.to_settled, "s", format_text(".txt: %.3g s", by_name.to_settled));
  }

  // These starts run in processes of their own, unlike the sorting above, which happens inside the
  // benchmark.
  for (const auto& [name, settings] : views) {
    write_settings(settings);
    compare(
        format_text("%s, 100,000 .json files: start, against .txt", name), 1.2,
        [&] { return observe(sorbanel_executable(), json).start; },
        [&] { return observe(sorbanel_executable(), text).start; }, 3);
  }
}

MEASURE(scrolling_pictures) {
  constexpr int picture_count = 300;
  // Encoded once and written 300 times, since making the picture is not what is measured.
  const std::string picture = encoded(plain_picture({2000, 1500}, 0x336699ff), "png");
  for (int i = 0; i < picture_count; ++i)
    make_file(format_text("pictures/%d.png", i), picture);
  write_settings("LastView=KorvanThumbnailsView\n");
  // The observation goes on past the last key until the process is at rest, so thumbnails still
  // being made then are included.
  const Run run = observe(sorbanel_executable(), in_home("pictures"), Afterwards::scroll);
  // Without this check, a run that made no thumbnails at all would pass with an excellent stall.
  if (!exists(".thumbnails"))
    g_error("No thumbnails were made");
  report_stall("Scrolling while thumbnails are made", run.longest_stall);
}
