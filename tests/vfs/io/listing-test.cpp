/*
 * Checks what listing and scanning a folder return, against small trees made in the test's home.
 * The fixture's helpers turn each result into plain strings, so a failed call and an empty folder
 * both come out as an empty list. Tests that expect a failure therefore also look at the shared
 * error, which the last call filled.
 */
#include "support/vfs-test.h"
#include "vfs/io/korvan-vfs-listing.h"

#include <sys/stat.h>

namespace {

class Listing : public VfsTest {
protected:
  // "name type" for each entry.
  Strings list(const char* folder, bool quick) {
    Strings entries;
    if (const auto infos = _korvan_vfs_io_listdir(path_of(folder).get(), error.out(), quick))
      for (const KorvanVfsInfo* info : *infos)
        entries.push_back(format_text("%s %s", info->display_name,
                                      korvan_vfs_mime_info_get_name(info->mime_info)));
    return entries;
  }

  // Takes the name from the path, since a full listing may show a title instead, as for a.desktop.
  Strings list_names(const char* folder, bool quick) {
    Strings names;
    if (const auto infos = _korvan_vfs_io_listdir(path_of(folder).get(), error.out(), quick))
      for (const KorvanVfsInfo* info : *infos)
        names.push_back(korvan_vfs_path_get_name(info->path));
    return names;
  }

  Strings scan(const char* folder, KorvanVfsScanFlags flags) {
    const auto paths =
        _korvan_vfs_io_scandir(path_of(folder).get(), &cancelled, flags, error.out());
    return paths ? names_of(*paths) : Strings();
  }

  // Scans get its address, so setting it before a call makes that call end as interrupted.
  std::atomic<bool> cancelled = false;
  Error error;
};

TEST_F(Listing, OnlyAFullOneLooksIntoFilesAndThroughLinks) {
  make_file("d/script", "#!/bin/sh\n");
  make_file("d/a.desktop", "[Desktop Entry]\nName=Title\n");
  make_link("d/link", make_folder("d/sub"));

  EXPECT_THAT(list("d", true),
              UnorderedElementsAre("script application/octet-stream", "sub inode/directory",
                                   "a.desktop application/x-desktop", "link inode/symlink"));
  // The script has no extension, so only its first line gives its type away.
  EXPECT_THAT(list("d", false),
              UnorderedElementsAre("script application/x-shellscript", "sub inode/directory",
                                   "Title application/x-desktop", "link inode/directory"));
}

// A view's passes over the files are fast when the records lie in memory in the view's order.
TEST_F(Listing, ComesInTheReverseOrderOfTheNamesBytes) {
  Strings names = {"b", "B", "a", "ab", "a b", "\u00e9t\u00e9", "Z", "~", "10", "9"};
  // 17 and 40 share no factor, so each number from 00 to 39 comes once, but out of order: 00, 17,
  // 34, 11.
  for (int i = 0; i < 40; ++i)
    names.push_back(format_text("file-%02d", (i * 17) % 40));
  for (const std::string& name : names)
    make_file("d/" + name);
  Strings expected = names;
  // Strings compare by unsigned bytes: the accented name comes first, then "~", and "9" comes
  // before "10".
  std::ranges::sort(expected, std::greater());

  EXPECT_EQ(list_names("d", true), expected);
  EXPECT_EQ(list_names("d", false), expected);
  const auto infos = korvan_vfs_io_listdir_fast(path_of("d").get(), error.out());
  ASSERT_TRUE(infos) << error.message();
  Strings fast;
  for (const KorvanVfsInfo* info : *infos)
    fast.push_back(korvan_vfs_path_get_name(info->path));
  EXPECT_EQ(fast, expected);
}

TEST_F(Listing, FailsForWhatCannotBeEntered) {
  // Root passes permission checks, so the last case would not fail for it.
  become_unprivileged();
  make_file("unsearchable/a");
  // Without the execute bit the names can still be read, but nothing in the folder can be reached.
  chmod(in_home("unsearchable").c_str(), 0600);

  const std::pair<const char*, GFileError> cases[] = {{"missing", G_FILE_ERROR_NOENT},
                                                      {"/dev/null", G_FILE_ERROR_NOTDIR},
                                                      {"unsearchable", G_FILE_ERROR_ACCES}};
  for (const auto& [folder, code] : cases) {
    EXPECT_THAT(list(folder, true), IsEmpty());
    EXPECT_TRUE(error.matches(code)) << folder << ": " << error.message();
  }
}

TEST_F(Listing, ARawIndexStandsInForTheFolderButNotForJobs) {
  make_file("d/real.txt");
  make_file("d/unlisted");
  // One name a line, a final slash marking a folder. Blank lines, dots, names with a slash inside
  // and the overlong one are dropped; the last line counts without a newline.
  make_file("d/this-directory-raw-index",
            "x/\n\n.\n../\n/\na/b\n" + std::string(5000, 'x') + "\nreal.txt\ny.png");

  EXPECT_THAT(list("d", true),
              ElementsAre("y.png image/png", "real.txt text/plain", "x inode/directory"));
  // Here x and y.png drop out, as no such files exist.
  EXPECT_THAT(list("d", false), ElementsAre("real.txt text/plain"));
  for (const auto flags : {KORVAN_VFS_SCAN_NONE, KORVAN_VFS_SCAN_FOLLOW_LINKS})
    EXPECT_THAT(scan("d", flags),
                UnorderedElementsAre("d/real.txt", "d/unlisted", "d/this-directory-raw-index"));
}

TEST_F(Listing, ARecursiveScanPutsEveryPathAfterItsDescendants) {
  make_file("d/a/b/c");
  EXPECT_THAT(scan("d", KORVAN_VFS_SCAN_RECURSIVE), ElementsAre("d/a/b/c", "d/a/b", "d/a"));

  cancelled = true;
  EXPECT_THAT(scan("d", KORVAN_VFS_SCAN_RECURSIVE), IsEmpty());
  EXPECT_TRUE(error.matches(G_FILE_ERROR_INTR));
}

TEST_F(Listing, AScanPassesOverLinksAndForbiddenFolders) {
  become_unprivileged();
  make_file("outside/file");
  make_link("d/link", "../outside");
  make_link("d/loop", "loop");
  make_link("d/to-locked", "locked");
  make_file("d/locked/secret");
  // Closed last, as the file and the folder could not be made otherwise.
  chmod(in_home("d/locked").c_str(), 0);

  EXPECT_THAT(scan("d", KORVAN_VFS_SCAN_RECURSIVE),
              UnorderedElementsAre("d/link", "d/loop", "d/to-locked", "d/locked"));
  EXPECT_THAT(scan("d", KORVAN_VFS_SCAN_RECURSIVE | KORVAN_VFS_SCAN_FOLLOW_LINKS),
              Contains("d/link/file"));
  // A link is refused as the starting folder even where its target could be read.
  for (const char* link : {"d/link", "d/loop", "d/to-locked"}) {
    scan(link, KORVAN_VFS_SCAN_RECURSIVE);
    EXPECT_TRUE(error.matches(G_FILE_ERROR_NOTDIR)) << link << ": " << error.message();
  }
}

} // namespace
