#include "faults.h"
#include "job-fixture.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/monitor/monitor-watch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

using testing::MatchesRegex;

struct Trash : VfsTest {
  static std::string in_trash(const char* name) {
    return join_path(join_path(g_get_user_data_dir(), "Trash"), name);
  }

  // Returns the new entry's URI.
  static std::string trash(const std::string& name) {
    // The name "any" has no effect on the result: the entry is named after its source.
    const Transcript said = run_move(name, "trash:///any");
    // An empty string means that the job reported no new file.
    return said.new_files.empty() ? "" : said.new_files.front();
  }

  // Gives the original path or, if the record cannot be used, the text of the error, so that a
  // test can compare either one in a single expectation.
  static std::string original_of(KorvanVfsInfo* info) {
    Error error;
    const OptionalText original = korvan_vfs_info_get_metadata(
        info, KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH, error.out());
    return original.value_or(error.message());
  }

  static VfsInfos entries() {
    return korvan_vfs_io_listdir_fast(path_of("trash:///").get(), nullptr).value();
  }
};

TEST_F(Trash, WritesARecordAndFindsAFreeName) {
  EXPECT_EQ(trash(make_file("a b", "first")), "trash:///0-a%20b");
  // The record holds the path with its space escaped as %20, while the record's own file name
  // keeps the space.
  EXPECT_THAT(content_of(in_trash("info/a b.trashinfo")),
              MatchesRegex("\\[Trash Info]\nPath=" + in_home("a%20b") +
                           "\nDeletionDate=[0-9]{4}-..-..T..:..:..\n"));
  EXPECT_EQ(mode_of(in_trash("info")), 0700);
  EXPECT_EQ(mode_of(in_trash("files")), 0700);

  // A name is free when neither folder has it. "a b" is taken by the first entry and "a b$1" by
  // this file alone, so the next one gets $2.
  make_file(in_trash("files/a b$1"), "without a record");
  EXPECT_EQ(trash(make_file("a b", "second")), "trash:///0-a%20b$2");
  EXPECT_EQ(tree_at(in_trash("files")),
            (Tree{{"a b", "first"}, {"a b$1", "without a record"}, {"a b$2", "second"}}));
}

TEST_F(Trash, MakesAMissingRecordFolderAndEmptyingForgetsStaleRecords) {
  // This makes the files folder without an info folder, which the job then has to create before it
  // can write its record.
  make_file(in_trash("files/name"), "without a record");
  EXPECT_EQ(trash(make_file("name", "new")), "trash:///0-name$1");

  // A record without an object in the files folder; the emptying has to find it although no entry
  // leads to it.
  make_file(in_trash("info/gone.trashinfo"), "[Trash Info]\nPath=/gone\n");
  EXPECT_TRUE(finish(korvan_vfs_unlink_file(path_of("trash:///").get(), nullptr)).quiet());
  EXPECT_THAT(names_in(in_trash("files")), IsEmpty());
  EXPECT_THAT(names_in(in_trash("info")), IsEmpty());
}

// Another job trashes a file while the trash is emptied: it has written the record, and has yet to
// move the file in. The record stays for the file, whether it came as the emptying read what the
// trash holds or as it removed that.
TEST_F(Trash, EmptyingKeepsARecordWrittenMeanwhile) {
  for (const char* call : {"openat", "unlinkat"}) {
    SCOPED_TRACE(call);
    make_file("folder/file");
    trash("folder");
    {
      const Fault fault(call, [] {
        // Writes just the record, which is the first half of trashing a file. The callback then
        // returns 0, so the struck call itself goes on as usual.
        std::ignore = _korvan_vfs_trash_new_info(path_of("late").get(), nullptr);
        return 0;
      });
      EXPECT_TRUE(finish(korvan_vfs_unlink_file(path_of("trash:///").get(), nullptr)).quiet());
    }
    // The second half of the other job: the file arrives under the name that its record reserved.
    ASSERT_EQ(rename(make_file("late").c_str(), in_trash("files/late").c_str()), 0);
    // Had the emptying removed the record, this would give an error text instead of the path.
    EXPECT_EQ(original_of(info_of("trash:///0-late").get()), in_home("late"));
    // Empties the trash again, so that the second pass finds the name "late" free.
    EXPECT_TRUE(finish(korvan_vfs_unlink_file(path_of("trash:///").get(), nullptr)).quiet());
  }
}

