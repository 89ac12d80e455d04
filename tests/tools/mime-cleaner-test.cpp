/*
 * Runs the cleaner as a separate process on desktop entries written below the home, then checks
 * which files and which defaults are left. The folder's listing is compared as a whole, so each
 * test relies on finding that folder without entries of its own.
 */
#include "run-tool.h"

#include <sys/stat.h>

namespace {

using testing::AnyOf;

const std::string folder = ".local/share/applications/";
const std::string defaults = folder + "defaults.list";
const std::string heading = "[Default Applications]\n";

void install(const std::string& name, const std::string& keys) {
  make_file(folder + name, "[Desktop Entry]\nType=Application\nName=App\n" + keys + "\n");
}

Outcome clean() {
  return run_command(tool_command("sorbanel-vfs-mime-cleaner-1"));
}

TEST(MimeCleaner, MergesEntriesWithTheSameCommand) {
  install("a-usercreated.desktop", "Exec=true\nMimeType=text/plain");
  install("a-usercreated-2.desktop", "Exec=true\nMimeType=text/x-c");
  make_file(defaults, "text/plain=a-usercreated.desktop;a-usercreated-2.desktop\n");
  ASSERT_EQ(clean().status, 0);

  const Strings names = names_in(folder);
  // Either entry may survive the merge, so its name is taken from the sorted listing, where it
  // comes before "defaults.list". The assertion also guards the use of names[0] below.
  ASSERT_THAT(names, ElementsAre(HasSubstr("a-usercreated"), "defaults.list"));
  EXPECT_THAT(content_of(folder + names[0]),
              AnyOf(HasSubstr("=text/plain;text/x-c\n"), HasSubstr("=text/x-c;text/plain\n")));
  EXPECT_EQ(content_of(defaults), heading + "text/plain=" + names[0] + "\n");
}

TEST(MimeCleaner, RemovesOnlyWhatCannotRun) {
  make_file("tool", "#!/bin/sh\n", 0755);
  install("gone-usercreated.desktop", "Exec=gone");
  install("empty-usercreated.desktop", "");
  install("own-usercreated.desktop", "Exec=$HOME/tool\nMimeType=text/plain;");
  install("own-usercreated.desktop.bak", "Exec=$HOME/tool\nMimeType=text/x-c;");
  install("mail-usercreated.desktop", "Exec=sorbanel-sendto-email %F");
  // Its command is missing too, but the entry stays, as its name lacks the "-usercreated" ending.
  // In the defaults, its subfolder becomes part of its name: "suite-other.desktop".
  install("suite/other.desktop", "Exec=gone");
  make_file(defaults,
            "image/png=gone-usercreated.desktop\ntext/plain=lost.desktop;suite-other.desktop\n");

  ASSERT_EQ(clean().status, 0);
  EXPECT_THAT(names_in(folder),
              ElementsAre("defaults.list", "mail-usercreated.desktop", "mimeinfo.cache",
                          "own-usercreated.desktop", "own-usercreated.desktop.bak", "suite"));
  // The list is checked after a second run, which starts from what the first one left, so the
  // result has to withstand repetition.
  ASSERT_EQ(clean().status, 0);
  EXPECT_EQ(content_of(defaults), heading + "text/plain=suite-other.desktop\n");
}

TEST(MimeCleaner, KeepsBothEntriesWhenTheMergedOneCannotBeSaved) {
  const std::string padding = "\nComment=" + std::string(5000, 'x');
  install("a-usercreated.desktop", "Exec=true\nMimeType=text/plain;" + padding);
  install("b-usercreated.desktop", "Exec=true\nMimeType=text/x-c;" + padding);
  // The entry "lost.desktop" has no file, which gives the cleaner a reason to rewrite the list,
  // and the long type makes the list too large to save under the limit below.
  const std::string list =
      heading + "text/" + std::string(5000, 'x') + "=b-usercreated.desktop;lost.desktop\n";
  make_file(defaults, list);

  // Going over the file size limit would kill the tool with SIGXFSZ. Ignored, a state that exec
  // passes on, the signal gives way to a failed write. Two blocks are 1024 or 2048 bytes,
  // depending on the shell, well below the 5000 bytes of padding.
  run_command({"sh", "-c",
               "trap '' XFSZ; ulimit -f 2; exec " +
                   join(tool_command("sorbanel-vfs-mime-cleaner-1"), " ")});
  EXPECT_THAT(names_in(folder),
              ElementsAre("a-usercreated.desktop", "b-usercreated.desktop", "defaults.list"));
  EXPECT_EQ(content_of(defaults), list);
}

TEST(MimeCleaner, LeavesDefaultsThatItCannotRead) {
  make_folder(folder);
  // A FIFO has the list's name but is no regular file. Had the cleaner put a new list in its
  // place, the last check would find a regular one.
  ASSERT_EQ(mkfifo(in_home(defaults).c_str(), 0600), 0);
  EXPECT_THAT(clean().errors,
              HasSubstr("korvan-vfs-mime-cleaner: Failed to write defaults.list: "));
  EXPECT_FALSE(g_file_test(in_home(defaults).c_str(), G_FILE_TEST_IS_REGULAR));
}

} // namespace
