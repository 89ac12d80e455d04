/*
 * Starts the program with various arguments and checks its exit status and what it prints. The
 * first two tests run it to its end; the last keeps the process at hand, so that it can close the
 * window before it waits for the status.
 */
#include "config.h"
#include "support/desktop.h"
#include "support/test.h"

namespace {

using testing::StartsWith;

Outcome run_sorbanel(Strings arguments) {
  arguments.insert(arguments.begin(), sorbanel_executable());
  return run_command(arguments);
}

TEST(CommandLine, NeedsADisplayExceptForTheTools) {
  const Outcome browser = run_sorbanel({"--display=:4711"});
  EXPECT_EQ(browser.status, 1);
  EXPECT_THAT(browser.errors, StartsWith("Korvan: "));
  EXPECT_THAT(browser.errors, HasSubstr(":4711"));

  EXPECT_EQ(run_sorbanel({"--internal-command", "sorbanel-vfs-mime-cleaner-1"}).status, 0);
  // An exit status keeps only its lowest eight bits, so 1000 arrives as 232.
  EXPECT_EQ(run_sorbanel({"--internal-command", "unknown"}).status, 1000 % 256);
}

TEST(CommandLine, SomeOptionsOpenNothing) {
  start_toolkit();
  const Outcome version = run_sorbanel({"-V"});
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.output, StartsWith("Sorbanel 1.0.2 (Zelk 4.6.2)\n\n"));
  EXPECT_THAT(version.output, HasSubstr("Please report bugs to <" SORBANEL_BUG_ADDRESS ">.\n"));

  const Outcome daemon = run_sorbanel({"--daemon", "-q", "--sm-client-id", "7"});
  EXPECT_EQ(daemon.status, 0);
  EXPECT_EQ(daemon.errors, "");
  EXPECT_TRUE(exists(join_path(g_get_user_config_dir(), "Korvan/accels.scm")));

  // An option that lacks its argument, and a file that does not exist.
  for (const Strings& wrong : {Strings{"--internal-command"}, Strings{"-B", "missing"}}) {
    const Outcome refusal = run_sorbanel(wrong);
    EXPECT_EQ(refusal.status, 1);
    EXPECT_THAT(refusal.errors, StartsWith("Korvan: "));
  }
}

TEST(CommandLine, OpensARelativeNameThatBeginsWithAHyphen) {
  start_window_manager();
  make_folder("-odd name");
  // Without the -- before it, the name would be read as options.
  Process sorbanel({sorbanel_executable(), "--", "-odd name"}, in_home().c_str());
  const DesktopWindow window = wait_for_window("-odd name*");
  ASSERT_TRUE(window);
  window.close();
  EXPECT_EQ(sorbanel.wait(), 0);
  EXPECT_EQ(sorbanel.errors(), "");
}

} // namespace
