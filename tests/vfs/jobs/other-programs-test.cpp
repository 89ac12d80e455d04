// Another program acts on the files while a job copies or moves them: a source goes only once its
// copy is in place, whole and holds what the source held, and nothing outside the trees is read,
// written or removed.
#include "faults.h"
#include "job-fixture.h"
#include "support/main-loop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using OtherPrograms = VfsTest;

// A file of several steps of the copy, so that another program can act while it is half written.
const std::string big_content(20000, 'x');

// Until the coarse clock that stamps files has passed the file's change time, a change would leave
// that time as it is.
void wait_past_change_time(const std::string& file) {
  struct stat status {};
  ASSERT_EQ(lstat(file.c_str(), &status), 0);
  ASSERT_TRUE(run_until([&] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec > status.st_ctim.tv_sec ||
           (now.tv_sec == status.st_ctim.tv_sec && now.tv_nsec > status.st_ctim.tv_nsec);
  }));
}

// Writes new bytes of the same length over the file's own and sets its times back, as a program
// that wants to hide the change would.
int rewrite_in_place(const std::string& file, const std::string& content) {
  struct stat before {};
  if (lstat(file.c_str(), &before) != 0)
    return errno;
  {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out << content;
  }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0 ? 0 : errno;
}

Strings said_all(const Transcript& said) {
  Strings all = said.questions;
  all.insert(all.end(), said.errors.begin(), said.errors.end());
  return all;
}

struct LostCopy {
  const char* name;
  // Relative to the other disk, or in the home.
  std::string source;
  std::string target;
  // The half-written copy, which another program removes.
  std::function<std::string()> partial;
};

TEST_F(OtherPrograms, ASourceStaysWhenItsCopyIsRemovedWhileItIsWritten) {
  become_unprivileged();
  const std::string disk = other_file_system();
  const LostCopy cases[] = {
      {"file", in_home("big"), join_path(disk, "big"), [=] { return join_path(disk, "big"); }},
      {"file in a folder", in_home("folder/big"), join_path(disk, "folder"),
       [=] { return join_path(disk, "folder/big"); }},
      {"trashed from another disk", join_path(disk, "big"), "trash:///big",
       [] { return join_path(g_get_user_data_dir(), "Trash/files/big"); }},
  };
  for (const LostCopy& each : cases) {
    SCOPED_TRACE(each.name);
    make_file(each.source, big_content);
    const std::string source =
        each.source.ends_with("folder/big") ? in_home("folder") : each.source;
    Transcript said;
    {
      const Fault remove_partial("copy_file_range",
                                 [&] { return unlink(each.partial().c_str()) == 0 ? 0 : errno; });
      said = finish(
          korvan_vfs_move_file(path_of(source).get(), path_of(each.target).get(), nullptr), {no});
    }
    EXPECT_EQ(content_of(each.source), big_content);
    EXPECT_THAT(said_all(said), Contains(HasSubstr("big")));
    remove_tree(source);
    remove_tree(join_path(disk, "folder"));
    remove_tree(join_path(disk, "big"));
  }
}

// Another program writes into the source in place while it is moved to another disk, and sets its
// modification time back. Its change time still tells.
TEST_F(OtherPrograms, AMoveKeepsASourceRewrittenWithItsTimeSetBack) {
  become_unprivileged();
  const std::string disk = other_file_system();
  for (const char* name : {"big", "folder/big"}) {
    SCOPED_TRACE(name);
    const std::string file = make_file(name, big_content);
    const std::string changed(big_content.size(), 'y');
    wait_past_change_time(file);
    const std::string top = std::string(name) == "big" ? "big" : "folder";
    Transcript said;
    {
      const Fault rewrite("copy_file_range", [&] { return rewrite_in_place(file, changed); });
      said = finish(
          korvan_vfs_move_file(path_of(top).get(), path_of(join_path(disk, top)).get(), nullptr),
          {no});
    }
    EXPECT_EQ(content_of(file), changed);
    EXPECT_THAT(said.questions, Contains(HasSubstr("may have changed")));
    remove_tree(top);
    remove_tree(join_path(disk, top));
  }
}

