// KorvanWindow: the browser window.
//
// Properties: "current-directory", "zoom-level"; read only: "show-hidden", "ui-manager",
// "desktop-window". Action signals: "back", "reload", "toggle-sidepane", "zoom-in", "zoom-out",
// "zoom-reset", "go-up".
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

struct KorvanWindow : GtkWindow {
  using Class = GtkWindowClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanWindow, korvan_window, KORVAN, WINDOW)

// The next window to be made, and only that one, becomes the desktop.
void korvan_window_request_desktop();

KorvanFile* korvan_window_get_current_directory(KorvanWindow* window);
// Anything but a folder or null is refused with an error dialog.
void korvan_window_set_current_directory(KorvanWindow* window, KorvanFile* directory);

void korvan_window_scroll_to_file(KorvanWindow* window, KorvanFile* file, bool select,
                                  bool use_align, float row_align, float column_align);
