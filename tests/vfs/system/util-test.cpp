/*
 * Exercises the small helpers for file names, sizes, URI escapes and desktop files. The first
 * three kinds are plain functions, tried with tables of input and result. The desktop file tests
 * write real files and then compare their whole content, so that an unintended change to any other
 * line shows up as well.
 */
#include "support/test.h"
#include "vfs/system/korvan-vfs-util.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

TEST(FileNames, AreCanonicalised) {
  // A trailing slash survives in "/a/b/", but a trailing "." or ".." takes its slash along. "..b"
  // and "..." are ordinary names, although they begin like the special ones.
  const std::pair<const char*, const char*> cases[] = {
      {"//a//b/./c/..", "/a/b"}, {"/..", "/"}, {"/../a", "/a"},          {"/a/.", "/a"},
      {"/a/b/", "/a/b/"},        {"/", "/"},   {"/..b/...", "/..b/..."}, {"/a/..", "/"}};
  for (const auto& [name, canonical] : cases)
    EXPECT_EQ(korvan_vfs_canonicalize_filename(name), canonical) << name;
}

TEST(FileNames, ExpandOnlyALeadingTilde) {
  EXPECT_EQ(korvan_vfs_expand_filename("~", nullptr), g_get_home_dir());
  EXPECT_EQ(korvan_vfs_expand_filename("~/a/", nullptr), in_home("a/"));
  // A tilde followed by a name asks for that user's home folder, and the rest is appended to it.
  EXPECT_EQ(korvan_vfs_expand_filename("~root/a", nullptr), "/root/a");
  // Variables are not expanded, and a tilde that is not the first character means nothing.
  EXPECT_EQ(korvan_vfs_expand_filename("$HOME/~", nullptr), "$HOME/~");

  Error error;
  EXPECT_EQ(korvan_vfs_expand_filename("~nobody-here/a", error.out()), std::nullopt);
  EXPECT_STREQ(error.message(), "Unknown user \"nobody-here\"");
  EXPECT_EQ(korvan_vfs_expand_filename("", error.out()), std::nullopt);
  EXPECT_STREQ(error.message(), "Invalid path");
}

TEST(Sizes, ChangeTheirUnitJustAboveItsSize) {
  // A unit is kept up to and including 1024 of it: 1024 is still "1024 B" and 1025 becomes "1.0
  // kB". GB is the largest unit, so 5 << 40 bytes, which is 5 * 1024 GB, reads "5120.0 GB".
  const std::pair<gint64, const char*> cases[] = {{0, "0 B"},          {1024, "1024 B"},
                                                  {1025, "1.0 kB"},    {1048576, "1024.0 kB"},
                                                  {1048577, "1.0 MB"}, {5LL << 40, "5120.0 GB"}};
  for (const auto& [size, text] : cases)
    EXPECT_EQ(korvan_vfs_humanize_size(size), text);
}

TEST(Unescaping, RefusesBrokenAndForbiddenEscapes) {
  // The result is bytes and need not be valid UTF-8, so %FF is accepted.
  EXPECT_EQ(_korvan_vfs_uri_unescape("/a%20b%FF", -1, "/", nullptr), "/a b\xff");
  // A length of 4 covers "a%41" and leaves the b out; -1 takes the whole text.
  EXPECT_EQ(_korvan_vfs_uri_unescape("a%41b", 4, nullptr, nullptr), "aA");
  // %00 would cut the string short, and %2F decodes to the slash that the third argument forbids.
  for (const char* text : {"%", "%4", "%4g", "%00", "a%2Fb"}) {
    Error error;
    EXPECT_EQ(_korvan_vfs_uri_unescape(text, -1, "/", error.out()), std::nullopt) << text;
    EXPECT_STREQ(error.message(), "Invalidly escaped characters");
  }
}

bool set_name(const std::string& file, const std::string& name, GError** error = nullptr) {
  return _korvan_vfs_desktop_file_set_string(file.c_str(), "Name", name.c_str(), error);
}

TEST(DesktopKey, IsSetInTheUsersLanguageKeepingCommentsModeAndLink) {
  // de_DE has no key of its own in the file, so the entry for plain "de" is the one to change. The
  // default and the French name stay as they are.
  g_setenv("LANGUAGE", "de_DE", true);
  const std::string real =
      make_file("real.desktop", "[Desktop Entry]\n# note\nName=a\nName[de]=b\nName[fr]=c\n", 0750);
  const std::string link = make_link("link.desktop", "real.desktop");

  EXPECT_TRUE(set_name(link, "neu"));
  EXPECT_EQ(content_of(real), "[Desktop Entry]\n# note\nName=a\nName[de]=neu\nName[fr]=c\n");
  // Replacing the link itself would cut it off from the real file, so the write has to go to the
  // target and keep its executable bit.
  EXPECT_TRUE(g_file_test(link.c_str(), G_FILE_TEST_IS_SYMLINK));
  EXPECT_TRUE(g_file_test(real.c_str(), G_FILE_TEST_IS_EXECUTABLE));

  Error error;
  EXPECT_FALSE(set_name(make_file("other.desktop", "[Other]\n"), "x", error.out()));
  EXPECT_STREQ(error.message(), "Invalid desktop file");
}

TEST(DesktopKey, AFailedWriteLeavesTheOldContentInAnyFolder) {
  // Root may write into a folder whatever its mode says, so the read-only case below means
  // something only without those rights.
  become_unprivileged();
  const std::string file = make_file("folder/a.desktop", "[Desktop Entry]\nName=old\n");
  // The limit lies between the size of the old file and the 100,000 characters of the new name, so
  // the write breaks off partway.
  const rlimit small{50'000, 50'000};
  // Crossing the limit raises a signal that ends the process by default. When it is ignored, the
  // write fails with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);

  // With 0700 a new file can be created beside the old one, with 0500 it cannot. The old content
  // has to survive the failure either way.
  for (const mode_t folder_mode : {0700, 0500}) {
    chmod(in_home("folder").c_str(), folder_mode);
    EXPECT_FALSE(set_name(file, std::string(100'000, 'x')));
    EXPECT_EQ(content_of(file), "[Desktop Entry]\nName=old\n");
  }
  // The folder is still read-only here, and a value that fits has to be written all the same.
  EXPECT_TRUE(set_name(file, "n"));
  EXPECT_EQ(content_of(file), "[Desktop Entry]\nName=n\n");
}

} // namespace
