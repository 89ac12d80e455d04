/*
 * Renames a file through the properties dialog with real keys, then deletes the file and waits for
 * the dialog to close.
 */
#include "support/desktop.h"
#include "support/test.h"

namespace {

TEST(Properties, OpenFromTheWindowAndRenameTheFile) {
  make_file("in/old.txt", "text");
  RunningSorbanel sorbanel({in_home("in")});
  ASSERT_TRUE(wait_for_window("in*"));
  press_keys("ctrl+a alt+Return");
  ASSERT_TRUE(wait_for_window("old.txt - Properties"));
  screenshot("properties");

  // Typing new gives new.txt, so this relies on the extension staying out of the selection.
  type_text("new");
  press_keys("Return");
  const DesktopWindow dialog = wait_for_window("new.txt - Properties");
  ASSERT_TRUE(dialog);
  EXPECT_THAT(names_in("in"), ElementsAre("new.txt"));

  remove_tree("in/new.txt");
  EXPECT_TRUE(wait_until_closed(dialog));
  sorbanel.quit();
}

} // namespace
