/*
 * Runs the jobs that create, link, delete, list, count and change modes or owners against small
 * trees in the home, and checks both what they said and what they left on the disk. A test builds
 * its tree, launches a job, lets finish() answer its questions, then compares the transcript and
 * the tree. Where no answers are given, the first question is answered with cancel, so quiet()
 * also shows that nothing had to be asked. Tests that rely on a denied permission drop root's
 * rights first, as root would pass the check.
 */
#include "job-fixture.h"
#include "widgets/pixbuf/pixbuf-files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using SimpleJobs = VfsTest;

TEST_F(SimpleJobs, CreatingAsksBeforeItEmptiesAFile) {
  make_tree("work", {{"kept", "text"}, {"emptied", "text"}});
  const Strings names = {"work/new", "work/kept", "work/emptied", "missing/file"};
  // "new" asks nothing, "kept" takes the no and "emptied" the yes. As the last answer stays, the
  // failure of "missing/file" gets a yes too.
  const Transcript said = finish(korvan_vfs_create_files(paths_of(names), nullptr), {no, yes});

  EXPECT_THAT(said.questions,
              ElementsAre(HasSubstr("The file \"kept\" already exists."), HasSubstr("\"emptied\""),
                          HasSubstr("Failed to create empty file \"file\": No such file")));
  // The list names each requested path, even the file that was left alone and the one that could
  // not be made.
  EXPECT_EQ(said.new_files, names);
  EXPECT_EQ(tree_at("work"), (Tree{{"new", ""}, {"kept", "text"}, {"emptied", ""}}));
}

TEST_F(SimpleJobs, MakingFoldersStopsAtTheFirstFailure) {
  const Transcript said =
      finish(korvan_vfs_make_directories(paths_of({"one", "one", "two"}), nullptr));
  // The second "one" fails because the first has just been made. It comes as an error, not as a
  // question, and "two" is not tried.
  EXPECT_THAT(said.errors,
              ElementsAre("Failed to create directory \"" + in_home("one") + "\": File exists"));
  EXPECT_TRUE(exists("one") && !exists("two"));
}

TEST_F(SimpleJobs, LinksHoldTheAbsolutePath) {
  make_tree("work", {{"a", "text"}, {"taken", "old"}});
  // A target equal to its source asks for a fresh name: the first becomes "link to a" and the
  // second, finding that taken, "another link to a". "taken" is a different path, so there the yes
  // lets the link replace the old file.
  const Transcript said =
      finish(korvan_vfs_link_files(paths_of({"work/a", "work/a", "work/a"}),
                                   paths_of({"work/a", "work/a", "work/taken"}), nullptr),
             {yes});

  const std::string link = "-> " + in_home("work/a");
  EXPECT_THAT(said.new_files,
              ElementsAre("work/link to a", "work/another link to a", "work/taken"));
  EXPECT_EQ(
      tree_at("work"),
      (Tree{{"a", "text"}, {"link to a", link}, {"another link to a", link}, {"taken", link}}));
}

TEST_F(SimpleJobs, ALinkNeverReplacesOneThatTheSameJobMade) {
  make_tree("x", {{"f", "x"}});
  make_tree("y", {{"f", "y"}});
  make_folder("to");
  // The script says yes to everything, so only the job's own refusal can keep the first link in
  // place.
  const Transcript said = finish(
      korvan_vfs_link_files(paths_of({"x/f", "y/f"}), paths_of({"to/f", "to/f"}), nullptr), {yes});

  EXPECT_THAT(said.questions, ElementsAre(HasSubstr("was put there by this same operation")));
  EXPECT_EQ(tree_at("to"), (Tree{{"f", "-> " + in_home("x/f")}}));
}

TEST_F(SimpleJobs, DeletingTakesLinksAsTheyAreAndIgnoresTheIndex) {
  become_unprivileged();
  make_file("outside/kept", "text");
  chmod(make_folder("closed").c_str(), 0);
  // Each link would do harm or fail if followed: "loop" never resolves, "closed" cannot be opened,
  // and "outside" holds a file that must stay. The index names that same file, but must be deleted
  // as plain content.
  make_tree("work", {{"loop", "-> loop"},
                     {"to-closed", "-> ../closed"},
                     {"to-outside", "-> ../outside"},
                     {"tree/this-directory-raw-index", "../../outside/kept\n"},
                     {"tree/sub/file", "text"},
                     {"tree/sub/link", "-> " + in_home("outside")}});

  const auto doomed =
      paths_of({"work/loop", "work/to-closed", "work/to-outside", "work/tree", "work/vanished"});
  // "work/vanished" was never made, so this also checks that a missing path raises no question.
  EXPECT_TRUE(finish(korvan_vfs_unlink_files(doomed, nullptr)).quiet());
  EXPECT_THAT(names_in("work"), IsEmpty());
  EXPECT_EQ(content_of("outside/kept"), "text");
}

