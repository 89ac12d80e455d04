/*
 * Checks what a desktop entry turns into when it is loaded and how its command is started. A test
 * writes its keys to a desktop file, loads that entry, and then reads the command, flags and
 * actions, or runs it on two files in different folders. The recording program serves as the
 * command, since an entry whose program is not installed does not load.
 */
#include "fixture.h"
#include "support/display.h"

namespace {

class Application : public AppsTest {
protected:
  static Ref<KorvanVfsMimeApplication> load(const std::string& keys) {
    install("a.desktop", keys);
    return korvan_vfs_mime_application_new_from_desktop_id("a.desktop");
  }

  static bool launch(const std::string& keys, GError** error = nullptr) {
    start_toolkit();
    // One name has a blank, which must not split it into two arguments.
    const auto paths = paths_of({make_file("in/a b"), make_file("c")});
    return korvan_vfs_mime_handler_exec(load(keys).get(), nullptr, paths, error);
  }

  RecordingProgram viewer{"viewer"};
};

TEST_F(Application, DerivesCommandAndFlags) {
  // A command without a field code gets %f. The flag 8 goes with %F and %U, which take several
  // files at once. In the last case the X-Sorbanel key is used in place of Exec, and its variable
  // is left unexpanded in the command.
  const struct {
    const char* keys;
    const char* command;
    unsigned flags;
  } cases[] = {
      {"Exec=viewer", "viewer %f", 0},
      {"Exec=viewer %f\nNoDisplay=true\nX-KDE-StartupNotify=true", "viewer %f", 1 | 4},
      {"Exec=viewer %U\nTerminal=true", "viewer %U", 2 | 8 | 16},
      {"Exec=gone\nX-Sorbanel-Env-Exec=${HOME}/../bin/viewer %F", "${HOME}/../bin/viewer %F", 8},
  };
  for (const auto& [keys, command, flags] : cases) {
    const auto application = load(keys);
    ASSERT_TRUE(application) << keys;
    EXPECT_STREQ(korvan_vfs_mime_handler_get_command(application), command);
    EXPECT_EQ(korvan_vfs_mime_handler_get_flags(application), flags) << keys;
  }
}

TEST_F(Application, ReadsTypesIconAndActions) {
  const auto application = load("Exec=viewer\nIcon=eye.png\nTerminal=true\nStartupNotify=true\n"
                                "MimeType=;text/plain;print/x;;\nActions=absent;bare;edit;\n"
                                "[Desktop Action bare]\nName=Bare\n"
                                "[Desktop Action edit]\nName=Edit\nExec=viewer -e %u\n");
  EXPECT_THAT(korvan_vfs_mime_application_get_mime_types(application), ElementsAre("text/plain"));
  const auto actions = korvan_vfs_mime_application_get_actions(application);
  // absent has no group and bare has no Exec, so edit alone remains.
  ASSERT_TRUE(actions.has_one());
  EXPECT_STREQ(korvan_vfs_mime_handler_get_name(actions.front()), "Edit");
  // The action takes over Terminal and the icon from its entry but not StartupNotify, whose flag
  // is missing here.
  EXPECT_EQ(korvan_vfs_mime_handler_get_flags(actions.front()), 2U | 16);
  EXPECT_EQ(get_property<std::string>(actions.front(), "icon"), "eye");
  EXPECT_EQ(get_property<std::string>(load("Exec=viewer\nIcon=/eye.png").get(), "icon"),
            "/eye.png");
}

TEST_F(Application, NeedsAnInstalledProgram) {
  EXPECT_FALSE(load("Icon=eye"));
  const ExpectedLog warning("inexistent executable name \"gone\"");
  EXPECT_FALSE(load("Exec=viewer\nTryExec=gone"));
  EXPECT_FALSE(load("Exec=gone %f"));
}

TEST_F(Application, IsFoundInASubfolderByItsId) {
  install("suite/my-app.desktop", "Exec=viewer");
  // The dash after suite stands for the folder, the one in my-app does not.
  const auto application = korvan_vfs_mime_application_new_from_desktop_id("suite-my-app.desktop");
  ASSERT_TRUE(application);
  EXPECT_STREQ(korvan_vfs_mime_application_get_desktop_id(application), "suite-my-app.desktop");
}

TEST_F(Application, StartsOncePerFileUnlessItTakesSeveral) {
  ASSERT_TRUE(launch("Exec=viewer"));
  EXPECT_THAT(wait_for_runs(viewer, 2),
              UnorderedElementsAre(Strings{in_home("in/a b")}, Strings{in_home("c")}));
  ASSERT_TRUE(launch("Exec=viewer %F"));
  // The two runs from before are still recorded, so this one is the third.
  EXPECT_THAT(wait_for_runs(viewer, 3).back(), ElementsAre(in_home("in/a b"), in_home("c")));
}

TEST_F(Application, StartsInTheFolderOfTheFirstFile) {
  ASSERT_TRUE(launch("Exec=touch here %F"));
  // touch creates the file in its working folder, which is that of the first file and not of c.
  EXPECT_TRUE(run_until([] { return exists("in/here"); }));
}

TEST_F(Application, FailsWithoutTheTerminalThatItNeeds) {
  start_toolkit();
  make_file(".config/zelk4/helpers.rc", "TerminalEmulator=gone\n");
  Error error;
  EXPECT_FALSE(launch("Exec=viewer\nTerminal=true", error.out()));
  EXPECT_TRUE(error);
}

} // namespace
