#include "support/display.h"
#include "support/test.h"

#include <gdk/gdkx.h>

#include <thread>

namespace {

// Without the handler that the test support installs, the process ends within a few drags.
TEST(VanishedWindows, DragsStartWhileOtherWindowsComeAndGo) {
  start_toolkit();

  const std::unique_ptr<Display, FreedBy<XCloseDisplay>> other(XOpenDisplay(nullptr));
  const std::jthread neighbour([display = other.get()](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const Window window =
          XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 9, 9, 0, 0, 0);
      XSync(display, False);
      XDestroyWindow(display, window);
    }
  });

  for (int drag = 0; drag < 300; ++drag) {
    const Ref<GdkDragContext> context =
        adopt(gdk_drag_begin(gdk_get_default_root_window(), nullptr));

    GdkWindow* target = nullptr;
    GdkDragProtocol protocol;
    gdk_drag_find_window_for_screen(context, nullptr, gdk_screen_get_default(), 500, 500, &target,
                                    &protocol);
    adopt(target).reset();
  }
}

} // namespace
