/*
 * Checks which program opens an address and with which arguments. The fixture narrows PATH to the
 * sandbox, so that the choice falls among the recording programs a test has made, and helpers.rc
 * holds the preferences. The recorded runs then show which program was chosen and what it was
 * given.
 */
#include "fixture.h"
#include "support/display.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "vfs/apps/mail-readers.h"

namespace {

class OpenUri : public AppsTest {
protected:
  OpenUri() {
    start_toolkit();
    make_link(in_sandbox("bin/cat"), "/bin/cat");
    g_setenv("PATH", in_sandbox("bin").c_str(), true);
  }

  bool open(const std::string& uri) {
    return korvan_vfs_mime_open_URI(uri.c_str(), nullptr, error.out());
  }

  static void prefer(const char* helpers) { make_file(".config/zelk4/helpers.rc", helpers); }

  Error error;
};

TEST_F(OpenUri, ChoosesByProtocolThenCategoryThenWhatIsInstalled) {
  EXPECT_FALSE(open("https://example.org/"));
  EXPECT_TRUE(error);
  const RecordingProgram dillo("dillo");
  const RecordingProgram opera("opera");
  // Without a preference opera is chosen although dillo is installed too.
  EXPECT_EQ(korvan_vfs_get_default_protocol_handler("https"), "opera");

  prefer("WebBrowser=dillo-browser\nftp=opera\n");
  // https has no line of its own and falls under the category WebBrowser; ftp has one, which goes
  // before the category.
  ASSERT_TRUE(open("https://example.org/a b") && open("ftp://example.org/"));
  EXPECT_THAT(wait_for_runs(dillo, 1), ElementsAre(Strings{"https://example.org/a b"}));
  EXPECT_THAT(wait_for_runs(opera, 1), ElementsAre(Strings{"ftp://example.org/"}));
  EXPECT_FALSE(open("irc://example.org/"));
}

TEST_F(OpenUri, RunsTextProgramsInTheTerminal) {
  const RecordingProgram lynx("lynx");
  EXPECT_FALSE(open("http://a/"));
  EXPECT_FALSE(korvan_vfs_get_terminal_command());

  const RecordingProgram eterm("Eterm");
  // The blank at the end lets the command to run be appended directly.
  EXPECT_EQ(korvan_vfs_get_terminal_command(), eterm.path() + " --exec ");
  // Made after Eterm, yet preferred to it in the run below.
  const RecordingProgram terminal("zelk4-terminal");
  ASSERT_TRUE(open("http://a/"));
  EXPECT_THAT(wait_for_runs(terminal, 1), ElementsAre(Strings{"-x", lynx.path(), "http://a/"}));
}

TEST(MailReaders, GetEveryAttachment) {
  const char* one = "mailto:me@a?attach=file:///a%20b&subject=x";
  const char* two = "mailto:?attach=file:///a%20b&attach=file:///c%25s";
  // The readers differ in what they take. thunderbird gets the addresses of the files still
  // escaped, in single quotes if there are several, while sylpheed and mutt get decoded paths:
  // /c%25s is decoded once, to /c%s. A missing recipient leaves an empty argument for mutt, a
  // missing attachment one for kmail.
  const struct {
    const char* reader;
    const char* uri;
    Strings arguments;
  } cases[] = {
      {"thunderbird", one, {"-compose", "to=me@a,attachment=file:///a%20b"}},
      {"thunderbird", two, {"-compose", "to=,attachment='file:///a%20b,file:///c%25s'"}},
      {"claws-mail", two, {"--compose", "?attach=file:///a%20b&attach=file:///c%25s"}},
      {"sylpheed", one, {"--attach", "/a b", "--compose", "me@a"}},
      {"mutt", two, {"-a", "/a b", "-a", "/c%s", ""}},
      {"kmail", "mailto:me@a", {"--attach", "", "--composer", "me@a"}},
  };
  for (const auto& [reader, uri, arguments] : cases)
    EXPECT_EQ(compose_arguments(reader, uri), arguments);
  EXPECT_FALSE(compose_arguments("unknown", one));
  EXPECT_FALSE(compose_arguments("seamonkey", "http://a/"));
}

TEST_F(OpenUri, OpensAFileWithItsApplicationAndRunsAProgram) {
  const RecordingProgram editor("editor");
  const RecordingProgram script("script");
  install("editor.desktop", "Exec=editor");
  make_file(user_file("defaults.list"), "application/x-up=editor.desktop");

  // The script is given as a plain path, the other file as an address with a colon in its name;
  // both forms have to work.
  ASSERT_TRUE(open(script.path()) && open("file://" + make_file("a:b.up")));
  EXPECT_THAT(wait_for_runs(script, 1), ElementsAre(IsEmpty()));
  EXPECT_THAT(wait_for_runs(editor, 1), ElementsAre(Strings{in_home("a:b.up")}));

  EXPECT_FALSE(open(make_file("a.other")));
  EXPECT_THAT(error.message(), HasSubstr("No application"));
}

TEST_F(OpenUri, FailsOnLinksThatGoInACircle) {
  const auto link = [](const char* name, const char* target) {
    return make_file(
        name, "[Desktop Entry]\nType=Link\nName=Link\nURL=file://" + in_home(target) + "\n", 0755);
  };
  // b points to a and a back to b, so opening a has to end with an error and not go round without
  // end.
  link("b.desktop", "a.desktop");
  EXPECT_FALSE(open(link("a.desktop", "b.desktop")));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_LOOP)) << error.message();
}

} // namespace
