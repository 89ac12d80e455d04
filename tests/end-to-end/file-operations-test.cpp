// Working on files in the real program, judged by what happens on the disk.
#include "support/desktop.h"
#include "support/test.h"

namespace {

const Strings awkward_names{"-hyphen", "a \"quoted\" 'name'", "bad\xff", "line\nbreak",
                            "trailing blank "};

// Each file holds its own name.
std::string make_awkward_folder(const std::string& folder) {
  for (const std::string& name : awkward_names)
    make_file(join_path(folder, name), name);
  return in_home(folder);
}

[[nodiscard]] bool comes_to_hold_awkward_files(const std::string& folder) {
  return run_until([&] {
    return std::ranges::all_of(awkward_names, [&](const std::string& name) {
      return content_of(join_path(folder, name)) == name;
    });
  });
}

[[nodiscard]] bool becomes_empty(const std::string& folder) {
  return run_until([&] { return names_in(folder).empty(); });
}

void go_to(const std::string& location, const char* title) {
  press_keys("ctrl+l");
  type_text(location);
  press_keys("Return");
  ASSERT_TRUE(wait_for_window(title));
  // Out of the entry and into the view.
  click(focused_window().at(-60, -60));
}

[[nodiscard]] bool opens_a_dialog(DesktopWindow window, const char* keys) {
  press_keys(keys);
  window.catch_up();
  return desktop_windows().size() > 1;
}

// Whether the window has let go of the file that it had selected. Its pixels cannot tell: until it
// has been repainted, its view may show that file, or nothing at all. But while it holds the file,
// F2 asks for a new name.
[[nodiscard]] bool has_nothing_to_rename(DesktopWindow window) {
  if (!opens_a_dialog(window, "F2"))
    return true;
  press_keys("Escape");
  EXPECT_TRUE(run_until([] { return desktop_windows().size() == 1; }));
  EXPECT_TRUE(wait_for_window("here - *"));
  return false;
}

// A point of the first item that is painted as selected, whatever the view and the fonts.
std::optional<GdkPoint> selection_in(DesktopWindow window) {
  constexpr int inset = 6;
  const GdkColor colour = gtk_widget_get_default_style()->base[GTK_STATE_SELECTED];
  const GdkRectangle area = window.area();
  const Ref<GdkPixbuf> picture =
      adopt(gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, area.x,
                                         area.y, 0, 0, area.width, area.height));
  for (int y = 0; y < area.height; ++y) {
    const guchar* pixel = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture);
    for (int x = 0; x < area.width; ++x, pixel += gdk_pixbuf_get_n_channels(picture))
      if (pixel[0] == colour.red >> 8 && pixel[1] == colour.green >> 8 &&
          pixel[2] == colour.blue >> 8)
        return window.at(x + inset, y + inset);
  }
  return std::nullopt;
}

// Waits until the selection is painted, and elsewhere than before.
GdkPoint select_by(const char* keys, DesktopWindow window, GdkPoint before = {}) {
  press_keys(keys);
  window.catch_up();
  GdkPoint point{};
  EXPECT_TRUE(run_until([&] {
    point = selection_in(window).value_or(before);
    return point.x != before.x || point.y != before.y;
  }));
  return point;
}

// Selects the first item alone, wherever the selection and the cursor were left: Home does nothing
// in a list whose cursor is on the first row already. A picture of no selection at all comes in
// between, so that an older picture is not taken for the new selection. The keys are the view's
// own, as the menu bar paints the title of an open menu in the colour of a selection.
GdkPoint select_the_first_alone(DesktopWindow window) {
  press_keys("ctrl+shift+a");
  window.catch_up();
  EXPECT_TRUE(run_until([&] { return !selection_in(window); }));
  return select_by("ctrl+Home ctrl+space", window);
}

TEST(FileOperations, CopyAndPasteAsksBeforeReplacing) {
  make_file("target/-hyphen", "older");
  RunningSorbanel sorbanel({make_awkward_folder("source")});
  ASSERT_TRUE(wait_for_window("source - *"));
  press_keys("alt+e a ctrl+c");
  go_to("~/target/", "target - *");
  press_keys("ctrl+v");

  ASSERT_TRUE(wait_for_window("Confirm to replace files"));
  screenshot("replace-question");
  EXPECT_EQ(content_of("target/-hyphen"), "older");
  press_keys("alt+r");
  EXPECT_TRUE(comes_to_hold_awkward_files("target"));
  EXPECT_TRUE(comes_to_hold_awkward_files("source"));
  ASSERT_TRUE(run_until([] { return desktop_windows().size() == 1; }));
  sorbanel.quit();
}