// A path that vanished meanwhile is no failure, even with the folder that held it.
TEST_F(SimpleJobs, DeletingWhatAnEarlierTreeTookWithItIsNoFailure) {
  make_tree("work", {{"tree/sub/file", "text"}});
  // The trees go last first, so "tree" takes the folder that held the file.
  EXPECT_TRUE(
      finish(korvan_vfs_unlink_files(paths_of({"work/tree/sub/file", "work/tree"}), nullptr))
          .quiet());
  EXPECT_THAT(names_in("work"), IsEmpty());
}

TEST_F(SimpleJobs, EmptyingATrashThatWasNeverUsedIsQuiet) {
  // Without this check, a trash left by something else would let the test pass without trying the
  // missing folder.
  ASSERT_FALSE(exists(join_path(g_get_user_data_dir(), "Trash")));
  EXPECT_TRUE(
      finish(korvan_vfs_unlink_file(korvan_vfs_path_get_for_trash().get(), nullptr)).quiet());
}

TEST_F(SimpleJobs, EmptyingTheTrashFollowsItsFolderWhereALinkLeads) {
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  make_tree("elsewhere", {{"a", "text"}, {"sub/b", "text"}});
  make_file(join_path(trash, "info/a.trashinfo"), "[Trash Info]\nPath=/a\n");
  // The record is written first because symlink() needs the Trash folder to exist already.
  symlink(in_home("elsewhere").c_str(), join_path(trash, "files").c_str());

  EXPECT_TRUE(
      finish(korvan_vfs_unlink_file(korvan_vfs_path_get_for_trash().get(), nullptr)).quiet());
  EXPECT_THAT(names_in("elsewhere"), IsEmpty());
  EXPECT_FALSE(exists(join_path(trash, "info/a.trashinfo")));
}

TEST_F(SimpleJobs, DeletingDropsTheThumbnailsOfWhatItDeletes) {
  const auto thumbnail = [](const char* folder, const char* name) {
    // The thumbnail's name is the MD5 sum of the file's URI, so it can still be worked out once
    // the file is gone.
    const std::string uri = take_text(g_filename_to_uri(in_home(name).c_str(), nullptr, nullptr));
    return join_path(thumbnail_folder(folder),
                     take_text(g_compute_checksum_for_string(G_CHECKSUM_MD5, uri.c_str(), -1)) +
                         ".png");
  };
  make_tree("work", {{"a.png", ""}, {"sub/b.png", ""}});
  make_file("kept.png");
  for (const char* folder : {"normal", "large"})
    for (const char* name : {"work/a.png", "work/sub/b.png", "kept.png"})
      make_file(thumbnail(folder, name), "picture");

  // Only "work" is named, so the job must find the thumbnails of the files below it by itself, in
  // both sizes.
  EXPECT_TRUE(finish(korvan_vfs_unlink_file(path_of("work").get(), nullptr)).quiet());
  for (const char* folder : {"normal", "large"}) {
    EXPECT_FALSE(exists(thumbnail(folder, "work/a.png")) ||
                 exists(thumbnail(folder, "work/sub/b.png")));
    EXPECT_TRUE(exists(thumbnail(folder, "kept.png")));
  }
}

TEST_F(SimpleJobs, RecursiveModeChangesStayInsideTheTree) {
  make_file("outside", "", 0600);
  make_tree("tree", {{"sub/file", ""}, {"link", "-> ../outside"}});
  const auto change = [](const char* name, int dir_mode, int file_mask, int file_mode) {
    return finish(korvan_vfs_change_mode(path_of(name).get(), KorvanVfsFileMode(0777),
                                         KorvanVfsFileMode(dir_mode), KorvanVfsFileMode(file_mask),
                                         KorvanVfsFileMode(file_mode), true, nullptr));
  };

  // Folders have all nine bits replaced and become 0710. Files lose the bits of the mask 0077 and
  // gain 0060, so the owner's 6 stays and gives 0660. Had the link been followed, "outside" would
  // have gone from 0600 to 0660 as well.
  EXPECT_TRUE(change("tree", 0710, 0077, 0060).quiet());
  EXPECT_THAT((std::array{mode_of("tree"), mode_of("tree/sub"), mode_of("tree/sub/file"),
                          mode_of("outside")}),
              ElementsAre(0710, 0710, 0660, 0600));

  // A link named as the job's own path is followed, unlike one met inside the tree.
  change("tree/link", 0, 0777, 0640);
  EXPECT_EQ(mode_of("outside"), 0640);
}

