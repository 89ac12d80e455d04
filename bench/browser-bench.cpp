// The real executable from start to a usable window, watched from outside.
#include "bench/support/bench.h"
#include "support/desktop.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <thread>

namespace {

constexpr int large_count = 100'000;
constexpr Seconds watch_time = 8;

// A connection of its own, whose events the toolkit does not take away.
class Observer {
public:
  Observer() { XSelectInput(display(), root(), SubstructureNotifyMask); }

  // Whether the middle of the window, where the files are, holds dark text or icons on light.
  bool is_painted(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display(), window, &attributes) || attributes.map_state != IsViewable)
      return false;
    constexpr int side = 200;
    const auto destroy = [](XImage* picture) { XDestroyImage(picture); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display(), window, 220, 150, side, side, AllPlanes, ZPixmap));
    std::unordered_set<unsigned long> colours;
    for (int i = 0; i < side * side; ++i)
      colours.insert(XGetPixel(image.get(), i % side, i / side));
    return colours.size() > 8;
  }

  // Returns when the window's main loop has answered.
  void ping(Window window) const {
    const Atom protocols = XInternAtom(display(), "WM_PROTOCOLS", False);
    XEvent event{};
    event.xclient = {.type = ClientMessage, .window = window, .message_type = protocols, .format = 32};
    event.xclient.data.l[0] = long(XInternAtom(display(), "_NET_WM_PING", False));
    event.xclient.data.l[2] = long(window);
    XSendEvent(display(), window, False, NoEventMask, &event);
    do
      XNextEvent(display(), &event);
    while (event.type != ClientMessage || event.xclient.message_type != protocols);
  }

private:
  Display* display() const { return display_.get(); }
  Window root() const { return DefaultRootWindow(display()); }

  std::unique_ptr<Display, FreedBy<XCloseDisplay>> display_{XOpenDisplay(nullptr)};
};

struct Run {
  Seconds start = 0;
  Seconds longest_stall = 0;
  double peak_mebibytes = 0;
};

double peak_mebibytes(pid_t process) {
  const std::string status = content_of(format_text("/proc/%d/status", process));
  return g_ascii_strtod(status.c_str() + status.find("VmHWM:") + strlen("VmHWM:"), nullptr) / 1024;
}

Run observe(const std::string& program, const std::string& folder, Seconds watched = 0) {
  start_window_manager();
  while (!desktop_windows().empty())
    std::this_thread::sleep_for(10ms);

  const Observer observer;
  std::optional<Process> process;
  Window window = None;
  Run run;
  run.start = timed([&] {
    process.emplace(Strings{program, folder});
    while (!window || !observer.is_painted(window)) {
      std::this_thread::sleep_for(2ms);
      if (const std::vector<DesktopWindow> windows = desktop_windows(); !windows.empty())
        window = windows.front().id;
    }
    observer.ping(window);
  });

  for (Seconds spent = 0; spent < watched;) {
    const Seconds stall = timed([&] { observer.ping(window); });
    run.longest_stall = std::max(run.longest_stall, stall);
    spent += stall + timed([] { std::this_thread::sleep_for(2ms); });
  }
  run.peak_mebibytes = peak_mebibytes(process->pid());
  return run;
}

Seconds bare_start(const std::string& folder) {
  return observe(in_build_tree("bench/bare-icon-view"), folder).start;
}

void write_settings(const std::string& lines) {
  make_file(join_path(g_get_user_config_dir(), "Korvan/korvanrc"), "[Configuration]\n" + lines);
}

} // namespace

MEASURE(small_folder) {
  const std::string folder = make_large_folder("small", 100);
  compare(
      "Start with 100 files, against a bare icon view", 4,
      [&] { return observe(sorbanel_executable(), folder).start; },
      [&] { return bare_start(folder); });
}

// Always with the path entry, and with the shortcuts pane unless it says otherwise.
MEASURE(large_folder) {
  const std::string folder = make_large_folder("large", large_count);
  const Seconds bare = bare_start(folder);
  for (const auto& [name, settings] :
       {std::pair{"Icons", "LastView=KorvanIconView\n"},
        {"Detailed list", "LastView=KorvanDetailsView\n"},
        {"Compact list", "LastView=KorvanCompactView\n"},
        {"Thumbnails", "LastView=KorvanThumbnailsView\n"},
        {"Icons and tree pane", "LastView=KorvanIconView\nLastSidePane=KorvanTreePane\n"}}) {
    write_settings(settings);
    const Run run = observe(sorbanel_executable(), folder, watch_time);
    report_ratio(format_text("%s, 100,000 files: start, against bare", name), 0.1, run.start, bare);
    report_ratio(format_text("%s: longest stall, against bare start", name), 0.01,
                 run.longest_stall, bare);
    report_figure(format_text("%s: peak memory", name), 120, run.peak_mebibytes, "MiB");
  }
}
