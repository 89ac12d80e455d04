/*
 * Writes a custom action in the editor, then runs it from a file's menu; the copy on the disk
 * proves both.
 */
#include "support/desktop.h"
#include "support/test.h"

namespace {

TEST(CustomActions, AreWrittenInTheEditorAndRunFromTheMenu) {
  make_file("in/it's.txt", "text");
  RunningSorbanel sorbanel({in_home("in")});
  ASSERT_TRUE(wait_for_window("in*"));
  press_keys("alt+e u");
  const DesktopWindow chooser = wait_for_window("Custom Actions");
  ASSERT_TRUE(chooser);

  click(chooser.at(-22, 66));
  ASSERT_TRUE(wait_for_window("Create Action"));
  // The underscore makes K the key that picks the action from the menu later on. %n stands once
  // bare and once in quotes, and the apostrophe in the file's name has to survive both.
  type_text("_Keep a copy\t\tcp %n \"%n.kept\"");
  screenshot("custom-action-editor");
  press_keys("Return");
  ASSERT_TRUE(wait_for_window("Custom Actions"));
  screenshot("custom-actions");
  press_keys("Escape");

  ASSERT_TRUE(wait_for_window("in*"));
  press_keys("ctrl+a Menu");
  screenshot("custom-action-menu");
  press_keys("k");
  EXPECT_TRUE(run_until([] { return content_of("in/it's.txt.kept") == "text"; }));
  sorbanel.quit();
}

} // namespace
