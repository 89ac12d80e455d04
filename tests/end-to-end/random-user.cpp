/*
 * Plays a user who picks actions by dice and carries them out with keys, clicks and xdotool. A
 * step looks up the focused window, stores it in window_ and hands over to the routine that suits
 * it: a menu, a dialog or a browser. Those routines act on window_, so it has to be set before
 * they run. They note what they are about to do under the title of that window, and latest_steps()
 * gives the end of these notes. What happens depends on the dice and on how quickly the windows
 * react.
 */
#include "end-to-end/random-user.h"

#include "end-to-end/churn.h"

#include <gdk/gdkx.h>

namespace {

// step() closes something when there are more windows than this, so a fifth can open before one
// has to go.
constexpr size_t most_windows = 4;
constexpr size_t steps_to_tell = 25;
constexpr int longest_menu = 20;
// Where a browser's first items are, whatever its view.
constexpr GdkRectangle first_items{190, 95, 300, 150};

// Menus, drop-down lists and completions all hold the pointer while they are open.
bool is_menu_open() {
  // Tries to take the pointer: the X server answers AlreadyGrabbed when another program holds it.
  // If the attempt succeeds, the grab is given up at once, or it would keep later clicks from the
  // windows. XSync sends the buffered release to the server before the function returns.
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const int answer = XGrabPointer(display, GDK_ROOT_WINDOW(), False, 0, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return answer == AlreadyGrabbed;
}

} // namespace

bool is_browser(DesktopWindow window) {
  return window.title().ends_with(" - File Manager");
}

void RandomUser::step(const Strings& errands) {
  // The order of the cases matters. An open menu comes first because it holds the pointer, and
  // surplus windows come before ordinary work so that their number stays in check. A browser is
  // used only once the cases for menus, lost dialogs and dialogs in focus have been ruled out.
  window_ = focused_window();
  const std::vector<DesktopWindow> windows = desktop_windows();
  if (windows.empty())
    return;
  if (is_menu_open())
    use_menu();
  else if (windows.size() > most_windows)
    close_something();
  else if (wants_latest_window(windows.back()))
    xdotool({"windowactivate", std::to_string(windows.back().id)});
  else if (!is_browser(window_))
    use_dialog();
  else if (!errands.empty() && dice_.one_in(2))
    run_errand(dice_.one_of(errands));
  else
    use_browser();
}

void RandomUser::close_something() {
  const std::vector<DesktopWindow> windows = desktop_windows();
  // A menu is dismissed first and nothing else is closed in that call.
  if (is_menu_open()) {
    press("Escape");
  } else if (!windows.empty()) {
    // A modal dialog keeps the others from closing, and need not be the latest.
    window_ = dice_.one_in(2) ? windows.back() : dice_.one_of(windows);
    // Noted before closing, because note() asks the window for its title.
    note("close");
    window_.close();
  }
}

std::string RandomUser::latest_steps() const {
  std::string text;
  // A span must not be asked for more elements than it has, hence the smaller number: 3 steps give
  // 3 lines, 60 steps give the last 25.
  for (const std::string& step : std::span(steps_).last(std::min(steps_to_tell, steps_.size())))
    text += step + '\n';
  return text;
}

// A dialog that has lost the focus may be modal, and then a browser takes no input.
bool RandomUser::wants_latest_window(DesktopWindow latest) {
  // True without a focused window. With a browser in focus and a dialog as the latest window, the
  // dialog is wanted about three times in four, and otherwise the browser gets its chance.
  return !window_ || (is_browser(window_) && !is_browser(latest) && !dice_.one_in(4));
}

void RandomUser::use_menu() {
  std::string keys;
  // Two moves and no escape make "Down Down Return", and no moves make a plain "Return".
  for (int moves = dice_.below(longest_menu); moves > 0; --moves)
    keys += "Down ";
  press(keys + (dice_.one_in(6) ? "Escape" : "Return"));
}

void RandomUser::use_dialog() {
  const std::string title = window_.title();
  const bool renames = title.starts_with("Rename \"");
  if ((renames || title.starts_with("Create New") || title.starts_with("New ")) &&
      !dice_.one_in(4)) {
    // The number comes from a small range, so names repeat after a while and run into files that
    // exist already.
    enter(format_text("%s%d", renames ? renamed_prefix : created_prefix, dice_.below(100)));
  } else if (dice_.one_in(3)) {
    // The dice are thrown again in each branch. Of the dialogs that get this far, about a third
    // receive Return or Escape, a sixth lead to close_something(), a sixth are clicked, and the
    // remaining third get one of the key sequences at the end.
    press(dice_.one_of({"Return", "Return", "Escape"}));
  } else if (dice_.one_in(4)) {
    close_something();
  } else if (dice_.one_in(3)) {
    note("click");
    click(some_point());
  } else {
    press(dice_.one_of({"Tab space", "Tab Tab Down", "shift+Tab space", "ctrl+Next",
                        "ctrl+Next Tab", "n", "alt+r"}));
  }
}

void RandomUser::use_browser() {
  using Self = RandomUser;
  // An entry that is repeated is chosen more often: work_on_files has 3 of the 13 places, navigate
  // just one.
  constexpr std::array habits{&Self::navigate,      &Self::type_location, &Self::change_view,
                              &Self::change_view,   &Self::select,        &Self::work_on_files,
                              &Self::work_on_files, &Self::work_on_files, &Self::use_pointer,
                              &Self::use_pointer,   &Self::open_menu,     &Self::open_menu,
                              &Self::manage_windows};
  (this->*dice_.one_of(habits))();
}

void RandomUser::run_errand(const std::string& keys) {
  if (dice_.one_in(2)) {
    press("ctrl+l");
    enter("~/work/");
  }
  // Clicks into the window before the keys, as the focus may still be in the location bar.
  click(window_.at(-60, -60));
  press(keys);
}

void RandomUser::navigate() {
  press(dice_.one_of({"alt+Up", "alt+Down", "alt+Left", "alt+Right", "alt+Home", "BackSpace",
                      "Home Return", "End Return", "ctrl+r", "ctrl+d"}));
}

void RandomUser::type_location() {
  press("ctrl+l");
  enter(dice_.one_in(6) ? "trash:///" : format_text("~/%s/", dice_.one_of(churned_folders)));
}

void RandomUser::change_view() {
  press(dice_.one_of({"ctrl+alt+i", "ctrl+alt+d", "ctrl+alt+l", "ctrl+alt+t", "ctrl+plus",
                      "ctrl+minus", "ctrl+equal", "ctrl+h", "ctrl+b", "ctrl+t"}));
}

void RandomUser::select() {
  press(dice_.one_of({"ctrl+a", "Home shift+Down shift+Right", "End shift+Up", "Next", "ctrl+space",
                      "n o Down Escape", "ctrl+s", "Tab Down"}));
}

void RandomUser::work_on_files() {
  // The click also takes the focus out of the location bar or the side pane.
  note("click on an item");
  click(some_item());
  // The first part ends in a blank, which separates it from the second: "End " and "F2" make "End
  // F2". The second is wrapped in std::string because two character pointers cannot be added.
  press(dice_.one_of({"Home ", "End ", "End ", "End shift+Up ", ""}) +
        std::string(dice_.one_of({"ctrl+c", "ctrl+x", "ctrl+v", "ctrl+c ctrl+v", "ctrl+c ctrl+v",
                                  "ctrl+k", "F2", "F2", "F2", "Delete", "Delete", "shift+Delete",
                                  "alt+Return", "ctrl+shift+n", "ctrl+shift+n", "ctrl+o"})));
}

void RandomUser::use_pointer() {
  const GdkPoint point = dice_.one_in(2) ? some_item() : some_point();
  if (dice_.one_in(4)) {
    note("drag");
    const GdkPoint target = some_point();
    drag(point, target, dice_.one_in(4) ? 3 : 1, dice_.one_of({nullptr, nullptr, "ctrl"}));
  } else if (dice_.one_in(3)) {
    note("double click");
    double_click(point);
  } else {
    // X reports the wheel as buttons 4 and 5, so this covers scrolling as well as clicks with the
    // left and middle buttons.
    const int button = dice_.one_of(std::array{1, 1, 1, 2, 4, 5});
    note(format_text("button %d", button));
    click(point, button, dice_.one_of({nullptr, nullptr, "ctrl", "shift"}));
  }
}

void RandomUser::open_menu() {
  if (dice_.one_in(2)) {
    press(dice_.one_of({"alt+f", "alt+e", "alt+e", "alt+v", "alt+v", "alt+g", "alt+h", "Menu"}));
  } else {
    note("button 3");
    click(dice_.one_in(2) ? some_item() : some_point(), 3);
  }
}

void RandomUser::manage_windows() {
  if (dice_.one_in(4)) {
    note("resize");
    // The size starts at 400 by 300 and the dice add to it: 120 and 50 give a window of 520 by
    // 350.
    const int width = 400 + dice_.below(500);
    const int height = 300 + dice_.below(400);
    xdotool(
        {"windowsize", std::to_string(window_.id), std::to_string(width), std::to_string(height)});
  } else if (desktop_windows().size() > 1 && dice_.one_in(2)) {
    // Reached with at least two windows counted, so that this habit does not close the last
    // browser.
    close_something();
  } else {
    press(dice_.one_of({"ctrl+n", "ctrl+n", "Home ctrl+shift+o"}));
  }
}

void RandomUser::press(const std::string& keys) {
  // The note comes first because the keys may close the window or change its title.
  note(keys);
  press_keys(keys);
}

void RandomUser::enter(const std::string& text) {
  note("type " + text);
  type_text(text);
  press("Return");
}

void RandomUser::note(const std::string& step) {
  steps_.push_back(format_text("[%s] %s", window_.title().c_str(), step.c_str()));
}

GdkPoint RandomUser::some_point() {
  const GdkRectangle area = window_.area();
  return {area.x + dice_.below(area.width), area.y + dice_.below(area.height)};
}

GdkPoint RandomUser::some_item() {
  // The item area is measured from the window's corner: with 100 and 50 from the dice, the point
  // lies 290 to the right of it and 145 below.
  const GdkPoint corner = window_.at(first_items.x, first_items.y);
  return {corner.x + dice_.below(first_items.width), corner.y + dice_.below(first_items.height)};
}
