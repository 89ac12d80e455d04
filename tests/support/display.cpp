/*
 * Gives the tests a private X server and window manager, and makes real pointer and keyboard input
 * on them. start_toolkit() runs Xvfb and connects GTK to it, and start_window_manager() adds
 * openbox; calling either again does nothing. Input goes through xdotool(), which returns once the
 * window manager and this process have caught up. Presses are remembered, so that a later one can
 * wait until it no longer pairs with them.
 */
#include "support/display.h"

#include "base/files.h"
#include "support/main-loop.h"
#include "support/process.h"
#include "support/sandbox.h"
#include "widgets/kit/vanished-windows.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>

namespace {

// The empty keyboard section leaves key presses to the programs, and a left press in a window
// gives it the focus and raises it.
constexpr char window_manager_settings[] = R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
  <desktops><number>1</number></desktops>
  <keyboard/>
  <mouse><context name="Client"><mousebind button="Left" action="Press">
    <action name="Focus"/><action name="Raise"/>
  </mousebind></context></mouse>
</openbox_config>)";

// Tells show_window() whether to wait for the focus and xdotool() whether there is a manager to
// catch up with.
bool has_window_manager = false;

struct Press {
  GdkPoint point;
  int button;
  gint64 made_by; // monotonic time once it has been made, so never earlier than the X server's
};

// The newest first.
std::array<std::optional<Press>, 2> recent_presses;

// Within the double-click time and distance a press pairs with the last one into a double click,
// and within twice that time with the one before into a triple click. A test that means single
// presses waits that out, whatever the speed of the machine.
void keep_clear_of_recent_presses(GdkPoint point, int button) {
  int pairing_time = 0;
  int pairing_distance = 0;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &pairing_time,
               "gtk-double-click-distance", &pairing_distance, nullptr);

  gint64 clear_from = 0;
  for (int age = 0; age < int(recent_presses.size()); ++age) {
    const std::optional<Press>& press = recent_presses[age];
    if (press && press->button == button &&
        std::abs(press->point.x - point.x) <= pairing_distance &&
        std::abs(press->point.y - point.y) <= pairing_distance) {
      // With a double-click time of 250 ms, the newest press counts for 250 ms and the one before
      // it for 500 ms.
      const gint64 pairs_until =
          press->made_by + (age + 1) * pairing_time * G_TIME_SPAN_MILLISECOND;
      clear_from = std::max(clear_from, pairs_until + G_TIME_SPAN_MILLISECOND);
    }
  }
  // In microseconds. The division rounds down, so a millisecond is added: 1500 µs become a wait of
  // 2 ms.
  const gint64 wait = clear_from - g_get_monotonic_time();
  if (wait > 0)
    run_for(std::chrono::milliseconds(wait / G_TIME_SPAN_MILLISECOND + 1));
}

void note_press(GdkPoint point, int button) {
  recent_presses[1] = recent_presses[0];
  recent_presses[0] = Press{point, button, g_get_monotonic_time()};
}

GdkPoint pointer_position() {
  GdkPoint point;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &point.x, &point.y, nullptr);
  return point;
}

// Servers stay until the sandbox goes.
Process& start_server(const Strings& command) {
  // A deque keeps references to its elements valid when more are added, and start_toolkit() goes
  // on using the one it gets. The container is never destroyed, so no destructor stops a server at
  // exit.
  static auto& servers = *new std::deque<Process>;
  return servers.emplace_back(command);
}

// The key goes down and up within one xdotool command, around the others, so it cannot stay
// pressed for later input. A null key adds nothing.
void with_key_held(const char* key, Strings commands) {
  if (key) {
    commands.insert(commands.begin(), {"keydown", key});
    commands.insert(commands.end(), {"keyup", key});
  }
  xdotool(commands);
}

Strings move_to(GdkPoint point, const Strings& then = {}) {
  Strings commands{"mousemove", std::to_string(point.x), std::to_string(point.y)};
  commands.insert(commands.end(), then.begin(), then.end());
  return commands;
}

} // namespace

// It is asked a question, which it answers in turn.
void catch_up_with_window_manager() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const Window root = DefaultRootWindow(display);
  // The window is never shown. It starts without properties, so the first one to appear on it is
  // the answer.
  const Window asker = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XEvent question{
      .xclient = {.type = ClientMessage,
                  .window = asker,
                  .message_type = gdk_x11_get_xatom_by_name("_NET_REQUEST_FRAME_EXTENTS"),
                  .format = 32}};
  // Only one client can select this mask on the root window, the window manager, so the question
  // reaches no other. It handles events in order, so its answer shows that it has dealt with the
  // earlier ones.
  XSendEvent(display, root, False, SubstructureRedirectMask, &question);

  const auto answered = [&] {
    int count = 0;
    XFree(XListProperties(display, asker, &count));
    return count > 0;
  };
  if (!run_until(answered))
    g_error("The window manager does not answer");
  XDestroyWindow(display, asker);
}

void start_toolkit() {
  if (gdk_display_get_default())
    return;

  // With -displayfd the server picks a free display and writes its number to standard output once
  // it is ready. The newline shows that the number is complete: "5" and a newline become ":5".
  const Process& server =
      start_server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24", "-dpi", "96",
                    "-nolisten", "tcp", "-extension", "GLX", "-terminate"});
  if (!run_until([&] { return server.output().ends_with('\n'); }))
    g_error("Xvfb did not start: %s", server.errors().c_str());
  // gtk_init() reads DISPLAY, so it has to be set first.
  g_setenv("DISPLAY", (":" + std::string(trimmed(server.output()))).c_str(), TRUE);
  gtk_init(nullptr, nullptr);
  tolerate_vanished_windows();
}

