/*
 * Executes files as programs, launchers and links, and checks what was started, where and with
 * which arguments. A successful start does not mean that the program has done its work, so the
 * tests wait until a file or a recorded run appears before they compare.
 */
#include "support/display.h"
#include "support/vfs-test.h"

namespace {

class Execute : public VfsTest {
protected:
  Execute() { start_toolkit(); }

  bool execute(const std::string& file, const Strings& arguments = {}) {
    return korvan_vfs_info_execute(info_of(file).get(), nullptr, paths_of(arguments), nullptr,
                                   error.out());
  }

  bool launch(const std::string& keys, const Strings& arguments = {}) {
    return execute(make_file("a.desktop", "[Desktop Entry]\n" + keys), arguments);
  }

  Error error;
};

TEST_F(Execute, AProgramOfAnyNameRunsInTheFolderOfItsFirstFile) {
  // The quote, the blank and the %f in the name must not be taken for shell syntax or a field
  // code. The script writes tmp and then renames it, so ran has its full text as soon as it
  // exists.
  const std::string program =
      make_file("it's 100%f", "#!/bin/sh\necho \"$@\" >tmp && mv tmp ran\n", 0755);
  ASSERT_TRUE(execute(program, {make_file("d/a"), "/b"})) << error.message();
  ASSERT_TRUE(run_until([] { return exists("d/ran"); }));
  EXPECT_EQ(content_of("d/ran"), in_home("d/a") + " /b\n");

  ASSERT_TRUE(execute(program));
  EXPECT_TRUE(run_until([] { return exists("ran"); }));
}

TEST_F(Execute, ALauncherPrefersTheCommandWithVariables) {
  const RecordingProgram program("record");
  ASSERT_TRUE(
      launch("Name=Title\nExec=false\nX-Sorbanel-Command-Exec=record $HOME %c %f\n", {"/$HOME"}));
  ASSERT_TRUE(run_until([&] { return !program.runs().empty(); }));
  // The variable in the command is expanded, while the same text in a file name is passed on as it
  // is.
  EXPECT_THAT(program.runs().front(), ElementsAre(g_get_home_dir(), "Title", "/$HOME"));
}

TEST_F(Execute, ALinkOpensItsUrl) {
  const RecordingProgram browser("browse");
  make_file(join_path(g_get_user_config_dir(), "zelk4/helpers.rc"), "WebBrowser=browse\n");
  // Exec is ignored in an entry of type Link.
  ASSERT_TRUE(launch("Type=Link\nURL=http://localhost/\nExec=false\n")) << error.message();
  ASSERT_TRUE(run_until([&] { return !browser.runs().empty(); }));
  EXPECT_THAT(browser.runs().front(), ElementsAre("http://localhost/"));
}

TEST_F(Execute, ABrokenLauncherSaysWhatIsWrong) {
  // The link in the table points at a.desktop, the very file that launch writes, and so leads to
  // itself.
  const std::pair<std::string, const char*> cases[] = {
      {"Name=x\n", "No Exec field specified"},
      {"Type=Link\n", "No URL field specified"},
      {"Type=Service\n", "Invalid desktop file"},
      {"Exec=no-such-program\n", "no-such-program"},
      {"Type=Link\nURL=file://" + in_home("a.desktop"), "Too many levels"},
      // Longer than any launcher needs to be.
      {"Exec=true\n#" + std::string(size_t{1} << 20, 'x'), "Failed to parse file"},
  };
  for (const auto& [keys, message] : cases) {
    EXPECT_FALSE(launch(keys));
    EXPECT_THAT(error.message(), HasSubstr(message));
  }
}

} // namespace
