// The real executable on a private desktop, for end-to-end tests.
#pragma once

#include "support/display.h"
#include "support/main-loop.h"
#include "support/process.h"
#include "support/sandbox.h"

// A top-level window of another process.
struct DesktopWindow {
  gulong id = 0;

  explicit operator bool() const { return id != 0; }
  std::string title() const;
  GdkRectangle area() const;
  // A point of the window on the screen; negative values count from the right and the bottom.
  GdkPoint at(int x, int y) const;
  void focus() const;
  void place(GdkRectangle area) const;
  // Returns once its program has handled all input so far, and the windows of that have appeared.
  void catch_up() const;
  // Asks it to close, as a title bar's button would.
  void close() const;
  // Whether its program's main loop gets round to a ping.
  bool answers_within(std::chrono::milliseconds timeout) const;
};

// In the order in which they appeared.
std::vector<DesktopWindow> desktop_windows();
DesktopWindow focused_window();

// Waits until the window with the focus has a title that matches a shell pattern.
[[nodiscard]] DesktopWindow wait_for_window(const char* title_pattern);
[[nodiscard]] bool wait_until_closed(DesktopWindow window);

class RunningSorbanel : public Process {
public:
  // Starts the desktop too, if need be.
  explicit RunningSorbanel(const Strings& arguments = {},
                           const std::string& executable = sorbanel_executable());

  // Closes its windows and expects it to exit with 0, having logged nothing.
  void quit();
};
