// A browser window in the test's own process.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/display.h"
#include "support/test.h"
#include "support/widgets.h"
#include "window-and-dialogs/window/korvan-window.h"

struct KorvanApplication;

class BrowserTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Paths are absolute or relative to the home. The folder is created if need be.
  static Ref<KorvanFile> folder_at(std::string_view path);
  // The window that the functions below then work on.
  KorvanWindow* open_window(std::string_view folder);
  void go_to(std::string_view folder) const;
  // Relative to the home where it can be.
  std::string location() const;

  GtkAction* action(const char* name) const;
  void activate(const char* name) const;
  bool is_active(const char* toggle) const;
  GtkWidget* menu_item(const char* path) const;
  GtkWidget* view() const;

  template <typename T> T preference(const char* name) const {
    return get_property<T>(preferences_, name);
  }

  Weak<KorvanWindow> window;

private:
  Ref<KorvanApplication> application_;
  Ref<KorvanPreferences> preferences_;
};
