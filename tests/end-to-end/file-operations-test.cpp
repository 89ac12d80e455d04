// Working on files in the real program, judged by what happens on the disk.
#include "support/desktop.h"
#include "support/test.h"

namespace {

const Strings awkward_names{"-hyphen", "a \"quoted\" 'name'", "bad\xff", "line\nbreak"};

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
  ASSERT_TRUE(wait_for_window("source - *"));
  press_keys("alt+e a ctrl+x");

  RunningSorbanel second({make_folder("target")});
  ASSERT_TRUE(wait_for_window("target - *"));
  // It has to hear from the clipboard's owner before it offers to paste.
  EXPECT_TRUE(run_until([] {
    press_keys("ctrl+v");
    return run_until([] { return !names_in("target").empty(); }, 3s);
  }));
  EXPECT_TRUE(comes_to_hold_awkward_files("target"));
  EXPECT_TRUE(becomes_empty("source"));
  second.quit();
  first.quit();
}

TEST(FileOperations, ADragOntoAFolderMovesTheFile) {
  make_folder("here/into");
  make_file("here/line\nbreak", "content");
  RunningSorbanel sorbanel({in_home("here")});
  const DesktopWindow window = wait_for_window("here - *");
  press_keys("ctrl+alt+d");
  run_for(500ms);
  // From a row that is not selected, a drag would be a rubber band.
  press_keys("End");
  drag(window.at(240, 142), window.at(240, 112));
  EXPECT_TRUE(run_until([] { return content_of("here/into/line\nbreak") == "content"; }));
  EXPECT_THAT(names_in("here"), ElementsAre("into"));
  sorbanel.quit();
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

TEST(FileOperations, AFileMadeFromOutsideCanBeRenamedAndDeleted) {
  RunningSorbanel sorbanel({make_folder("here")});
  ASSERT_TRUE(wait_for_window("here - *"));
  make_file("here/outside", "content");
  ASSERT_TRUE(run_until([] {
    press_keys("Home F2");
    return run_until([] { return focused_window().title() == "Rename \"outside\""; }, 2s);
  }));
  type_text("-new 'name'");
  press_keys("Return");
  ASSERT_TRUE(run_until([] { return content_of("here/-new 'name'") == "content"; }));

  const DesktopWindow window = wait_for_window("here - *");
  press_keys("shift+Delete");
  ASSERT_TRUE(run_until([&] { return focused_window() && focused_window().id != window.id; }));
  press_keys("Return");
  EXPECT_TRUE(becomes_empty("here"));
  EXPECT_FALSE(exists(join_path(g_get_user_data_dir(), "Trash/files/-new 'name'")));
  sorbanel.quit();
}

} // namespace