// The emptying has removed an entry and its record, and another job trashes a file of the same
// name at once: its record takes the name that is free again. A file system such as ext4 hands out
// its lowest free inode, which here is made that of the old record. Other programs may take that
// inode first, so it is tried a few times.
TEST_F(Trash, EmptyingKeepsARecordWrittenUnderANameThatItFreed) {
  const std::string record = in_trash("info/folder.trashinfo");
  // Gives 0 for a file that is missing, so the result can be compared without a separate check.
  const auto inode_of = [](const std::string& file) {
    struct stat status {};
    return lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  for (int attempt = 0; attempt < 10; ++attempt) {
    make_file("folder/file");
    trash("folder");
    // Noted while the record still exists, to tell later whether the new record got the same
    // inode.
    const ino_t freed = inode_of(record);
    bool struck_at_the_record = false;
    ino_t taken = 0;
    {
      const Fault fault("unlink", [&] {
        // Confirms that the callback struck at the intended moment, with the object gone and its
        // record still there.
        struck_at_the_record = !exists(in_trash("files/folder")) && exists(record);
        // What the job was about to do.
        std::ignore = unlink(record.c_str());
        Strings fillers;
        // Creates files until one receives the freed inode, but at most 1000. The check for an
        // empty list comes first because back() needs an element.
        while (fillers.size() < 1000 && (fillers.empty() || inode_of(fillers.back()) != freed))
          fillers.push_back(
              make_file(in_trash(format_text("info/filler %zu", fillers.size()).c_str())));
        // Frees the wanted inode once more, while the other fillers still occupy those that were
        // handed out before it. The next file made, which is the new record, is then likely to get
        // it.
        std::ignore = unlink(fillers.back().c_str());
        // What the other job does.
        std::ignore = _korvan_vfs_trash_new_info(path_of("elsewhere/folder").get(), nullptr);
        taken = inode_of(record);
        for (const std::string& filler : fillers)
          std::ignore = unlink(filler.c_str());
        // The job's own unlink is answered as if the record had gone already. Letting it run would
        // delete the new record that now has this name.
        return ENOENT;
      });
      EXPECT_TRUE(finish(korvan_vfs_unlink_file(path_of("trash:///").get(), nullptr)).quiet());
    }
    ASSERT_TRUE(struck_at_the_record);
    // Another inode would make the new record easy to tell from the old one and prove nothing, so
    // such an attempt is repeated.
    if (taken == freed) {
      ASSERT_EQ(rename(make_file("elsewhere/folder").c_str(), in_trash("files/folder").c_str()), 0);
      EXPECT_EQ(original_of(info_of("trash:///0-folder").get()), in_home("elsewhere/folder"));
      return;
    }
    // Without this the next attempt would find the name taken, and its entry would not be
    // "folder".
    std::ignore = unlink(record.c_str());
  }
  GTEST_SKIP() << "This file system hands out no freed inode again at once";
}

TEST_F(Trash, AFolderThatCannotGoWholeStaysWhereItWas) {
  const std::string folder = join_path(other_file_system(), "folder");
  const Tree tree = {{"link", "-> elsewhere"}, {"file", "text"}};
  make_tree(folder, tree);
  // The folder comes from another disk, so it has to be copied. The link needs no data and can be
  // copied, but the file fails, which leaves a partial copy to clean up.
  const Fault fault("copy_file_range", [] { return ENOSPC; });

  const Transcript said = run_move(folder, "trash:///any");
  EXPECT_THAT(said.errors, ElementsAre(HasSubstr("No space left on device")));
  EXPECT_THAT(said.new_files, IsEmpty());
  // The source must be complete, including the link, and neither the partial copy nor its record
  // may stay in the trash.
  EXPECT_EQ(tree_at(folder), tree);
  EXPECT_THAT(names_in(in_trash("files")), IsEmpty());
  EXPECT_THAT(names_in(in_trash("info")), IsEmpty());
}

// What could not be copied was skipped: the folder stays whole where it was, and the job says so
// of the folder as well.
TEST_F(Trash, AFolderWithASkippedFileStaysWholeAndIsNamed) {
  // Root could read a file of mode 0, and the first case would then skip nothing.
  become_unprivileged();
  const std::string folder = join_path(other_file_system(), "folder");
  const struct {
    const char* name;
    std::function<int(const std::string& file)> make;
  } cases[] = {
      {"unreadable file",
       [](const std::string& file) {
         make_file(file, "secret");
         return chmod(file.c_str(), 0);
       }},
      {"socket", [](const std::string& file) { return mknod(file.c_str(), S_IFSOCK | 0600, 0); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    make_tree(folder, {{"readable", "text"}});
    ASSERT_EQ(each.make(join_path(folder, "skipped")), 0);

    // The yes skips the one file. A folder moved without it would be split between two places, so
    // the job ends with an error about the folder and leaves it untouched.
    const Transcript said = run_move(folder, "trash:///any", {yes});
    EXPECT_THAT(said.questions, ElementsAre(HasSubstr("skipped")));
    EXPECT_THAT(said.errors, ElementsAre(AllOf(HasSubstr("\"" + folder + "\""),
                                               HasSubstr("was not moved to the trash"))));
    EXPECT_THAT(said.new_files, IsEmpty());
    EXPECT_THAT(names_in(folder), ElementsAre("readable", "skipped"));
    EXPECT_THAT(names_in(in_trash("files")), IsEmpty());
    EXPECT_THAT(names_in(in_trash("info")), IsEmpty());
    // The next case needs a folder without the previous skipped file.
    remove_tree(folder);
  }
}

TEST_F(Trash, GivesEachNameOfAFileFromAnotherDiskAnEntryWithARecord) {
  const std::string disk = other_file_system();
  const std::string first = make_file(join_path(disk, "first"), "text");
  const std::string second = join_path(disk, "second");
  // Both names share an inode. The second may be made as a link to the first copy, but it still
  // needs a record of its own, or it could not be restored.
  ASSERT_EQ(link(first.c_str(), second.c_str()), 0);

  // The names "one" and "two" in the targets are ignored in favour of those of the sources.
  const Transcript said = finish(korvan_vfs_move_files(
      paths_of({first, second}), paths_of({"trash:///0-one", "trash:///0-two"}), nullptr));
  EXPECT_THAT(said.new_files, UnorderedElementsAre("trash:///0-first", "trash:///0-second"));
  EXPECT_THAT(names_in(in_trash("info")),
              UnorderedElementsAre("first.trashinfo", "second.trashinfo"));
  EXPECT_EQ(tree_at(in_trash("files")), (Tree{{"first", "text"}, {"second", "text"}}));
}

TEST_F(Trash, EntriesShowTheirOriginalNames) {
  // The last name has 255 bytes, the usual limit of a file name. With ".trashinfo" its record
  // would need 265, so the entry needs a shorter name and the original one has to come from the
  // record.
  for (const std::string& name : Strings{"plain", "grüße", "bad\xff", std::string(255, 'n')}) {
    const Ref<KorvanVfsInfo> info = info_of(trash(make_file(name)));
    ASSERT_TRUE(info) << name;
    EXPECT_EQ(info->display_name, display_file_name(name));
    EXPECT_EQ(original_of(info), in_home(name));
  }
}

TEST_F(Trash, ReadsRelativeRecordsAndRefusesEscapedSlashes) {
  // The entry asked about lies inside the trashed folder, so its original path is the one in the
  // record, taken from the home folder, with "/inner" added.
  make_file(in_trash("files/folder/inner"));
  make_file(in_trash("info/folder.trashinfo"), "[Trash Info]\nPath=work/old%20name\n");
  EXPECT_EQ(original_of(info_of("trash:///0-folder/inner").get()), in_home("work/old name/inner"));

  // An escaped slash would turn one name into two path elements, so the whole path is refused.
  make_file(in_trash("info/folder.trashinfo"), "[Trash Info]\nPath=a%2Fb\n");
  EXPECT_EQ(original_of(info_of("trash:///0-folder").get()), "Invalidly escaped characters");
  // Without a usable record the entry shows the name from its URI.
  EXPECT_STREQ(info_of("trash:///0-folder")->display_name, "0-folder");
}

// Restoring would put the file outside the home, or offer to replace the home itself.
TEST_F(Trash, ARecordMustNameAPlaceWithinTheHome) {
  make_file(in_trash("files/entry"));
  // "a/../.." goes down once and up twice, so it ends above the home folder; "." and the empty
  // path mean the home itself, and "/a/../.." climbs past the root.
  for (const char* path : {"../../x", "", ".", "a/../..", "/", "/a/../.."}) {
    make_file(in_trash("info/entry.trashinfo"), format_text("[Trash Info]\nPath=%s\n", path));
    EXPECT_EQ(original_of(info_of("trash:///0-entry").get()),
              "The trash record \"" + in_trash("info/entry.trashinfo") +
                  "\" does not give a valid original path")
        << path;
  }
}

TEST_F(Trash, PathsCannotLeadOutOfIt) {
  // An entry needs a number, a dash and a real name. These lack one of them or use dots, which
  // could lead to the files folder itself or above it.
  for (const char* uri : {"trash:///", "trash:///x", "trash:///0-", "trash:///-x", "trash:///0-..",
                          "trash:///0-.", "trash:///0-a/..", "trash:///0-a/../../b"}) {
    Error error;
    EXPECT_FALSE(_korvan_vfs_trash_translate(path_of(uri).get(), error.out())) << uri;
    EXPECT_THAT(error.message(), HasSubstr("does not refer to a valid resource in the trash"));
  }
  // This number is 2 to the power of 32; cut to 32 bits it would become 0 and pass for the valid
  // "0-a".
  EXPECT_FALSE(_korvan_vfs_trash_translate(path_of("trash:///4294967296-a").get(), nullptr));
}

TEST_F(Trash, RefusesWhatMakesNoSense) {
  const std::string entry = trash(make_file("file"));
  EXPECT_THAT(run_move(entry, "trash:///other").questions,
              ElementsAre(HasSubstr("Cannot move or copy files within the trash")));
  // The data folder contains the trash, so moving it there would put it inside itself.
  EXPECT_THAT(run_move(g_get_user_data_dir(), "trash:///data").errors,
              ElementsAre(HasSubstr("into itself")));
  // The refused moves have left no records behind.
  EXPECT_THAT(names_in(in_trash("info")), ElementsAre("file.trashinfo"));

  Error error;
  EXPECT_FALSE(korvan_vfs_create_file(path_of(entry).get(), error.out()));
  EXPECT_STREQ(error.message(), "Operation not supported");
}

TEST_F(Trash, ARecordGoesOnlyWithItsObject) {
  become_unprivileged();
  make_file("stuck/locked/file");
  // The plain user cannot remove the file from this folder, so "stuck" can be trashed by a rename
  // but not deleted later.
  chmod(in_home("stuck/locked").c_str(), 0500);
  make_file("loose/file");
  trash("stuck");
  trash("loose");

  // Neither a copy of the entry nor a move of something inside it takes the entry away, so its
  // record has to stay.
  EXPECT_TRUE(run_copy("trash:///0-loose", "copy").quiet());
  EXPECT_TRUE(run_move("trash:///0-loose/file", "file").quiet());
  EXPECT_TRUE(exists("copy/file") && exists("file") && exists(in_trash("info/loose.trashinfo")));

  // The yes skips what cannot be deleted. "loose" goes together with its record, while "stuck"
  // keeps both.
  EXPECT_FALSE(finish(korvan_vfs_unlink_file(path_of("trash:///").get(), nullptr), {yes}).quiet());
  EXPECT_THAT(names_in(in_trash("files")), ElementsAre("stuck"));
  EXPECT_THAT(names_in(in_trash("info")), ElementsAre("stuck.trashinfo"));
}

TEST_F(Trash, ThePollNoticesChangesWithinOneSecond) {
  // Adds a file and then sets the folder's times to second 1000 plus the given nanoseconds. The
  // changes below differ by one nanosecond, so a poll that compared whole seconds would miss the
  // second.
  const auto change_at = [](const char* name, long nanoseconds) {
    make_file(in_trash(name));
    const timespec times[] = {{1000, nanoseconds}, {1000, nanoseconds}};
    utimensat(AT_FDCWD, in_trash("files").c_str(), times, 0);
  };
  EXPECT_STREQ(info_of("trash:///")->custom_icon, "gnome-fs-trash-empty");
  change_at("files/one", 1);
  EXPECT_STREQ(info_of("trash:///")->custom_icon, "gnome-fs-trash-full");

  // Declared before the watch, whose callback refers to it, so that it outlives the watch.
  bool changed = false;
  const MonitorWatch watch =
      MonitorWatch::directory(path_of("trash:///").get(), [&](auto...) { changed = true; });
  change_at("files/two", 2);
  EXPECT_TRUE(run_until([&] { return changed; }));
}

TEST_F(Trash, TrashCliListsAndRestoresWhatWeTrash) {
  // The name has a space, a percent sign, a hash and letters outside ASCII, which both programs
  // must escape and read alike.
  const std::string file = make_file("work/grüße 100% #1", "text");
  trash(file);

  EXPECT_THAT(run_command({"trash-list"}).output, HasSubstr(" " + file + "\n"));
  // trash-restore offers what was trashed from the current folder, hence the folder given here,
  // and the 0 picks the first offer.
  run_command({"sh", "-c", "echo 0 | trash-restore"}, in_home("work").c_str());
  EXPECT_EQ(content_of(file), "text");
  EXPECT_TRUE(entries().empty());
}

TEST_F(Trash, WeListAndRestoreWhatTrashCliTrashes) {
  const std::string folder = in_home("grüße 100% #1");
  // Both rounds trash the same path, so two entries share one original name and have to be told
  // apart by their contents.
  for (const char* content : {"first", "second"}) {
    make_file(join_path(folder, "inner"), content);
    ASSERT_EQ(run_command({"trash-put", folder}).status, 0);
  }

  Strings restored;
  for (KorvanVfsInfo* entry : entries()) {
    EXPECT_STREQ(entry->display_name, "grüße 100% #1");
    EXPECT_TRUE(run_move(korvan_vfs_path_dup_uri(entry->path), original_of(entry)).quiet());
    restored.push_back(content_of(join_path(folder, "inner")));
    // Clears the place for the next entry, which goes back to the same path and would otherwise
    // raise a question.
    remove_tree(folder);
  }
  EXPECT_THAT(restored, UnorderedElementsAre("first", "second"));
  // Moving an entry out as a whole takes its record along, even one that another program wrote.
  EXPECT_THAT(names_in(in_trash("info")), IsEmpty());
}

} // namespace