// On a file system of whole seconds, another program rewrites the start of the source in place
// once that has been copied. Its stamp tells nothing when that comes within the second of its last
// change, which a try may miss; the source must stay either way.
TEST_F(OtherPrograms, AMoveKeepsASourceRewrittenWithinTheSecondOfItsLastChange) {
  become_unprivileged();
  const std::string disk = other_file_system();
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  const struct {
    const char* name;
    std::string source;
    std::string target;
    std::string file;
    std::string copy;
  } cases[] = {
      {"file", in_home("big"), join_path(disk, "big"), in_home("big"), join_path(disk, "big")},
      {"file in a folder", in_home("folder"), join_path(disk, "folder"), in_home("folder/big"),
       join_path(disk, "folder/big")},
      {"trashed from another disk", join_path(disk, "folder"), "trash:///folder",
       join_path(disk, "folder/big"), join_path(trash, "files/folder/big")},
  };
  const std::string changed = "yyyy" + big_content.substr(4);
  constexpr int most_tries = 50;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    for (int tries = 1;; ++tries) {
      make_file(each.file, big_content);
      struct stat made {};
      ASSERT_EQ(lstat(each.file.c_str(), &made), 0);
      bool within_the_second = false;
      Transcript said;
      {
        const WholeSeconds whole_seconds;
        const Fault rewrite({"copy_file_range", "read", "write"}, 1, [&] {
          struct stat copied {};
          if (lstat(each.copy.c_str(), &copied) != 0 || copied.st_size < 4)
            return Fault::not_yet;
          {
            std::fstream out(each.file, std::ios::in | std::ios::out | std::ios::binary);
            out << "yyyy";
          }
          struct stat now {};
          within_the_second =
              lstat(each.file.c_str(), &now) == 0 && now.st_ctim.tv_sec == made.st_ctim.tv_sec;
          return 0;
        });
        said = finish(
            korvan_vfs_move_file(path_of(each.source).get(), path_of(each.target).get(), nullptr),
            {no});
      }
      EXPECT_TRUE(content_of(each.file) == changed) << "The rewritten source has not stayed";
      EXPECT_THAT(said.questions, Contains(HasSubstr("may have changed")));
      remove_tree(each.source);
      remove_tree(each.target);
      remove_tree(trash);
      if (within_the_second || HasFailure())
        break;
      ASSERT_LT(tries, most_tries) << "No rewrite came within the second of the file's change";
    }
  }
}

struct SecondName {
  const char* name;
  // What another program does to the second name once the first has been copied and removed.
  std::function<int(const std::string& second)> act;
  // What the second name holds afterwards, at its source or at its target.
  const char* at_source;
  const char* at_target;
};

// A move to another disk of a file with two names links the second to the copy of the first only
// while the file is as it was when that copy was made.
TEST_F(OtherPrograms, ASecondNameIsLinkedOnlyToACopyOfWhatItHolds) {
  become_unprivileged();
  const std::string disk = other_file_system();
  const SecondName cases[] = {
      {"written in place, its time set back",
       [](const std::string& second) { return rewrite_in_place(second, "SHARED"); }, nullptr,
       "SHARED"},
      {"saved anew",
       [&](const std::string& second) {
         const std::string saved = make_file(join_path(disk, "saved"), "changed");
         return rename(saved.c_str(), second.c_str()) == 0 ? 0 : errno;
       },
       "changed", nullptr},
  };
  for (const SecondName& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string first = make_file(join_path(disk, "first"), "shared");
    const std::string second = join_path(disk, "second");
    ASSERT_EQ(link(first.c_str(), second.c_str()), 0);
    wait_past_change_time(first);
    Transcript said;
    {
      // As the first name is removed.
      const Fault act({"remove", "unlink", "unlinkat"}, 1, [&] {
        unlink(first.c_str());
        return each.act(second);
      });
      said = finish(
          korvan_vfs_move_files(paths_of({first, second}), paths_of({"first", "second"}), nullptr),
          {no});
    }
    EXPECT_EQ(content_of("first"), "shared");
    if (each.at_target) {
      EXPECT_TRUE(said.quiet());
      EXPECT_EQ(content_of("second"), each.at_target);
      EXPECT_FALSE(exists(second));
    }
    if (each.at_source) {
      EXPECT_EQ(content_of(second), each.at_source);
      EXPECT_THAT(said_all(said), Contains(HasSubstr("second")));
    }
    for (const std::string& name : {first, second, in_home("first"), in_home("second")})
      remove_tree(name);
  }
}