void start_window_manager() {
  start_toolkit();
  // Tests and sets the flag in one step, so later calls return here.
  if (std::exchange(has_window_manager, true))
    return;

  const std::string ready = in_sandbox("window-manager-ready");
  // openbox runs the startup command once it is up, so the file that this creates is the sign to
  // go on.
  start_server({"openbox", "--sm-disable", "--config-file",
                make_file(in_sandbox("window-manager.xml"), window_manager_settings), "--startup",
                "touch " + ready});
  if (!run_until([&] { return exists(ready); }))
    g_error("The window manager did not start");
  settle();
}

void settle() {
  // Handling one round of events usually makes requests that cause another.
  for (int round = 0; round < 3; ++round) {
    // After the sync the server has handled this process's requests, and the events they caused
    // can be read in the same round.
    gdk_display_sync(gdk_display_get_default());
    run_pending();
  }
}

void show_window(gpointer window) {
  gtk_widget_show(GTK_WIDGET(window));
  // Showing a top-level window realizes it, so it has its native window from here on.
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  // Without a window manager nobody hands out the focus, so being viewable has to do. With one,
  // the window must be active too, or keys typed next could go elsewhere.
  const auto shown = [&] {
    XWindowAttributes attributes;
    XGetWindowAttributes(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), &attributes);
    return attributes.map_state == IsViewable &&
           (!has_window_manager || gtk_window_is_active(GTK_WINDOW(window)));
  };
  if (!run_until(shown))
    g_error("The window did not appear");
  settle();
}

std::string xdotool(const Strings& arguments) {
  // xdotool has a connection of its own, so requests still waiting in this process are sent first,
  // or the input could overtake them.
  gdk_display_sync(gdk_display_get_default());
  Strings command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string output = run_command(command).output;
  // The window manager comes before settle(), since what it does reaches this process as further
  // events.
  if (has_window_manager)
    catch_up_with_window_manager();
  settle();
  return output;
}

void press_keys(std::string_view keys) {
  Strings arguments{"key"};
  // Spaces separate keys pressed one after the other, while a plus joins a combination: "ctrl+a
  // Delete" makes two strokes.
  for (const std::string_view key : split(keys, ' '))
    arguments.emplace_back(key);
  xdotool(arguments);
}

void type_text(const std::string& text) {
  // The two dashes keep a text that starts with a dash from being read as an option.
  xdotool({"type", "--", text});
}

void move_pointer(GdkPoint point) {
  xdotool(move_to(point));
}

void click(GdkPoint point, int button, const char* held) {
  keep_clear_of_recent_presses(point, button);
  with_key_held(held, move_to(point, {"click", "--delay", "0", std::to_string(button)}));
  // Noted after the press, so the recorded time is never too early and the next wait never too
  // short.
  note_press(point, button);
}

void double_click(GdkPoint point, int button) {
  keep_clear_of_recent_presses(point, button);
  xdotool(move_to(point, {"click", "--repeat", "2", "--delay", "30", std::to_string(button)}));
  // Both presses are noted, or a click soon after could turn the pair into a triple click.
  note_press(point, button);
  note_press(point, button);
}

void press_button(int button) {
  const GdkPoint point = pointer_position();
  keep_clear_of_recent_presses(point, button);
  xdotool({"mousedown", std::to_string(button)});
  note_press(point, button);
}

void release_button(int button) {
  xdotool({"mouseup", std::to_string(button)});
}

void drag(GdkPoint from, GdkPoint to, int button, const char* held) {
  constexpr int steps = 8;
  move_pointer(from);
  press_button(button);

  // Source and target talk after every motion, so each is handled before the next is made.
  if (held)
    xdotool({"keydown", held});
  // Multiplying before dividing makes the last step land exactly on the target: from 0 to 100 the
  // stops are 12, 25, 37 and so on up to 100.
  for (int i = 1; i <= steps; ++i)
    move_pointer({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  // A few more motions over the target, the last one back on the exact point, give both sides time
  // to agree before the drop.
  for (const int wobble : {1, 0, 1, 0})
    move_pointer({to.x + wobble, to.y});
  release_button(button);
  // Released after the button, so the key still counts when the drop is made.
  if (held)
    xdotool({"keyup", held});
}

GdkPoint on_screen(GdkWindow* window, int x, int y) {
  GdkPoint point;
  gdk_window_get_root_coords(window, x, y, &point.x, &point.y);
  return point;
}

GdkPoint centre_of(gpointer object) {
  GtkWidget* widget = GTK_WIDGET(object);
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  // A widget without a window of its own has its allocation relative to the window it draws on;
  // one with its own starts at 0, 0 there.
  if (gtk_widget_get_has_window(widget))
    area.x = area.y = 0;
  return on_screen(gtk_widget_get_window(widget), area.x + area.width / 2,
                   area.y + area.height / 2);
}

// Does nothing unless the environment names a folder. The picture is taken from the root window,
// so it shows the whole screen.
void screenshot(const char* name) {
  const char* folder = g_getenv("SORBANEL_SCREENSHOTS");
  if (!folder)
    return;

  run_for(400ms);
  const Ref<GdkPixbuf> picture =
      adopt(gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, 0, 0, 0,
                                         0, gdk_screen_width(), gdk_screen_height()));
  gdk_pixbuf_save(picture, (join_path(folder, name) + ".png").c_str(), "png", nullptr, nullptr);
}
