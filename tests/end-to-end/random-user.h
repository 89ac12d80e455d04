// Somebody who works Sorbanel's windows at random, with real keys and clicks.
#pragma once

#include "end-to-end/dice.h"
#include "support/desktop.h"

// How the names begin that this user gives to files.
inline constexpr char renamed_prefix[] = "renamed-";
inline constexpr char created_prefix[] = "created-";

bool is_browser(DesktopWindow window);

class RandomUser {
public:
  explicit RandomUser(unsigned seed) : dice_(seed) {}

  // Does one thing that suits whatever has the focus. Errands are keys that it will often choose to
  // press in a browser's view.
  void step(const Strings& errands);
  // Closes a menu or a window.
  void close_something();

  // The latest steps, one to a line.
  std::string latest_steps() const;

private:
  bool wants_latest_window(DesktopWindow latest);
  void use_menu();
  void use_dialog();
  void use_browser();
  void run_errand(const std::string& keys);

  void navigate();
  void type_location();
  void change_view();
  void select();
  void work_on_files();
  void use_pointer();
  void open_menu();
  void manage_windows();

  void press(const std::string& keys);
  void enter(const std::string& text);
  void note(const std::string& step);
  GdkPoint some_point();
  GdkPoint some_item();

  Dice dice_;
  DesktopWindow window_;
  Strings steps_;
};