TEST_F(SimpleJobs, RecursiveOwnerChangesStayInsideTheTree) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only root can give files away";
  const auto owners = [](const char* name) {
    struct stat status {};
    stat(in_home(name).c_str(), &status);
    return format_text("%u:%u", status.st_uid, status.st_gid);
  };
  make_file("outside");
  make_tree("tree", {{"file", ""}, {"link", "-> ../outside"}});

  finish(korvan_vfs_change_owner(path_of("tree").get(), 1234, true, nullptr));
  finish(korvan_vfs_change_group(path_of("tree").get(), 77, true, nullptr));
  EXPECT_EQ(owners("tree/file"), "1234:77");
  EXPECT_EQ(owners("outside"), "0:0");
}

TEST_F(SimpleJobs, AGroupThatMayNotBeGivenIsAQuestion) {
  become_unprivileged();
  EXPECT_THAT(finish(korvan_vfs_change_group(path_of("/").get(), 77, false, nullptr)).questions,
              ElementsAre(HasSubstr("Failed to change file group of")));
}

TEST_F(SimpleJobs, ListingHandsOverFullRecordsOfANonEmptyFolder) {
  make_file("full/file", "12345");
  make_folder("empty");
  std::vector<gint64> sizes;
  for (const char* folder : {"full", "empty"}) {
    const auto job = korvan_vfs_listdir(path_of(folder).get());
    // The handler takes the front record without a check, so it relies on the signal not coming
    // for an empty folder. The single size, 5 for "12345", shows that "empty" sent none.
    on_signal(job, "infos-ready", [&](GList* infos) {
      sizes.push_back(RefList<KorvanVfsInfo>::adopt(infos).front()->size);
      return true;
    });
    finish(job);
  }
  EXPECT_THAT(sizes, ElementsAre(5));
  EXPECT_THAT(finish(korvan_vfs_listdir(path_of("missing").get())).errors, Not(IsEmpty()));
}

// The last report as "files folders unreadable", or the error.
std::string deep_count(const char* name, bool follow_links = false, guint64* size = nullptr) {
  const auto job =
      korvan_vfs_deep_count(path_of(name).get(), KorvanVfsDeepCountFlags(follow_links), nullptr);
  std::string report;
  on_signal(job, "status-ready", [&](guint64 total, guint files, guint folders, guint unreadable) {
    report = format_text("%u %u %u", files, folders, unreadable);
    if (size)
      *size = total;
  });
  const Transcript said = finish(job);
  // An error takes the place of any counts reported before it.
  return said.errors.empty() ? report : said.errors.front();
}

TEST_F(SimpleJobs, DeepCountAddsUpATree) {
  become_unprivileged();
  make_tree("tree",
            {{"this-directory-raw-index", "x\n"}, {"dangling", "-> 1234"}, {"sub/b", "123"}});
  // A folder's own size depends on the file system, so it is measured rather than written down.
  struct stat sub {};
  stat(in_home("tree/sub").c_str(), &sub);

  guint64 size = 0;
  EXPECT_EQ(deep_count("tree/sub/b", false, &size), "1 0 0");
  EXPECT_EQ(size, 3);
  EXPECT_EQ(deep_count("tree", false, &size), "3 1 0");
  // The index adds 2 bytes, the dangling link the 4 of its target's text, and "b" 3. "sub" adds
  // its own size, while "tree" itself is neither counted nor added.
  EXPECT_EQ(size, 2 + 4 + 3 + sub.st_size);

  make_link("tree/to-sub", "sub");
  make_link("tree/sub/back", "..");
  chmod(make_folder("tree/closed").c_str(), 0);
  // The two new links count as files, and "closed" only as unreadable.
  EXPECT_EQ(deep_count("tree"), "5 1 1");
  // Followed, "to-sub" becomes a second folder, and "b" and "back" are counted once through each
  // of the two. With the index and the dangling link that makes 6 files; "back" is not entered, or
  // the count would go round in circles.
  EXPECT_EQ(deep_count("tree", true), "6 2 1");
  // The same folder that is merely counted as unreadable within a tree is an error when it is the
  // one asked for.
  EXPECT_EQ(deep_count("tree/closed"), "Failed to read folder contents of \"" +
                                           in_home("tree/closed") + "\": Permission denied");
  EXPECT_EQ(deep_count("tree/missing"), "Failed to determine file info for \"" +
                                            in_home("tree/missing") +
                                            "\": No such file or directory");

  run_move("tree/sub/b", "trash:///b");
  // Only a file was put in the trash, yet the count holds one folder beside it.
  EXPECT_EQ(deep_count("trash:///"), "1 1 0");
}

} // namespace