TEST(FileOperations, CutAndPasteWorksBetweenTwoProcesses) {
  RunningSorbanel first({make_awkward_folder("source")});
  const DesktopWindow source = wait_for_window("source - *");
  press_keys("alt+e a ctrl+x");
  source.catch_up();

  RunningSorbanel second({make_folder("target")});
  const DesktopWindow target = wait_for_window("target - *");
  // It has to hear from the clipboard's owner before it offers to paste.
  source.catch_up();
  target.catch_up();
  press_keys("ctrl+v");
  EXPECT_TRUE(comes_to_hold_awkward_files("target"));
  EXPECT_TRUE(becomes_empty("source"));

  const Ref<GtkClipboard> clipboard = share(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  EXPECT_FALSE(gtk_clipboard_wait_is_text_available(clipboard));
  second.quit();
  first.quit();
}

class Dragging : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(FileOperations, Dragging,
                         testing::Values("ctrl+alt+i", "ctrl+alt+l", "ctrl+alt+d"));

TEST_P(Dragging, OntoAFolderMovesTheFiles) {
  // Stripes would shade every other selected row.
  make_file(".gtkrc-2.0", R"(style "plain" { GtkTreeView::allow-rules = 0 }
                             class "GtkTreeView" style "plain")");
  make_folder("here/into");
  RunningSorbanel sorbanel({make_awkward_folder("here")});
  const DesktopWindow window = wait_for_window("here - *");
  press_keys(GetParam());
  // A program that lags behind the pointer sees the button released before it has a target. Each
  // attempt selects the files afresh and finds them again: a picture taken early may show the
  // selection where it does not stay, and a press that missed the files drew a band instead.
  EXPECT_TRUE(run_until([&] {
    const GdkPoint folder = select_the_first_alone(window);
    // All but the first, on which the cursor stays.
    const GdkPoint files = select_by("ctrl+a ctrl+space", window, folder);
    drag(files, folder);
    return run_until([] { return !names_in("here/into").empty(); }, 5s);
  }));
  EXPECT_TRUE(comes_to_hold_awkward_files("here/into"));
  EXPECT_TRUE(run_until([] { return names_in("here") == Strings{"into"}; }));
  sorbanel.quit();
}

class ClickingASelectedFile : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(FileOperations, ClickingASelectedFile,
                         testing::Values("ctrl+alt+i", "ctrl+alt+l"));

// Delete then takes only the file that the user clicked last.
TEST_P(ClickingASelectedFile, SelectsItAlone) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    make_file(join_path("here", name));
  RunningSorbanel sorbanel({in_home("here")});
  const DesktopWindow window = wait_for_window("here - *");
  press_keys(GetParam());
  click(select_by("ctrl+a", window));
  press_keys("Delete");
  ASSERT_TRUE(run_until([] { return !exists("here/a.txt"); }));
  // The program finishes its file operations before it ends.
  sorbanel.quit();
  EXPECT_EQ(names_in("here"), (Strings{"b.txt", "c.txt"}));
}

TEST(FileOperations, TrashedFilesComeBack) {
  RunningSorbanel sorbanel({make_awkward_folder("here")});
  ASSERT_TRUE(wait_for_window("here - *"));
  press_keys("alt+e a Delete");
  ASSERT_TRUE(becomes_empty("here"));

  go_to("trash:///", "Trash - *");
  screenshot("trash");
  press_keys("alt+e a alt+e r");
  EXPECT_TRUE(comes_to_hold_awkward_files("here"));
  EXPECT_TRUE(becomes_empty(join_path(g_get_user_data_dir(), "Trash/info")));
  sorbanel.quit();
}

TEST(FileOperations, FilesMadeFromOutsideCanBeRenamedAndDeleted) {
  RunningSorbanel sorbanel({make_folder("here")});
  const DesktopWindow window = wait_for_window("here - *");
  for (const std::string& name : awkward_names) {
    make_file(join_path("here", name), name);
    ASSERT_TRUE(run_until([&] { return opens_a_dialog(window, "Home F2"); })) << name;
    ASSERT_TRUE(wait_for_window("Rename *"));
    type_text("-new 'name'");
    press_keys("Return");
    ASSERT_TRUE(run_until([&] { return content_of("here/-new 'name'") == name; })) << name;

    ASSERT_TRUE(wait_for_window("here - *"));
    ASSERT_TRUE(opens_a_dialog(window, "shift+Delete"));
    ASSERT_TRUE(run_until([&] { return focused_window() && focused_window().id != window.id; }));
    press_keys("Return");
    ASSERT_TRUE(becomes_empty("here"));
    ASSERT_TRUE(run_until([] { return desktop_windows().size() == 1; }));
    ASSERT_TRUE(wait_for_window("here - *"));
    ASSERT_TRUE(run_until([&] { return has_nothing_to_rename(window); }));
    ASSERT_TRUE(run_until([&] { return !selection_in(window); }));
  }
  EXPECT_FALSE(exists(join_path(g_get_user_data_dir(), "Trash/files/-new 'name'")));
  sorbanel.quit();
}

TEST(FileOperations, TheDesktopIsAPlaceToWorkIn) {
  RunningSorbanel sorbanel({"--desktop", make_awkward_folder("Desktop")});
  ASSERT_TRUE(run_until([] { return desktop_windows().size() == 1; }));
  const DesktopWindow desktop = desktop_windows().front();
  desktop.focus();
  click(desktop.at(-300, -400), 3);
  desktop.catch_up();
  screenshot("desktop-menu");
  press_keys("f");
  ASSERT_TRUE(wait_for_window("Create New Folder"));
  press_keys("Return");
  ASSERT_TRUE(run_until([] { return exists("Desktop/New Folder"); }));

  // The new folder gets selected, and is the first item.
  ASSERT_TRUE(run_until([&] { return desktop_windows().size() == 1 && selection_in(desktop); }));
  desktop.focus();
  press_keys("Menu");
  desktop.catch_up();
  screenshot("desktop-file-menu");
  // Until the program has closed the menu, the menu holds the keyboard and takes what comes next.
  press_keys("Escape");
  desktop.catch_up();
  press_keys("Right Delete");
  EXPECT_TRUE(run_until([] { return names_in("Desktop").size() == awkward_names.size(); }));
  EXPECT_TRUE(exists("Desktop/New Folder"));
  sorbanel.quit();
}

} // namespace