// Another program moves a folder away and puts a link to a folder outside in its place.
void swap_for_link(const std::string& folder, const std::string& outside) {
  std::filesystem::rename(folder, in_home("moved away"));
  std::filesystem::create_symlink(outside, folder);
}

// A move to another disk links the second name of a file to the first one's copy. Just before,
// another program puts a link to a folder outside in place of the folder that holds that copy,
// which holds a file of the same name. Neither that file nor its folder gets a new name.
TEST_F(OtherPrograms, ASecondNameIsLinkedOnlyToTheCopyThatTheJobMade) {
  become_unprivileged();
  const std::string source = join_path(other_file_system(), "tree");
  make_tree(source, {{"a/first", "shared"}});
  ASSERT_EQ(link(join_path(source, "a/first").c_str(), join_path(source, "second").c_str()), 0);
  make_tree("outside", {{"a/first", "theirs"}});
  {
    const Fault swap("linkat", [] {
      swap_for_link(in_home("tree/a"), in_home("outside/a"));
      return 0;
    });
    finish(korvan_vfs_move_file(path_of(source).get(), path_of("tree").get(), nullptr), {no});
  }
  struct stat theirs {};
  ASSERT_EQ(lstat(in_home("outside/a/first").c_str(), &theirs), 0);
  EXPECT_EQ(theirs.st_nlink, 1U);
  EXPECT_EQ(content_of("outside/a/first"), "theirs");
  EXPECT_EQ(content_of("tree/second"), "shared");
}

std::string chain(int depth) {
  std::string names;
  for (int level = 0; level < depth; ++level)
    names += "d/";
  return names;
}

struct SwappedTarget {
  const char* name;
  bool move;
  int depth;
};

// The folder that the job made, deep in the target, is swapped for a link to a folder outside just
// as the job makes the folder below it. Nothing is written there.
TEST_F(OtherPrograms, NoTargetFolderSwappedForALinkLeadsOutAtAnyDepth) {
  become_unprivileged();
  const std::string disk = other_file_system();
  for (const SwappedTarget& each :
       {SwappedTarget{"copy, deep", false, 20}, SwappedTarget{"move to another disk", true, 2}}) {
    SCOPED_TRACE(each.name);
    const std::string source = join_path(disk, "tree");
    const std::string inner = chain(each.depth);
    make_tree(source, {{inner + "a", "mine"}, {inner + "last/c", "mine too"}});
    make_tree("outside", {{"x", "theirs"}});
    const Tree outside = tree_at("outside");
    {
      // The first makes "copy", the next the chain, the last "last".
      const Fault swap({"mkdir", "mkdirat"}, each.depth + 2, [&] {
        swap_for_link(in_home("copy/" + inner.substr(0, inner.size() - 1)), in_home("outside"));
        return 0;
      });
      finish((each.move ? korvan_vfs_move_file : korvan_vfs_copy_file)(
                 path_of(source).get(), path_of("copy").get(), nullptr),
             {no});
    }
    EXPECT_EQ(tree_at("outside"), outside);
    for (const std::string& name :
         {source, in_home("copy"), in_home("outside"), in_home("moved away")})
      remove_tree(name);
  }
}

// Just as a move to another disk removes its first source, another program swaps the source folder
// for another real folder with files of the same names. Those are not removed.
TEST_F(OtherPrograms, AMoveRemovesNothingFromAFolderPutInPlaceOfItsSource) {
  become_unprivileged();
  make_tree("tree", {{"sub/a", "mine"}, {"sub/b", "mine too"}});
  make_tree("theirs", {{"a", "theirs"}, {"b", "theirs too"}});
  const Tree theirs = tree_at("theirs");
  const std::string target = join_path(other_file_system(), "tree");
  {
    const Fault swap({"remove", "unlink", "unlinkat"}, 1, [] {
      std::filesystem::rename(in_home("tree/sub"), in_home("moved away"));
      std::filesystem::rename(in_home("theirs"), in_home("tree/sub"));
      return 0;
    });
    finish(korvan_vfs_move_file(path_of("tree").get(), path_of(target).get(), nullptr), {no});
  }
  EXPECT_EQ(tree_at(in_home("tree/sub")), theirs);
  EXPECT_EQ(tree_at(target), (Tree{{"sub", "/"}, {"sub/a", "mine"}, {"sub/b", "mine too"}}));
}

