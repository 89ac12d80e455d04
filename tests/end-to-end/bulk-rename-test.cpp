/*
 * Drives the bulk renamer through the keyboard, once started alone with -B and once from a folder
 * window, and judges it by the names on the disk. Both tests store the upper-case mode before the
 * program starts, so that it needs no choosing in the dialog.
 */
#include "support/desktop.h"
#include "support/test.h"

namespace {

void remember_upper_case() {
  make_file(join_path(g_get_user_config_dir(), "Korvan/renamerrc"),
            "[Configuration]\nLastActiveRenamer=KorvanZubCaseRenamer\n[KorvanZubCaseRenamer]\nMode="
            "KORVAN_ZUB_CASE_RENAMER_MODE_UPPER\n");
}

// The button wakes once the preview is complete, which cannot be seen from outside.
bool rename_until(const Strings& names) {
  // Looks at the disk before each press, so a press that came too early is simply repeated and
  // none follows the success.
  return run_until([&names] {
    if (names_in("in") == names)
      return true;
    press_keys("alt+r");
    run_for(500ms);
    return false;
  });
}

TEST(BulkRename, WorksOnItsOwn) {
  remember_upper_case();
  RunningSorbanel sorbanel({"-B", make_file("in/a.txt"), make_file("in/b.txt")});
  ASSERT_TRUE(wait_for_window("Bulk Rename - Rename Multiple Files"));
  screenshot("bulk-rename");
  EXPECT_TRUE(rename_until({"A.txt", "B.txt"}));
  sorbanel.quit();
}

TEST(BulkRename, WorksOnTheSelectionOfAView) {
  remember_upper_case();
  make_file("in/a.txt");
  make_file("in/b.txt");
  RunningSorbanel sorbanel({in_home("in")});
  ASSERT_TRUE(wait_for_window("in*"));
  press_keys("ctrl+a F2");
  const DesktopWindow dialog = wait_for_window("Rename Multiple Files");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(rename_until({"A.txt", "B.txt"}));
  EXPECT_TRUE(wait_until_closed(dialog));
  sorbanel.quit();
}

} // namespace
