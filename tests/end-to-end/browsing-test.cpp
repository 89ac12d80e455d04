// Getting around in the real program.
#include "support/desktop.h"
#include "support/test.h"

namespace {

std::string settings() {
  return content_of(join_path(g_get_user_config_dir(), "Korvan/korvanrc"));
}

// Replaces the whole file, so it belongs before the start of the program that is to read it.
void write_settings(const std::string& lines) {
  make_file(join_path(g_get_user_config_dir(), "Korvan/korvanrc"), "[Configuration]\n" + lines);
}

// Waits for a window title, so it can't tell a new window from an older one that shows a folder of
// the same name.
[[nodiscard]] bool arrives_in(const std::string& folder) {
  return bool(wait_for_window((folder + " - File Manager").c_str()));
}

// Mixes plain entries with awkward ones: quotes and a line break in a name, a leading dash with a
// byte that is not UTF-8, and a link to nothing. The names are passed as bytes, so the views have
// to cope with them as they are.
std::string make_sample_folder() {
  make_folder("sample/Letters");
  make_folder("sample/Photos from the coast");
  make_file("sample/notes.txt", "Some notes\n");
  make_file("sample/run.sh", "#!/bin/sh\n", 0755);
  make_file("sample/a \"quoted\"\nname");
  make_file("sample/-bad\xff");
  make_link("sample/link", "notes.txt");
  make_link("sample/dangling", "nowhere");
  // A real picture gives the thumbnails view something to draw.
  const Ref<GdkPixbuf> picture = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, 400, 300));
  gdk_pixbuf_fill(picture, 0x3a7bd5ff);
  gdk_pixbuf_save(picture, in_home("sample/sea.png").c_str(), "png", nullptr, nullptr);
  return in_home("sample");
}

// In each view the first item must be the folder Letters, which Home selects and Return opens. The
// details view comes last in the list because the settings are expected to name it at the end.
TEST(Browsing, OpensFoldersInEveryViewAndRemembersTheLast) {
  RunningSorbanel sorbanel({make_sample_folder()});
  ASSERT_TRUE(arrives_in("sample"));
  for (const auto& [keys, name] : {std::pair{"ctrl+alt+i", "icon-view"},
                                   {"ctrl+alt+t", "thumbnails-view"},
                                   {"ctrl+alt+l", "compact-view"},
                                   {"ctrl+alt+d", "details-view"}}) {
    press_keys(keys);
    screenshot(name);
    press_keys("Home Return");
    ASSERT_TRUE(arrives_in("Letters")) << name;
    press_keys("BackSpace");
    ASSERT_TRUE(arrives_in("sample")) << name;
  }
  // The program has to quit before the settings are read.
  sorbanel.quit();
  EXPECT_THAT(settings(), HasSubstr("LastView=KorvanDetailsView\n"));
}

TEST(Browsing, TypesALocationAndRetracesItsSteps) {
  write_settings("ShowToolbar=TRUE\nShowButtonsLocationBar=TRUE\nLastSidePane=KorvanTreePane\n");
  make_folder("elsewhere/deep");
  RunningSorbanel sorbanel({make_sample_folder()});
  ASSERT_TRUE(arrives_in("sample"));
  screenshot("toolbar-and-tree");

  // Tab completes "els" to the folder "elsewhere", after which a "d" is enough to reach "deep".
  type_text("~/els");
  press_keys("Tab d Return");
  ASSERT_TRUE(arrives_in("deep"));
  // Each step depends on the one before. Up and down leave elsewhere and deep in the history,
  // which left and right then retrace.
  for (const auto& [keys, folder] : {std::pair{"alt+Up", "elsewhere"},
                                     {"alt+Down", "deep"},
                                     {"alt+Left", "elsewhere"},
                                     {"alt+Right", "deep"}}) {
    press_keys(keys);
    ASSERT_TRUE(arrives_in(folder)) << keys;
  }
  // The folder on show vanishes, and the window must move to its nearest surviving parent by
  // itself.
  remove_tree("elsewhere/deep");
  ASSERT_TRUE(arrives_in("elsewhere"));
  sorbanel.quit();
}

