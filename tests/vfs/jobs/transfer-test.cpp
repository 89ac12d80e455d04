/*
 * Runs copy, move and link jobs on real files and checks both what each job reported and what it
 * left on disk. A test builds its files with make_tree, make_file or make_link, starts a job
 * through run_copy, run_move or finish, and compares the returned Transcript and the resulting
 * tree with what it expects. The list in braces at the end of a run answers the questions of the
 * job, and a single answer can serve several of them. A Fault in scope interferes with one system
 * call, and sources on other_file_system() force a move to copy and then remove. Steps that drop
 * root's rights come before the files they concern are made.
 */
#include "faults.h"
#include "job-fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

#include <array>
#include <cerrno>

namespace {

using Transfer = VfsTest;

TEST_F(Transfer, CopiesATreeWithItsModesAndTimesWhateverItsIndexSays) {
  // The index names just "listed", which is not there, so a copy that took its entries from it
  // would miss the others. The second name holds a newline and a byte that is not UTF-8, and the
  // link leads to itself, so it has to be copied as a link rather than followed.
  const Tree tree = {{"this-directory-raw-index", "listed\n"},
                     {"unlisted\n\xff", std::string(5'000'000, 'x')},
                     {"loop", "-> loop"},
                     {"sub", "/"},
                     {"sub/script", "#!/bin/sh"}};
  make_tree("from", tree);
  chmod(in_home("from/sub/script").c_str(), 0750);
  // The first value is the access time and the second the modification time, which is the one
  // compared below.
  const utimbuf times{1'000'000'000, 1'200'000'000};
  utime(in_home("from/sub/script").c_str(), &times);

  const Transcript said = run_copy("from", "to");
  EXPECT_TRUE(said.quiet());
  EXPECT_THAT(said.new_files, ElementsAre("to"));
  // Compared as a plain bool, so a failure does not print five million bytes.
  EXPECT_TRUE(tree_at("to") == tree);
  struct stat status {};
  stat(in_home("to/sub/script").c_str(), &status);
  EXPECT_EQ(status.st_mode & ALLPERMS, 0750);
  EXPECT_EQ(status.st_mtime, times.modtime);
}

TEST_F(Transfer, MakesFifosAnewRefusesSocketsAndReadsFilesThatMisstateTheirSize) {
  // This FIFO has no writer, so a job that opened it to read its contents would block instead of
  // finishing.
  mkfifo(in_home("fifo").c_str(), 0600);
  mknod(in_home("socket").c_str(), S_IFSOCK | 0600, 0);

  EXPECT_TRUE(run_copy("fifo", "fifo2").quiet());
  EXPECT_TRUE(exists("fifo2"));
  EXPECT_THAT(run_copy("socket", "socket2", {yes}).questions,
              ElementsAre("Failed to copy \"" + in_home("socket") + "\" to \"" +
                          in_home("socket2") +
                          "\": Special files cannot be copied.\n\nDo you want to skip it?"));
  // Files in /proc give their size as 0 and still yield text, so a copy that went by the size
  // would come out empty.
  run_copy("/proc/version", "version");
  EXPECT_THAT(content_of("version"), HasSubstr("Linux"));
}

// A file under /sys claims a page, holds a line and has no blocks, as a sparse file would.
TEST_F(Transfer, ACopyEndsWhereTheReadsOfItsSourceEnd) {
  const std::string line = "always [madvise] never\n";
  const std::string source = make_file("claims-a-page", line);
  {
    // The line has 23 bytes and the claim is 4096, so a copy that trusted the claim would add 4073
    // bytes or wait for them. The claim ends with this block, before the copy is read back.
    const ClaimedSize claimed(source, 4096);
    EXPECT_TRUE(run_copy(source, "copy").quiet());
  }
  EXPECT_EQ(content_of("copy"), line);

  // The same situation with a real file of the kernel, whose contents depend on the machine and
  // are therefore compared with the source.
  const std::string system_file = "/sys/devices/system/cpu/online";
  EXPECT_TRUE(run_copy(system_file, "online").quiet());
  EXPECT_EQ(content_of("online"), content_of(system_file));
}

TEST_F(Transfer, CopiesOntoThemselvesGetNewNames) {
  make_file("a.txt", "text");
  make_file("folder/inner");
  // A name need not be text.
  make_file("b\xff.txt", "bytes");
  // The rows depend on their order, since each one finds the copies of the rows before it. The
  // second copy of "a.txt" becomes "another" because "copy of a.txt" is taken by then. A copy of
  // "copy of a.txt" counts on from its own name, finds "another" taken as well and becomes the
  // "third", and from the 4th on the names use digits.
  for (const auto& [source, copy] : {std::pair{"a.txt", "copy of a.txt"},
                                     {"b\xff.txt", "copy of b\xff.txt"},
                                     {"copy of b\xff.txt", "another copy of b\xff.txt"},
                                     {"a.txt", "another copy of a.txt"},
                                     {"copy of a.txt", "third copy of a.txt"},
                                     {"third copy of a.txt", "4th copy of a.txt"},
                                     {"4th copy of a.txt", "5th copy of a.txt"},
                                     {"folder", "copy of folder"},
                                     {"folder", "another copy of folder"}})
    EXPECT_THAT(run_copy(source, source).new_files, ElementsAre(copy));
  // This text has come through four copies: from "a.txt" to the first, the third, the 4th and the
  // 5th.
  EXPECT_EQ(content_of("5th copy of a.txt"), "text");
  EXPECT_EQ(content_of("another copy of b\xff.txt"), "bytes");
  EXPECT_THAT(names_in("another copy of folder"), ElementsAre("inner"));
}

// The source and the target are one file under two names here, reached through a linked folder or
// a linked file. Replacing the target would therefore destroy the text that is being transferred,
// even though the user answers yes.
TEST_F(Transfer, NeverReplacesTheSourceItself) {
  make_tree("real", {{"only", "precious"}});
  make_link("alias", "real");
  // The link is absolute because a relative one would be resolved from within "links".
  make_link("links/only", in_home("real/only"));

  EXPECT_TRUE(run_move("real/only", "alias/only", {yes}).quiet());
  // Through the linked folder this is a copy onto itself, so it gets a new name instead of a
  // question, and the new file appears in "real".
  EXPECT_THAT(run_copy("real/only", "alias/only", {yes}).new_files,
              ElementsAre("alias/copy of only"));
  // Here the source is a link to the target. Putting the link in place of the file would leave it
  // pointing to itself, with the text gone.
  EXPECT_THAT(run_copy("links/only", "real/only", {yes}).questions,
              ElementsAre(HasSubstr("are the same file")));
  EXPECT_THAT(run_move("links/only", "real/only", {yes}).questions,
              ElementsAre(HasSubstr("are the same file")));
  // A link job has the same danger: "real/only" would lead to "links/only" and that back again. It
  // reports an error where the other two ask.
  EXPECT_THAT(
      finish(korvan_vfs_link_files(paths_of({"links/only"}), paths_of({"real/only"}), nullptr),
             {yes})
          .errors,
      ElementsAre(HasSubstr("are the same file")));
  EXPECT_EQ(tree_at("real"), (Tree{{"only", "precious"}, {"copy of only", "precious"}}));
}

TEST_F(Transfer, NeverReplacesALinkThatTheSourceLeadsThrough) {
  const Tree tree = {{"data", "text"}, {"first", "-> second"}, {"second", "-> data"}};
  make_tree("work", tree);
  // Renaming "first" over "second" would leave a link "second" that leads to "second", and the way
  // to "data" would be lost.
  EXPECT_THAT(run_move("work/first", "work/second", {yes}).questions,
              ElementsAre(HasSubstr("are the same file")));
  EXPECT_EQ(tree_at("work"), tree);
}

TEST_F(Transfer, AMoveRemovesOnlyWhatItHasCopied) {
  // Once the link is replaced, the name of the source means another file; a rename never looks.
  make_link("door", "first");
  // At the start "door/door" is this link. After the move "door" leads to "second", so the same
  // name then reaches "second/door", and removing the source by name would delete the precious
  // file.
  make_link("first/door", in_home("second"));
  make_file("second/door", "precious");
  EXPECT_TRUE(run_move("door/door", "door", {yes}).quiet());
  EXPECT_EQ(content_of("second/door"), "precious");
  EXPECT_EQ(tree_at("first"), Tree());

  // A document is saved while it is on its way: the copy is complete by the time it is closed.
  const std::string target = join_path(other_file_system(), "document");
  // The callback puts a new file under the name of the source while the job closes a file. It
  // returns the result of rename, which is 0 on success, so the close itself does not fail.
  const Fault fault("close", [] {
    make_file("saved", "second draft");
    return rename(in_home("saved").c_str(), in_home("document").c_str());
  });
  // Removing the source by its name now would delete the second draft, of which no copy exists.
  // The job has to notice the change and ask.
  EXPECT_THAT(run_move(make_file("document", "draft"), target, {yes}).questions,
              ElementsAre(HasSubstr("may have changed")));
  EXPECT_EQ(content_of("document"), "second draft");
}

// Replaces a file by a folder, lets the first try fail and then breaks the retry at one call after
// another. Pass 1 strikes the first call after the retry, pass 2 the second, and so on, until a
// pass runs through without a strike.
TEST_F(Transfer, ARetriedReplacementForgetsWhatTheFirstTryHadCopied) {
  for (int call = 1; !HasFailure(); ++call) {
    remove_tree("work");
    make_tree("work", {{"from/sub/file", "precious"}, {"to", "old"}});
    // This first fault makes the job ask, which gives the handler its chance to arm the next one.
    std::optional<Fault> fault(std::in_place, "rename", [] { return EIO; });
    const auto job = korvan_vfs_move_files(paths_of({"work/from"}), paths_of({"work/to"}), nullptr);
    bool retried = false;
    // The first question is answered with retry and later ones with yes, so a retry that fails
    // again ends by skipping instead of looping.
    on_signal(job, "ask", [&](const char*) {
      if (std::exchange(retried, true))
        return yes;
      // Arming inside the handler starts the count at the retry, so the calls of the first try are
      // not counted.
      fault.emplace(call, [] { return EIO; });
      return retry;
    });
    finish(job, {yes});

    ASSERT_TRUE(retried);
    // Whichever call failed, the file must still be whole in at least one of the two places. A job
    // that took the first try's copy as still valid could remove the source without having copied
    // it again.
    EXPECT_TRUE(exists("work/from/sub/file") || content_of("work/to/sub/file") == "precious")
        << Fault::struck_call();
    // No call was struck, so this pass went beyond the last call of the retry and later passes
    // would add nothing.
    if (Fault::struck_call().empty())
      break;
  }
}

TEST_F(Transfer, NeverReplacesNorFollowsWhatTheSameJobHasMade) {
  // The first pair puts a link where the others' folder and file go.
  make_tree("work", {{"a/d", "-> ../victim"}, {"b/d/file", "new"}, {"b/e", "new"}, {"c", "/"}});
  make_file("work/victim/file", "precious");
  const Transcript merged =
      finish(korvan_vfs_move_files(paths_of({"work/a/d", "work/b/d", "work/b/e"}),
                                   paths_of({"work/c/d", "work/c/d", "work/c/d/e"}), nullptr),
             {yes});
  const auto through_link = HasSubstr("leads through a link that this same operation has made");
  // One question for the folder and one for the file; both are skipped, so their sources stay in
  // "work/b".
  EXPECT_THAT(merged.questions, ElementsAre(through_link, through_link));
  EXPECT_EQ(tree_at("work/victim"), (Tree{{"file", "precious"}}));
  EXPECT_EQ(tree_at("work/b"), (Tree{{"d", "/"}, {"d/file", "new"}, {"e", "new"}}));

  // Two sources of one name: the second is refused without a question, and the job goes on.
  for (const auto operation : {korvan_vfs_copy_files, korvan_vfs_move_files}) {
    // The second pass needs an empty target, or the names left by the first would raise questions
    // about replacing.
    remove_tree("to");
    make_folder("to");
    const auto sources = paths_of(
        {make_file("x/f", "first"), make_file("y/f", "second"), make_file("z/g", "other")});
    const Transcript said =
        finish(operation(sources, paths_of({"to/f", "to/f", "to/g"}), nullptr), {yes});
    EXPECT_THAT(said.questions, ElementsAre(HasSubstr("was put there by this same operation")));
    // Asking whether to replace "f" would offer to throw away the first source, which after a move
    // exists nowhere else.
    EXPECT_THAT(said.replace_questions, IsEmpty());
    EXPECT_EQ(tree_at("to"), (Tree{{"f", "first"}, {"g", "other"}}));
    EXPECT_EQ(content_of("y/f"), "second");
  }
}

TEST_F(Transfer, AReplacingMoveOnOneDiskIsOneRename) {
  make_file("work/old", "old");
  struct stat moved {};
  // The inode is noted before the move, since a rename keeps it and a copy would get another.
  lstat(make_file("work/new", "new").c_str(), &moved);
  // A copy would need room.
  const Fault fault("copy_file_range", [] { return ENOSPC; });

  EXPECT_TRUE(run_move("work/new", "work/old", {yes}).quiet());
  struct stat status {};
  lstat(in_home("work/old").c_str(), &status);
  EXPECT_EQ(status.st_ino, moved.st_ino);
  EXPECT_EQ(tree_at("work"), (Tree{{"old", "new"}}));
}

// A rename cannot cross file systems, so the job has to copy the tree, carry over by hand what a
// rename would have kept, and then remove the source.
TEST_F(Transfer, AMoveToAnotherDiskKeepsLinksAttributesAndSpecialBits) {
  const std::string from = join_path(other_file_system(), "from");
  make_tree(from, {{"one", "shared"}, {"shared", "/"}});
  // The second name lies in a subfolder, so the job has to remember the file across folders to
  // link it instead of copying it twice.
  ASSERT_EQ(link(join_path(from, "one").c_str(), join_path(from, "shared/two").c_str()), 0);
  // An ACL that gives user 1000 the right to read.
  const std::string acl = {2, 0,   0,  0,  1,  0,  6,  0, -1, -1, -1, -1, 2,  0,  4,
                           0, -24, 3,  0,  0,  4,  0,  4, 0,  -1, -1, -1, -1, 16, 0,
                           4, 0,   -1, -1, -1, -1, 32, 0, 4,  0,  -1, -1, -1, -1};
  // The length is passed on its own because the ACL holds zero bytes, at which a C string would
  // end.
  for (const auto& [name, value] :
       {std::pair{"user.note", std::string("kept")}, {"system.posix_acl_access", acl}})
    ASSERT_EQ(setxattr(join_path(from, "one").c_str(), name, value.data(), value.size(), 0), 0);
  chmod(join_path(from, "shared").c_str(), 02755 | S_ISVTX);

  EXPECT_TRUE(run_move(from, "to").quiet());
  struct stat one {};
  struct stat two {};
  lstat(in_home("to/one").c_str(), &one);
  lstat(in_home("to/shared/two").c_str(), &two);
  EXPECT_EQ(one.st_ino, two.st_ino);
  for (const auto& [name, value] :
       {std::pair{"user.note", std::string("kept")}, {"system.posix_acl_access", acl}}) {
    // The buffer has exactly the expected size, so a longer value would make getxattr fail instead
    // of being cut.
    std::string kept(value.size(), '\0');
    EXPECT_EQ(getxattr(in_home("to/one").c_str(), name, kept.data(), kept.size()),
              ssize_t(value.size()));
    EXPECT_EQ(kept, value) << name;
  }
  EXPECT_EQ(mode_of("to/shared"), 02755 | S_ISVTX);
  EXPECT_FALSE(exists(from));
}

// One row of the set-ID test: whose file it is, whether it is moved or copied, and which
// permission bits the result must have.
struct SetIdCase {
  // Becomes part of the test's name, so it has to be unique and may hold letters, digits and
  // underscores.
  const char* name;
  // Another user's file, which only root can make.
  bool others;
  bool move;
  mode_t expected;
};

class SetIdBits : public VfsTest, public testing::WithParamInterface<SetIdCase> {};

// The job runs as root for another user's file, which makes a copy of it root's own, and as a
// plain user for the user's own, whose first write of the copy clears the bits.
TEST_P(SetIdBits, StayOnlyWithTheirOwner) {
  const SetIdCase& each = GetParam();
  constexpr uid_t other = 1000;
  if (each.others && geteuid() != 0)
    GTEST_SKIP() << "Only root can make a file another user's";
  // This has to come before the owner is read and the file is made, so that both belong to the
  // plain user.
  if (!each.others)
    become_unprivileged();
  const uid_t owner = each.others ? other : geteuid();
  const std::string source = make_file(join_path(other_file_system(), "program"), "program");
  if (each.others) {
    ASSERT_EQ(chown(source.c_str(), other, other), 0);
  }
  // This follows chown, which clears the set-ID bits of an executable file.
  ASSERT_EQ(chmod(source.c_str(), 06755), 0);

  EXPECT_TRUE((each.move ? run_move(source, "program") : run_copy(source, "program")).quiet());
  struct stat made {};
  ASSERT_EQ(lstat(in_home("program").c_str(), &made), 0);
  // A copy of another user's program belongs to root here, so 06755 must shrink to 0755, or the
  // program would run with root's rights. A move keeps the owner, and with it the bits.
  EXPECT_EQ(made.st_mode & ALLPERMS, each.expected);
  EXPECT_EQ(made.st_uid, each.move ? owner : geteuid());
  EXPECT_EQ(content_of("program"), "program");
}

INSTANTIATE_TEST_SUITE_P(Transfer, SetIdBits,
                         testing::Values(SetIdCase{"OwnCopy", false, false, 06755},
                                         SetIdCase{"OwnMove", false, true, 06755},
                                         SetIdCase{"CopyOfAnotherUsers", true, false, 0755},
                                         SetIdCase{"MoveOfAnotherUsers", true, true, 06755}),
                         [](const testing::TestParamInfo<SetIdCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Transfer, ACopyKeepsHolesAndGivesAFolderItsModeOnceItsContentsAreIn) {
  // The file is 1 GiB long and holds two blocks of 4096 bytes, at 0 and at 512 MiB.
  constexpr off_t size = off_t{1} << 30;
  // Data at the start, as most sparse files have, and in the middle; the file ends in a hole.
  constexpr std::array data_at = {off_t{0}, size / 2};
  // Root may write into a folder of mode 0555, which would hide a mode that was set too early.
  become_unprivileged();
  const std::string block(4096, 'd');
  {
    const Descriptor sparse(open(make_file("from/sparse").c_str(), O_WRONLY));
    for (const off_t at : data_at)
      ASSERT_EQ(pwrite(sparse.get(), block.data(), block.size(), at), ssize_t(block.size()));
    // The last write ends far below the full size, so this extends the file with a hole.
    ASSERT_EQ(ftruncate(sparse.get(), size), 0);
  }
  make_file("from/closed/inner", "text");
  // If the copy got this mode before its contents, the plain user could not create "inner" in it.
  chmod(in_home("from/closed").c_str(), 0555);

  EXPECT_TRUE(run_copy("from", "to").quiet());
  struct stat status {};
  stat(in_home("to/sparse").c_str(), &status);
  EXPECT_EQ(status.st_size, size);
  // st_blocks counts units of 512 bytes. The data needs 8192 bytes and the limit is 1 MiB, which
  // leaves room for the file system's own rounding, while a copy with its holes filled in would
  // take 1 GiB.
  EXPECT_LE(status.st_blocks * 512, 1 << 20);
  const Descriptor copy(open(in_home("to/sparse").c_str(), O_RDONLY));
  for (const off_t at : data_at) {
    std::string read_back(block.size(), '\0');
    EXPECT_EQ(pread(copy.get(), read_back.data(), read_back.size(), at), ssize_t(block.size()));
    EXPECT_TRUE(read_back == block) << "the block at " << at << " differs";
  }
  EXPECT_EQ(mode_of("to/closed"), 0555);
  EXPECT_EQ(content_of("to/closed/inner"), "text");
}

TEST_F(Transfer, RefusesToMoveAFolderIntoItself) {
  const Tree tree = {{"file", "text"}, {"sub", "/"}};
  make_tree("top", tree);
  make_link("alias", "top/sub");
  // The first two targets lie inside "top" by their names, the last two just through the link, so
  // comparing the paths as text would miss those.
  for (const char* target : {"top/top", "top/sub/top", "alias/top", "alias"}) {
    EXPECT_THAT(run_move("top", target, {yes}).errors, ElementsAre(HasSubstr("into itself")));
    EXPECT_EQ(tree_at("top"), tree) << target;
  }

  // Merged into its own parent, the innermost folder would land on the one that is moving.
  make_tree("a/a", {{"a/f", "inner"}, {"f", "outer"}});
  EXPECT_THAT(run_move("a/a", "a", {yes}).questions, ElementsAre(HasSubstr("into itself")));
  // The outer file has moved up to "a/f", while the inner one stayed where it was once its folder
  // was skipped.
  EXPECT_EQ(content_of("a/f") + content_of("a/a/a/f"), "outerinner");
}

TEST_F(Transfer, AMoveAsksBeforeItTakesAnyExistingName) {
  for (const bool has_rename_flags : {true, false}) {
    // The pass with the flags has to run first, since nothing in this loop brings them back.
    if (!has_rename_flags)
      forget_rename_flags();
    remove_tree("work");
    make_tree("work", {{"file", "text"}, {"dangling", "-> nowhere"}, {"folder/inner", "text"}});

    // The link leads nowhere, so a check that follows links would take the name as free, and the
    // rename would replace the link unasked.
    EXPECT_THAT(run_move("work/file", "work/dangling", {no}).replace_questions,
                ElementsAre("dangling"));
    EXPECT_THAT(run_move("work/file", "work/free").new_files, ElementsAre("work/free"));
    EXPECT_TRUE(run_move("work/folder", "work/moved").quiet());
    EXPECT_EQ(tree_at("work"), (Tree{{"free", "text"},
                                     {"dangling", "-> nowhere"},
                                     {"moved", "/"},
                                     {"moved/inner", "text"}}));
  }
}

TEST_F(Transfer, AMergingMoveKeepsWhatWasSkippedWithoutAFurtherQuestion) {
  make_tree("from", {{"clash", "new"}, {"other", "new"}});
  make_tree("to", {{"clash", "old"}});

  // The answer no keeps the old "clash" in the target. The source folder then cannot go, as it
  // still holds its own "clash", and the job must not complain about that.
  EXPECT_TRUE(run_move("from", "to", {no}).quiet());
  EXPECT_EQ(tree_at("from"), (Tree{{"clash", "new"}}));
  EXPECT_EQ(tree_at("to"), (Tree{{"clash", "old"}, {"other", "new"}}));
}

// A folder from another disk holds two names of one file, and is moved whole into the trash, or
// into a stand-in where it replaces a file of the target. The copies are all made before any source
// goes, so the removal of the first name, which changes the file, does not hold back the second.
TEST_F(Transfer, AMoveThatWaitsForTheWholeRemovesEveryNameOfAFile) {
  become_unprivileged();
  const std::string folder = join_path(other_file_system(), "folder");
  for (const char* target : {"trash:///any", "folder"}) {
    SCOPED_TRACE(target);
    make_tree(folder, {{"a/first", "shared"}});
    ASSERT_EQ(link(join_path(folder, "a/first").c_str(), join_path(folder, "second").c_str()), 0);
    // Gives the second pass a file to replace; the pass through the trash does not touch it.
    make_file("folder/second", "replaced");
    // One side is made a std::string because two char pointers would be compared by address.
    const std::string made = target == std::string("folder")
                                 ? in_home("folder")
                                 : join_path(g_get_user_data_dir(), "Trash/files/folder");

    EXPECT_TRUE(run_move(folder, target, {yes}).quiet());
    EXPECT_FALSE(exists(folder));
    struct stat first {};
    struct stat second {};
    ASSERT_EQ(lstat(join_path(made, "a/first").c_str(), &first), 0);
    ASSERT_EQ(lstat(join_path(made, "second").c_str(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino);
    EXPECT_EQ(content_of(join_path(made, "second")), "shared");
  }
}

TEST_F(Transfer, AFileReplacesAFolderOnlyIfThatIsEmpty) {
  make_tree("work", {{"file", "text"}, {"empty", "/"}, {"full/inner", "kept"}});
  EXPECT_TRUE(run_copy("work/file", "work/empty", {yes}).quiet());
  // The one answer yes serves twice: it agrees to the replacement and then skips the folder that
  // cannot be removed.
  EXPECT_THAT(run_move("work/file", "work/full", {yes}).questions,
              ElementsAre(HasSubstr("Failed to remove \"full\"")));
  EXPECT_EQ(tree_at("work"),
            (Tree{{"file", "text"}, {"empty", "text"}, {"full", "/"}, {"full/inner", "kept"}}));
}

TEST_F(Transfer, AsksAgainOnRetryWhenASourceWillNotGo) {
  become_unprivileged();
  make_file("locked/file", "text");
  // Mode 0500 lets the job read the file but not remove it from the folder, so the move can copy
  // and then gets stuck at the removal. Root would not be held up, hence the change of user above.
  chmod(in_home("locked").c_str(), 0500);

  // The retry meets the same obstacle and must ask again; the yes then skips, which leaves the
  // file in both places.
  const Transcript said = run_move("locked/file", "file", {retry, yes});
  EXPECT_THAT(said.questions, ElementsAre(HasSubstr("Failed to remove \"file\": Permission denied"),
                                          HasSubstr("Failed to remove")));
  EXPECT_EQ(content_of("locked/file") + content_of("file"), "texttext");
}

TEST_F(Transfer, AFullDiskEndsTheJobWithOneErrorThatNamesTheRealTarget) {
  const auto sources = paths_of({make_file("a", "new"), make_file("b", "new")});
  const auto targets = paths_of({make_file("to/a", "old"), "to/b"});
  const Fault fault("copy_file_range", [] { return ENOSPC; });
  // The message has to name "to/a" even if the data was being written under another name. One
  // error for two sources shows that the job stopped at the first, and the tree below shows that
  // the old file survived.
  EXPECT_THAT(finish(korvan_vfs_copy_files(sources, targets, nullptr), {yes}).errors,
              ElementsAre(HasSubstr("Failed to write data to \"" + in_home("to/a") +
                                    "\" (No space left on device)")));
  EXPECT_EQ(tree_at("to"), (Tree{{"a", "old"}}));
}

TEST_F(Transfer, ReportsProgressInBytes) {
  const auto sources =
      paths_of({make_file("a", std::string(300, 'a')), make_file("b", std::string(100, 'b'))});
  // "b2" exists already, so the job asks about it when 300 of 400 bytes are done. That makes 75
  // percent, where counting files would give 50.
  const auto job = korvan_vfs_copy_files(sources, paths_of({"a2", make_file("b2")}), nullptr);
  double percent = 0;
  on_signal(job, "percent", [&](double value) { percent = value; });
  // The question about the second file holds the worker until the progress has arrived.
  finish(job, {cancel});
  EXPECT_EQ(percent, 75);
}

TEST_F(Transfer, RefusesRootsAndDotNames) {
  const std::string home = "file://" + in_home();
  // The two roots end in a slash and count as unsupported, the dot names end in a dot and count as
  // invalid; the last check tells them apart by that character.
  for (const std::string& bad : Strings{"/", "trash:///", home + "/..", home + "/."}) {
    Error error;
    EXPECT_FALSE(korvan_vfs_copy_files(paths_of({bad}), paths_of({"x"}), error.out())) << bad;
    EXPECT_FALSE(korvan_vfs_move_files(paths_of({"x"}), paths_of({bad}), error.out())) << bad;
    EXPECT_TRUE(error.matches(bad.ends_with('.') ? G_FILE_ERROR_INVAL : G_FILE_ERROR_NOSYS));
  }
}

} // namespace
