/*
 * Checks how identifiers become path objects and how those are written out again as names, URIs
 * and lists. Text goes in through path_of(), or through korvan_vfs_path_new() where the refusal
 * itself is of interest, and the result is compared as a URI or against a second path. Later tests
 * build on that parsing for ancestry, sets, buffers, line-based lists and translation out of the
 * trash. The last one checks that the home path survives a nested start and stop of the library.
 */
#include "support/vfs-test.h"

namespace {

using Path = VfsTest;

std::string uri_of(const std::string& identifier) {
  return korvan_vfs_path_dup_uri(path_of(identifier).get());
}

TEST_F(Path, ParsesFileNamesAndUris) {
  // In a plain name '%' is an ordinary character and turns into %25, while in a URI %20 is an
  // escape and stands for a blank. Dots are resolved in both forms: "//a//b/./c/../" loses the
  // empty parts and the "." and then drops c, which leaves /a/b. A ".." at the root stays at the
  // root.
  const std::pair<const char*, const char*> cases[] = {
      {"/", "file:///"},
      {"//a//b/./c/../", "file:///a/b"},
      {"/../a", "file:///a"},
      {"/a b%#?\xc3\xa9;", "file:///a%20b%25%23%3F%C3%A9%3B"},
      {"/!$&'()*+,-.:=@_~", "file:///!$&'()*+,-.:=@_~"},
      {"file://host/a%20b/../c", "file:///a%20b/../c"},
      {"trash:", "trash:///"},
      {"trash:///", "trash:///"},
      {"trash:0-a%20b/c", "trash:///0-a%20b/c"},
  };
  for (const auto& [identifier, uri] : cases) {
    EXPECT_EQ(uri_of(identifier), uri);
    // The URI is parsed in its turn and has to give an equal path, so writing a path and reading
    // it back loses nothing.
    EXPECT_TRUE(korvan_vfs_path_equal(path_of(identifier).get(), path_of(uri).get())) << uri;
  }
}

TEST_F(Path, RefusesEverythingElse) {
  // "Trash:/" fails because schemes are matched by case, "%zz" because it is not hexadecimal, and
  // "a%2Fb" because the decoded slash would end up inside a single name.
  for (const std::string text :
       {"", "a/b", "http://x/", "Trash:/", "trash:///%zz", "file:///a%2Fb"}) {
    Error error;
    EXPECT_EQ(korvan_vfs_path_new(text.c_str(), error.out()), nullptr);
    EXPECT_TRUE(error.matches(G_CONVERT_ERROR, G_CONVERT_ERROR_BAD_URI));
    EXPECT_EQ(error.message(), "The URI \"" + text + "\" is invalid");
  }
  // A child name that contains a slash is a caller's mistake, not bad input: it is answered with
  // null and a logged complaint. The expectation has to be in place before the call that logs.
  const ExpectedLog complaint("strchr");
  EXPECT_EQ(korvan_vfs_path_relative(path_of("/").get(), "a/b"), nullptr);
}

TEST_F(Path, TheHomeIsRecognisedHoweverItIsReached) {
  const Ref<KorvanVfsPath> home = korvan_vfs_path_get_for_home();
  const std::string name = g_get_home_dir();

  // The home folder's name already begins with a slash, so this text starts with two slashes and
  // ends with two more.
  EXPECT_TRUE(korvan_vfs_path_is_home(path_of("/" + name + "//").get()));
  EXPECT_EQ(
      korvan_vfs_path_relative(korvan_vfs_path_get_parent(home), korvan_vfs_path_get_name(home)),
      home);
  // Without its last letter the name is still a textual prefix of the home folder, which must not
  // be enough.
  EXPECT_FALSE(korvan_vfs_path_is_home(path_of(name.substr(0, name.size() - 1)).get()));
  EXPECT_FALSE(korvan_vfs_path_is_home(path_of("trash://" + name).get()));
}

TEST_F(Path, ComparesWholeChainsAndSchemes) {
  const auto is_ancestor = [](const char* path, const char* ancestor) {
    return korvan_vfs_path_is_ancestor(path_of(path).get(), path_of(ancestor).get());
  };
  EXPECT_TRUE(is_ancestor("/a/b/c", "/a"));
  EXPECT_TRUE(is_ancestor("/a", "/"));
  EXPECT_FALSE(is_ancestor("/a", "/a"));
  // "/ab/c" begins with the text "/a" but does not lie below it, so ancestry has to go by whole
  // names.
  EXPECT_FALSE(is_ancestor("/ab/c", "/a"));
  EXPECT_FALSE(is_ancestor("trash:///a/b", "/a"));

  PathSet set;
  // "/a//x" is the same path as "/a/x", while the trash path with the same names is a different
  // one. Five insertions therefore leave four elements.
  for (const char* name : {"/a/x", "/b/x", "/x", "trash:///a/x", "/a//x"})
    set.insert(path_of(name));
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(path_of("/b/x").get()));
}