struct UnheldFolder {
  const char* name;
  std::function<int()> strike;
};

// Just as the copy opens a source folder to fill its copy, that folder becomes a link to a folder
// outside, or the process has no descriptor left. Nothing is read by paths instead: the folder is
// named, and nothing of the outside folder comes into the copy.
TEST_F(OtherPrograms, ACopyReadsNothingOfASourceFolderThatItCannotHold) {
  become_unprivileged();
  const UnheldFolder cases[] = {
      {"swapped for a link",
       [] {
         swap_for_link(in_home("tree/sub"), in_home("outside"));
         return 0;
       }},
      {"out of descriptors", [] { return EMFILE; }},
  };
  for (const UnheldFolder& each : cases) {
    SCOPED_TRACE(each.name);
    make_tree("tree", {{"sub/a", "mine"}});
    make_tree("outside", {{"a", "private"}});
    Transcript said;
    {
      // The collection opens "sub" first; the copy then opens it again to fill its copy.
      const Fault strike({"openat"}, 2, each.strike);
      said = run_copy("tree", "copy", {no});
    }
    EXPECT_FALSE(exists(in_home("copy/sub/a")));
    EXPECT_THAT(said.questions, Contains(HasSubstr(in_home("tree/sub"))));
    for (const char* name : {"tree", "copy", "outside", "moved away"})
      remove_tree(name);
  }
}

struct SwappedSource {
  const char* name;
  // Where the source lies, and the folder that another program puts in place of its own.
  std::string place;
  std::string target;
  Answers answers;
};

// As a move to the trash from another disk, or one that replaces a file on another disk by a
// folder, opens "sub" for the Nth time, another program puts a folder of its own in place of it.
// Its sources are removed only once the whole is in place, and only from the folders that were
// read: whatever the moment, each file is left somewhere.
TEST_F(OtherPrograms, ARemovalAfterTheWholeGoesOnlyIntoTheFoldersThatWereRead) {
  become_unprivileged();
  const std::string disk = other_file_system();
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  const SwappedSource cases[] = {
      {"trashed from another disk", disk, "trash:///T", {no}},
      {"replacing a file on another disk", in_home(), join_path(disk, "T"), {yes, no}},
  };
  for (const SwappedSource& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string source = join_path(each.place, "T");
    const std::string theirs = join_path(each.place, "other");
    const std::string aside = join_path(each.place, "moved away");
    for (int open = 1;; ++open) {
      SCOPED_TRACE(open);
      make_tree(source, {{"sub/a", "mine"}, {"sub/b", "mine too"}});
      make_tree(theirs, {{"a", "theirs"}, {"b", "theirs too"}});
      if (!korvan_vfs_path_is_trash(path_of(each.target).get()))
        make_file(each.target, "old");
      bool struck = false;
      Transcript said;
      {
        const Fault swap({"open", "openat"}, "sub", open, [&] {
          std::filesystem::rename(join_path(source, "sub"), aside);
          std::filesystem::rename(theirs, join_path(source, "sub"));
          struck = true;
          return 0;
        });
        said =
            finish(korvan_vfs_move_file(path_of(source).get(), path_of(each.target).get(), nullptr),
                   each.answers);
      }
      if (struck) {
        EXPECT_THAT(said.questions, Contains(HasSubstr("sub\"")));
      }
      std::multiset<std::string> left;
      for (const std::string& folder : {source, theirs, aside, join_path(disk, "T"), trash})
        for (const auto& [name, content] : tree_at(folder))
          left.insert(content);
      bool lost = false;
      for (const char* content : {"mine", "mine too", "theirs", "theirs too"})
        if (left.count(content) == 0) {
          ADD_FAILURE() << "\"" << content << "\" is lost";
          lost = true;
        }
      for (const std::string& folder : {source, theirs, aside, join_path(disk, "T"), trash})
        remove_tree(folder);
      if (!struck || lost)
        break;
    }
  }
}

} // namespace