TEST(Browsing, TheEntrysDropDownLeadsToTheShortcuts) {
  RunningSorbanel sorbanel({make_folder("start")});
  const DesktopWindow window = wait_for_window("start - *");
  click(window.at(-14, 42));
  screenshot("shortcuts-drop-down");
  press_keys("Down Return");
  ASSERT_TRUE(arrives_in("Trash"));
  sorbanel.quit();
}

TEST(Browsing, ClosingAllWindowsEndsTheProgram) {
  RunningSorbanel sorbanel({make_folder("start")});
  ASSERT_TRUE(arrives_in("start"));
  press_keys("ctrl+n");
  // The first window already has the title "start", so the title alone would prove nothing. The
  // count shows that the second window is there.
  ASSERT_TRUE(run_until([] { return desktop_windows().size() == 2; }));
  ASSERT_TRUE(arrives_in("start"));
  press_keys("ctrl+shift+w");
  // The program must end by itself with status 0 once its windows are closed, so quit is not
  // called here.
  EXPECT_EQ(sorbanel.wait(), 0);
  EXPECT_EQ(sorbanel.errors(), "");
}

TEST(Browsing, TheDesktopOpensFoldersInWindowsOfTheirOwn) {
  RunningSorbanel sorbanel({"--desktop", make_sample_folder()});
  ASSERT_TRUE(run_until([] { return desktop_windows().size() == 1; }));
  const DesktopWindow desktop = desktop_windows().front();
  EXPECT_EQ(desktop.area().width, gdk_screen_width());
  desktop.focus();
  screenshot("desktop");
  press_keys("Home Return");
  ASSERT_TRUE(arrives_in("Letters"));
  // The desktop window still shows its own folder, which proves that Letters opened in another
  // window.
  EXPECT_EQ(desktop.title(), "sample - File Manager");
  sorbanel.quit();
}

TEST(Browsing, NewWindowsCanHaveProcessesOfTheirOwn) {
  write_settings("InNewProcess=TRUE\n");
  // The name begins with a dash and holds quotes, a line break and a byte that is not UTF-8. It
  // has to reach the second process unchanged, where it must not be taken for an option.
  RunningSorbanel sorbanel({make_folder("-odd 'name'\n\xff")});
  const DesktopWindow first = wait_for_window("-odd 'name'*");
  press_keys("ctrl+n");
  ASSERT_TRUE(run_until([] { return desktop_windows().size() == 2; }));
  const DesktopWindow second = desktop_windows().back();
  EXPECT_EQ(second.title(), first.title());

  // Only the first process is ended. That the second window can still be closed afterwards shows
  // that it belongs to another process.
  sorbanel.quit();
  second.catch_up();
  second.close();
  EXPECT_TRUE(wait_until_closed(second));
}

TEST(Preferences, OpenOnTheirOwnAndSurviveARestart) {
  RunningSorbanel dialog({"-S"});
  ASSERT_TRUE(wait_for_window("File Manager Preferences"));
  // The page turns after each picture, so the loop ends on the fourth page, pictured below. The
  // name of the picture also tells when the behavior page is open, where alt+n switches the option
  // on.
  for (const char* page :
       {"preferences-display", "preferences-side-pane", "preferences-behavior"}) {
    screenshot(page);
    if (g_str_has_suffix(page, "behavior"))
      press_keys("alt+n");
    press_keys("ctrl+Next");
  }
  screenshot("preferences-advanced");
  dialog.quit();
  EXPECT_THAT(settings(), HasSubstr("AlwaysNewWindow=TRUE\n"));

  // A second process must find the setting that the first one saved. Going up from "inner" then
  // opens "outer" in a window of its own, which makes two.
  RunningSorbanel browser({make_folder("outer/inner")});
  ASSERT_TRUE(arrives_in("inner"));
  press_keys("alt+Up");
  ASSERT_TRUE(arrives_in("outer"));
  EXPECT_EQ(desktop_windows().size(), 2U);
  press_keys("alt+e e");
  ASSERT_TRUE(wait_for_window("File Manager Preferences"));
  browser.quit();
}

} // namespace