TEST_F(Path, WritesIntoBuffersThatAreLargeEnough) {
  const Ref<KorvanVfsPath> path = path_of("/ab");
  char buffer[16];
  Error error;

  EXPECT_EQ(korvan_vfs_path_to_string(path, buffer, 3, error.out()), -1);
  EXPECT_TRUE(error.matches(G_FILE_ERROR_NAMETOOLONG));
  EXPECT_EQ(korvan_vfs_path_to_string(path, buffer, 4, nullptr), 4);
  EXPECT_STREQ(buffer, "/ab");
  EXPECT_EQ(korvan_vfs_path_to_uri(path, buffer, 10, error.out()), -1);
  EXPECT_STREQ(error.message(), "URI too long to fit into buffer");
  EXPECT_EQ(korvan_vfs_path_to_uri(path, buffer, 11, nullptr), 11);
}

TEST_F(Path, ListsUseUrisOnlyWhereANameWouldNotSurvive) {
  // The list puts one path on a line and its reader strips blanks at the ends. A newline in a name
  // or a blank at its end therefore forces the escaped URI, while the inner blank of "/a /b" does
  // no harm.
  const Strings names = {"/a b", "trash:///b", "/x\ny", "/ends in a blank ", "/a /b", "/"};
  const std::string text = korvan_vfs_path_list_to_string(paths_of(names));

  EXPECT_EQ(text, "/a b\ntrash:///b\nfile:///x%0Ay\nfile:///ends%20in%20a%20blank%20\n/a /b\n/");
  EXPECT_EQ(names_of(korvan_vfs_path_list_from_string(text.c_str(), nullptr)), names);
}

TEST_F(Path, ListsAreReadWhollyOrNotAtAll) {
  EXPECT_THAT(names_of(korvan_vfs_path_list_from_string("# note\n/a\r\n\n  /b \n", nullptr)),
              ElementsAre("/a", "/b"));
  Error error;
  // The first line is valid, yet the result is empty: one bad line discards the whole list.
  EXPECT_TRUE(korvan_vfs_path_list_from_string("/a\nplain words", error.out()).empty());
  EXPECT_STREQ(error.message(), "The URI \"plain words\" is invalid");
}

TEST_F(Path, TranslatesOnlyOutOfTheTrash) {
  // The first name below the trash root carries a number and the entry's name: "0-a" leads to the
  // entry a in the user's own trash folder, and "b" is then looked for inside it.
  const Ref<KorvanVfsPath> real = _korvan_vfs_path_translate(path_of("trash:///0-a/b").get(),
                                                             KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  ASSERT_TRUE(real);
  EXPECT_EQ(korvan_vfs_path_dup_string(real), join_path(g_get_user_data_dir(), "Trash/files/a/b"));

  Error error;
  EXPECT_EQ(_korvan_vfs_path_translate(real, KORVAN_VFS_PATH_SCHEME_TRASH, error.out()), nullptr);
  EXPECT_TRUE(error.matches(G_FILE_ERROR_INVAL));
}

TEST_F(Path, OutlivesAnInnerShutdown) {
  const Ref<KorvanVfsPath> home = korvan_vfs_path_get_for_home();
  // This start is nested in the one that already holds, so the matching shutdown must leave the
  // shared home path alone.
  korvan_vfs_init();
  korvan_vfs_shutdown();
  EXPECT_EQ(korvan_vfs_path_get_for_home(), home);
}

} // namespace
