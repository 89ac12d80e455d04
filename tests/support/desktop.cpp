/*
 * Watches and steers the windows of another process through the X server. Windows are known by
 * their X ids, and the lists that the window manager keeps on the root window tell which ones
 * exist and which has the focus. Queries read properties through window_property(), requests go
 * out through send_protocol(), and waiting is done by polling with run_until(). RunningSorbanel
 * ties this to one process, from starting the desktop to checking its exit.
 */
#include "support/desktop.h"

#include <fnmatch.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>

namespace {

Display* x_display() {
  return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// Any window may vanish at any moment, which X reports as an error.
[[nodiscard]] auto ignore_x_errors() {
  // The guard has to be kept in a variable, or the trap would end at once. The flush before the
  // pop makes late errors arrive while the trap is still set; outside it they would end the test.
  gdk_error_trap_push();
  return ScopeExit([] {
    gdk_flush();
    gdk_error_trap_pop();
  });
}

// Item has to suit the property's format: char for 8 bits, gulong for 32, because Xlib hands out
// 32-bit items as longs even where those have 64 bits. A missing property or a vanished window
// gives an empty vector.
template <typename Item> std::vector<Item> window_property(Window window, const char* name) {
  const auto quiet = ignore_x_errors();
  Atom type = None;
  int format = 0;
  gulong count = 0;
  gulong remaining = 0;
  guchar* data = nullptr;
  // The length is large enough to get the whole property in one call.
  XGetWindowProperty(x_display(), window, gdk_x11_get_xatom_by_name(name), 0, G_MAXINT, False,
                     AnyPropertyType, &type, &format, &count, &remaining, &data);
  const std::unique_ptr<Item, FreedBy<XFree>> items(reinterpret_cast<Item*>(data));
  return {items.get(), items.get() + (items ? count : 0)};
}

gulong first_of(const std::vector<gulong>& items) {
  return items.empty() ? 0 : items.front();
}

bool is_listed(gulong window) {
  return std::ranges::count(desktop_windows(), window, &DesktopWindow::id) > 0;
}

// Speaks to the window as a window manager would.
void send_protocol(Window window, const char* protocol) {
  const auto quiet = ignore_x_errors();
  XEvent event{};
  // For a ping the third value names the window, and the program sends it back in its answer.
  event.xclient = {
      .type = ClientMessage,
      .window = window,
      .message_type = gdk_x11_get_xatom_by_name("WM_PROTOCOLS"),
      .format = 32,
      .data = {.l = {long(gdk_x11_get_xatom_by_name(protocol)), CurrentTime, long(window)}}};
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(x_display(), window, False, NoEventMask, &event);
}

Strings command_on_desktop(const std::string& executable, Strings arguments) {
  // This runs while the Process base is still being initialised, so the desktop is up before the
  // program starts.
  start_window_manager();
  arguments.insert(arguments.begin(), executable);
  return arguments;
}

} // namespace

std::string DesktopWindow::title() const {
  const auto bytes = window_property<char>(id, "_NET_WM_NAME");
  return {bytes.begin(), bytes.end()};
}

GdkRectangle DesktopWindow::area() const {
  const auto quiet = ignore_x_errors();
  // Zeroed, so that a window that has vanished has no width and no height.
  XWindowAttributes attributes{};
  XGetWindowAttributes(x_display(), id, &attributes);
  GdkRectangle area{0, 0, attributes.width, attributes.height};
  Window child = None;
  // The window manager may have put the window into a frame, which its own coordinates would be
  // relative to, so they are translated to the root.
  XTranslateCoordinates(x_display(), id, GDK_ROOT_WINDOW(), 0, 0, &area.x, &area.y, &child);
  return area;
}

GdkPoint DesktopWindow::at(int x, int y) const {
  const GdkRectangle box = area();
  // In a window 300 wide at x = 100, an x of -10 gives 100 - 10 + 300 = 390, while 10 gives 110.
  return {box.x + x + (x < 0 ? box.width : 0), box.y + y + (y < 0 ? box.height : 0)};
}

void DesktopWindow::focus() const {
  xdotool({"windowactivate", "--sync", std::to_string(id)});
}

void DesktopWindow::place(GdkRectangle wanted) const {
  XMoveResizeWindow(x_display(), id, wanted.x, wanted.y, wanted.width, wanted.height);
  // Only the size is waited for, not the position.
  EXPECT_TRUE(
      run_until([&] { return area().width == wanted.width && area().height == wanted.height; }));
}

// The answer to a ping goes to the root window, where the toolkit would swallow it.
bool DesktopWindow::answers_within(std::chrono::milliseconds timeout) const {
  // A connection of its own has its own event queue, which GDK does not read from.
  const std::unique_ptr<Display, FreedBy<XCloseDisplay>> listener(XOpenDisplay(nullptr));
  XSelectInput(listener.get(), GDK_ROOT_WINDOW(), SubstructureNotifyMask);
  // The server has to know of the selection before the ping goes out on the other connection, or
  // the answer could be missed.
  XSync(listener.get(), False);
  send_protocol(id, "_NET_WM_PING");
  const auto has_answered = [&] {
    XEvent answer;
    // Other messages to the root window arrive here too, so the queue is emptied until one names
    // this window.
    while (XCheckTypedEvent(listener.get(), ClientMessage, &answer))
      if (gulong(answer.xclient.data.l[2]) == id)
        return true;
    return false;
  };
  return run_until(has_answered, timeout);
}

void DesktopWindow::catch_up() const {
  // The program comes first: the windows it opens while handling its input are then on their way
  // to the window manager, which is asked next.
  EXPECT_TRUE(answers_within(30s));
  catch_up_with_window_manager();
}

void DesktopWindow::close() const {
  // This is a request, and the program may answer it with a dialog; wait_until_closed() tells
  // whether the window went.
  send_protocol(id, "WM_DELETE_WINDOW");
}

std::vector<DesktopWindow> desktop_windows() {
  std::vector<DesktopWindow> windows;
  for (const gulong id : window_property<gulong>(GDK_ROOT_WINDOW(), "_NET_CLIENT_LIST"))
    windows.push_back({id});
  return windows;
}

// The window manager goes on naming the last window after it has closed.
DesktopWindow focused_window() {
  const gulong id = first_of(window_property<gulong>(GDK_ROOT_WINDOW(), "_NET_ACTIVE_WINDOW"));
  return {is_listed(id) ? id : 0};
}

DesktopWindow wait_for_window(const char* title_pattern) {
  DesktopWindow window;
  const bool found = run_until([&] {
    window = focused_window();
    // Without a focused window the title is empty and a pattern such as "*" would match it, so the
    // window is checked first.
    return window && fnmatch(title_pattern, window.title().c_str(), 0) == 0;
  });
  EXPECT_TRUE(found) << "No window \"" << title_pattern << "\"; the focus is in \""
                     << window.title() << '"';
  return found ? window : DesktopWindow{};
}

bool wait_until_closed(DesktopWindow window) {
  return run_until([&] { return !is_listed(window.id); });
}

RunningSorbanel::RunningSorbanel(const Strings& arguments, const std::string& executable)
    : Process(command_on_desktop(executable, arguments)) {}

void RunningSorbanel::quit() {
  // Latest first, since a modal dialog keeps the windows under it from closing.
  std::vector<DesktopWindow> windows = desktop_windows();
  std::ranges::reverse(windows);
  for (const DesktopWindow window : windows) {
    // Other programs' windows are passed over, and so are those that went along with an earlier
    // one, since their process id then reads as 0.
    if (first_of(window_property<gulong>(window.id, "_NET_WM_PID")) != gulong(pid()))
      continue;
    window.close();
    // Each window has to be gone before the next is asked, as it may be what blocks that one.
    EXPECT_TRUE(wait_until_closed(window)) << window.title();
  }
  EXPECT_EQ(wait(), 0);
  EXPECT_EQ(errors(), "");
}
