#include "support/display.h"
#include "support/test.h"

#include <gdk/gdkx.h>

#include <atomic>
#include <thread>

namespace {

// Without the handler that the test support installs, the process ends within a few drags.
TEST(VanishedWindows, DragsStartWhileOtherWindowsComeAndGo) {
  start_toolkit();

  const std::unique_ptr<Display, FreedBy<XCloseDisplay>> other(XOpenDisplay(nullptr));
  // The neighbour keeps pace with the drags: each window raises events that this process queues
  // until it next reads them, so a neighbour that runs ahead on a busy machine would bury the drags
  // under a queue that grows without end.
  constexpr int windows_per_drag = 20;
  std::atomic<int> drags_begun = 0;
  const std::jthread neighbour([display = other.get(), &drags_begun](const std::stop_token& stop) {
    for (int made = 0; !stop.stop_requested();) {
      if (made >= (drags_begun + 1) * windows_per_drag) {
        std::this_thread::yield();
        continue;
      }
      const Window window =
          XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 9, 9, 0, 0, 0);
      XSync(display, False);
      XDestroyWindow(display, window);
      ++made;
    }
  });

  for (int drag = 0; drag < 300; ++drag, ++drags_begun) {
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
