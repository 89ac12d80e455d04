// A private X display, and real input to it.
#pragma once

#include "base/text.h"
#include "widgets/kit/toolkit.h"

// Starts Xvfb, points DISPLAY at it and initialises the toolkit, which then survives windows that
// vanish under it. Later calls do nothing.
void start_toolkit();

// The same with a window manager, without which no window gets the keyboard focus.
void start_window_manager();

// Returns once it has dealt with all so far: it holds presses and new windows back until then.
void catch_up_with_window_manager();

// Lets the X server answer, and handles what came of it.
void settle();

// Shows a top-level window and waits until it is on the screen and, under a window manager,
// focused.
void show_window(gpointer window);

// Runs xdotool to its end and returns its output.
std::string xdotool(const Strings& arguments);

// Keys by xdotool's names, separated by blanks: "ctrl+a Delete".
void press_keys(std::string_view keys);
void type_text(const std::string& text);

// Points are on the screen. `held` names a key to hold meanwhile: "ctrl". Each press but the second
// of a double click first waits until it cannot pair with the presses before it, so make every
// press through these.
void move_pointer(GdkPoint point);
void click(GdkPoint point, int button = 1, const char* held = nullptr);
void double_click(GdkPoint point, int button = 1);
void drag(GdkPoint from, GdkPoint to, int button = 1, const char* held = nullptr);
// Where the pointer is.
void press_button(int button = 1);
void release_button(int button = 1);

GdkPoint on_screen(GdkWindow* window, int x, int y);
GdkPoint centre_of(gpointer widget);

// Writes NAME.png of the whole screen, if SORBANEL_SCREENSHOTS names a folder for it.
void screenshot(const char* name);
