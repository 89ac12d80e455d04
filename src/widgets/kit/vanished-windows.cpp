#include "widgets/kit/vanished-windows.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler toolkit_handler = nullptr;

int handle_error(Display* display, XErrorEvent* error) {
  const bool vanished =
      (error->request_code == X_GetWindowAttributes && error->error_code == BadWindow) ||
      (error->request_code == X_GetGeometry && error->error_code == BadDrawable);
  return vanished ? 0 : toolkit_handler(display, error);
}

} // namespace

// The toolkit's error traps put their own handler in place while they last, so they see everything.
void tolerate_vanished_windows() {
  XErrorHandler previous = XSetErrorHandler(handle_error);
  if (previous != handle_error)
    toolkit_handler = previous;
}
