// The program as a stranger gets it: installed to a prefix of their own choosing.
#include "support/desktop.h"
#include "support/test.h"

namespace {

// Installs the build tree once per test, since the framework makes a new fixture for each. The
// folder name holds a space, so a path that gets split at blanks on the way shows up as a failure.
class Installed : public testing::Test {
protected:
  void SetUp() override {
    // The arguments go as a list, so the space in the prefix needs no quoting. A failed install
    // stops the test here, with what cmake printed as the message.
    const Outcome install =
        run_command({"cmake", "--install", in_build_tree(""), "--prefix", prefix});
    ASSERT_EQ(install.status, 0) << install.errors;
  }

  // Has to stay above executable, which is built from it: members are initialised in the order of
  // their declaration.
  const std::string prefix = in_sandbox("my programs");
  const std::string executable = prefix + "/bin/Sorbanel";
};

TEST_F(Installed, FindsItsIconsAndHelpAndMakesThumbnails) {
  const RecordingProgram browser("browser");
  make_file(".config/zelk4/helpers.rc", "WebBrowser=browser\n");
  make_file("pictures/font.ttf", content_of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

  RunningSorbanel sorbanel({in_home("pictures")}, executable);
  ASSERT_TRUE(wait_for_window("pictures - *"));
  press_keys("ctrl+alt+t");
  // An empty folder does not count, nor does a last name that starts with a dot. The wait goes on
  // until an ordinary name stands last.
  EXPECT_TRUE(run_until([] {
    const Strings thumbnails = names_in(".thumbnails/larger");
    return !thumbnails.empty() && !thumbnails.back().starts_with('.');
  }));

  press_keys("F1");
  ASSERT_TRUE(run_until([&] { return !browser.runs().empty(); }));
  EXPECT_THAT(browser.runs().front(),
              ElementsAre(prefix + "/share/doc/Sorbanel/html/C/index.html"));
  // A stock icon that is not found would have been logged.
  sorbanel.quit();
}

TEST_F(Installed, SpeaksTheLanguageOfACatalogueInItsPrefix) {
  // The Content-Type entry tells msgfmt and gettext that the text is UTF-8, which the letter ĉ
  // depends on.
  const std::string translation = make_file("eo.po", R"(
    msgid ""
    msgstr "Content-Type: text/plain; charset=UTF-8\n"
    msgid "File Manager Preferences"
    msgstr "Preferoj ĉi tie"
  )");
  const std::string folder = make_folder(prefix + "/share/locale/eo/LC_MESSAGES");
  ASSERT_EQ(run_command({"msgfmt", "-o", folder + "/Sorbanel.mo", translation}).status, 0);

  // Set before the program starts, because a process takes over its environment at launch.
  g_setenv("LANGUAGE", "eo", TRUE);
  RunningSorbanel sorbanel({"--settings"}, executable);
  EXPECT_TRUE(wait_for_window("Preferoj ĉi tie"));
  sorbanel.quit();
}

TEST_F(Installed, BringsValidDesktopEntriesAndEveryPageOfTheManual) {
  const std::string share = prefix + "/share/";
  // The count is checked apart from the loop, which would pass over an empty folder without a
  // complaint.
  EXPECT_EQ(names_in(share + "applications").size(), 3);
  for (const std::string& entry : names_in(share + "applications")) {
    const Outcome validation =
        run_command({"desktop-file-validate", share + "applications/" + entry});
    EXPECT_EQ(validation.status, 0);
    // The validator can print warnings and still exit with 0, so its output is compared too.
    EXPECT_EQ(validation.output, "");
  }

  // The first element spells out std::pair to fix the type of the list, and the others are
  // converted to it.
  for (const auto& [page, anchor] :
       {std::pair{"preferences", "display"},
        {"the-file-manager-window", "visible-columns-in-the-detailed-list-view"},
        {"working-with-files-and-folders", "file-properties"},
        {"advanced-topics", "to-bulk-rename-files"}})
    EXPECT_THAT(content_of(share + "doc/Sorbanel/html/C/" + page + ".html"),
                HasSubstr(format_text("id=\"%s\"", anchor)));
  EXPECT_TRUE(exists(share + "man/man1/Sorbanel.1"));
}

} // namespace
