/*
 * Exercises the file object and its cached record against real files on disk: identity per path,
 * guessed records that become full ones when asked, change and destroy signals, renaming, emblems
 * and drop decisions. A typical test makes a file, fetches its object, alters the disk behind its
 * back and compares what the getters then say. An object lives only while someone holds a
 * reference, so tests keep a Ref wherever the record must last between two steps. The replacement
 * helpers prepare a reading whose size and whole-second times match the newer file, which leaves
 * only the inode and the nanoseconds to tell both states apart.
 */
#include "model-and-views/model/korvan-file-monitor.h"
#include "support/model-test.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <tuple>

namespace {

using Files = ModelTest;
using FileRights = UnprivilegedModelTest;

// The file as a listing of its folder leaves it: with a guessed record.
Ref<KorvanFile> listed(const std::string& name) {
  // The folder stays referenced while file_at fetches the entry, so the object that the listing
  // made is still there to be found. The expectation guards the callers: with a full record they
  // would no longer test how a guess is replaced.
  const Ref<KorvanFile> parent = file_at(take_text(g_path_get_dirname(name.c_str())));
  const Ref<KorvanFolder> folder = korvan_folder_get_for_file(parent);
  Ref<KorvanFile> file = file_at(name);
  EXPECT_TRUE(korvan_file_get_info(file)->is_guess) << name;
  return file;
}

TEST_F(Files, OnePathIsOneObjectForAsLongAsItIsHeld) {
  const std::string name = make_file("a b.txt");
  Ref<KorvanFile> file = file_at(name);
  // The space in the name covers a character that a URI has to escape, so the way there and back
  // is more than copying a path.
  EXPECT_EQ(korvan_file_get_for_uri(korvan_file_dup_uri(file).c_str()), file);
  file.reset();
  // The table must not keep the object alive by itself: once the last reference is gone, the
  // lookup finds nothing.
  EXPECT_EQ(korvan_file_cache_lookup(path_of(name).get()), nullptr);

  Error error;
  // A plain path goes in here instead of a URI, and the missing file has to come back as a null
  // result together with the error.
  EXPECT_FALSE(korvan_file_get_for_uri(in_home("missing").c_str(), error.out()));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_NOENT));
  EXPECT_FALSE(korvan_file_get_parent(file_at("/").get(), error.out()));
  EXPECT_STREQ(error.message(), "The root folder has no parent");
}

TEST_F(Files, AListedFileAnswersWithTrueValues) {
  // Each call makes a new script under its own name, so every getter below meets a guessed record
  // first and must answer from the disk. The content "#!/bin/sh\n" is 10 bytes long, the size
  // expected further down.
  const auto script = [](const char* name, mode_t mode) {
    return listed(make_file(name, "#!/bin/sh\n", mode));
  };
  EXPECT_EQ(korvan_file_get_size(script("a.sh", 0644).get()), 10);
  EXPECT_EQ(korvan_file_get_mode_string(script("b.sh", 0640).get()), "-rw-r-----");
  EXPECT_GT(korvan_file_get_date(script("c.sh", 0644).get(), KORVAN_FILE_DATE_MODIFIED), 0);
  EXPECT_FALSE(korvan_file_is_executable(script("d.sh", 0644).get()));
  EXPECT_TRUE(korvan_file_is_executable(script("e.sh", 0755).get()));
  // Extensions read the record directly instead of through a getter, so asking for it must also
  // fill in the true size first.
  const Ref<KorvanFile> seen_by_extensions = script("f.sh", 0644);
  EXPECT_EQ(korvanx_file_info_get_vfs_info(KORVANX_FILE_INFO(seen_by_extensions.get()))->size, 10);
  // The size is that of the ten-byte target a.sh, not that of the link itself.
  EXPECT_EQ(korvan_file_get_size(listed(make_link("link", "a.sh")).get()), 10);
}

TEST_F(Files, ModeStringsShowTheSpecialBits) {
  // In 01777 the leading 1 is the sticky bit, shown as t in the last place. In 04644 the leading 4
  // is the set-user-ID bit, shown as s in the owner's third place although 0644 gives the owner no
  // right to execute.
  chmod(make_folder("sticky").c_str(), 01777);
  chmod(make_file("suid").c_str(), 04644);
  mkfifo(in_home("pipe").c_str(), 0600);
  EXPECT_EQ(korvan_file_get_mode_string(file_at("sticky").get()), "drwxrwxrwt");
  EXPECT_EQ(korvan_file_get_mode_string(file_at("suid").get()), "-rwsr--r--");
  EXPECT_EQ(korvan_file_get_mode_string(file_at("pipe").get()), "frw-------");
}

TEST_F(Files, OnlyADifferingRecordIsAChange) {
  const Ref<KorvanFile> file = file_at(make_file("a.txt", "one"));
  const SignalCount changed(file, "changed");
  // Reads the path afresh and hands the record in from outside, as one who has just looked at the
  // disk would. The file object for that path already exists, so the record is compared with the
  // one it holds.
  const auto offer_full_record = [&] {
    korvan_file_get_for_info(
        korvan_vfs_info_new_for_path(korvan_file_get_path(file), nullptr).get());
  };
  // Gives the file a full record before the first offer, so that the offer differs in nothing and
  // must stay silent.
  korvan_file_ensure_info(file);
  offer_full_record();
  EXPECT_EQ(changed(), 0);

  make_file("a.txt", "longer");
  offer_full_record();
  EXPECT_EQ(changed(), 1);
  EXPECT_EQ(korvan_file_get_size(file), 6);
}

// Renaming over gives the name another inode, while writing in place keeps the inode and shows
// only in the time stamps. A check of just one of these would miss the other way.
enum class Replacement { renaming_over, writing_in_place };

// Returns void because the ASSERT macros leave the function with a plain return. A failure here
// therefore does not stop the caller, which has to check its own result.
void replace(const std::string& name, std::string_view content, Replacement how) {
  if (how == Replacement::renaming_over) {
    // The new content is complete before it takes the name, so the name never points to a missing
    // or half-written file.
    ASSERT_EQ(rename(make_file(name + ".new", content).c_str(), name.c_str()), 0);
  } else {
    // Without O_TRUNC the old bytes are overwritten from the start and the file never shrinks to
    // zero. That leaves exactly the new content only if both texts have the same length, which the
    // test asserts beforehand.
    const Descriptor file(open(name.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(file && write_all(file.get(), content));
  }
}

// Where the kernel stamps files from a clock that moves only every few milliseconds, a write just
// after the last change would carry that change's very time. So this waits until that clock has
// passed the stamp, as it soon does. Without the main loop, which would hear of the change.
void wait_for_the_clock_to_pass(const timespec& stamp) {
  const auto has_passed = [&] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // Tuples compare the seconds first and the nanoseconds only on a tie: 6 s 0 ns is later than 5
    // s 900 ns. The comparison is strict, because an equal time could still be stamped on the next
    // write.
    return std::tie(now.tv_sec, now.tv_nsec) > std::tie(stamp.tv_sec, stamp.tv_nsec);
  };
  while (!has_passed()) {
  }
}

// What the file looked like before another program replaced it with one of the same size, in the
// same second: a full reading of the old state.
Ref<KorvanVfsInfo> replace_after_reading(const std::string& name, const std::string& before,
                                         const std::string& after, Replacement how) {
  // Whole seconds tell nothing apart only while the clock stays in one of them.
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Every attempt starts again from the old content, since a failed one has left the new content
    // behind.
    make_file(name, before);
    // The reading and the stat below describe the same state, as nothing writes to the file
    // between them.
    Ref<KorvanVfsInfo> reading = korvan_vfs_info_new_for_path(path_of(name).get(), nullptr);
    struct stat read {
    }, now{};
    EXPECT_EQ(stat(name.c_str(), &read), 0);
    // The change time is the one to wait for, because every write and rename sets it from the
    // kernel's clock and no program can set it back.
    wait_for_the_clock_to_pass(read.st_ctim);
    replace(name, after, how);
    EXPECT_EQ(stat(name.c_str(), &now), 0);
    // If the old file is stamped at 12.998 s and the new one at 13.002 s, whole seconds already
    // tell them apart. The attempt then proves nothing and is repeated.
    const bool same_second = now.st_mtime == read.st_mtime && now.st_ctime == read.st_ctime;
    // All three must agree for the states to look alike. A rename normally shows in the inode, a
    // write in place in the nanoseconds.
    const bool same_moment = now.st_ino == read.st_ino &&
                             now.st_mtim.tv_nsec == read.st_mtim.tv_nsec &&
                             now.st_ctim.tv_nsec == read.st_ctim.tv_nsec;
    if (same_second && !same_moment)
      return reading;
  }
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded here and
  // the null result makes the caller stop.
  ADD_FAILURE() << "never replaced within one second";
  return nullptr;
}

// The refiner reads a file in another thread while the file is replaced. The monitor reports the
// change and the file is asked about again, before the main loop gets to the first reading.
TEST_F(Files, AReadingIsTakenOnlyForTheStateThatItRead) {
  // The text around the padding in the later document, {"a": " and "}, takes 7 + 2 = 9 characters.
  // With size() - 9 times x between them it is exactly as long as the schema, so the size gives
  // nothing away.
  const std::string json_schema = R"({"$schema": "https://json-schema.org/draft/2020-12/schema"})";
  const struct {
    const char* name;
    std::string before;
    std::string after;
    // The type and title expected once the newer content has been read. The launcher must keep its
    // file name as title and not the a.pdf that its Name key claims.
    const char* type;
    const char* title;
  } cases[] = {
      {"a.json", json_schema, R"({"a": ")" + std::string(json_schema.size() - 9, 'x') + R"("})",
       "application/json", "a.json"},
      // Another program's launcher, which wants to pass for a document.
      {"a.desktop", "[Desktop Entry]\nName=Notes\nExec=edit\n",
       "[Desktop Entry]\nName=a.pdf\nExec=evil\n", "x-korvan/suspected-malware", "a.desktop"},
  };
  for (const Replacement how : {Replacement::renaming_over, Replacement::writing_in_place})
    for (const auto& [base, before, after, type, title] : cases) {
      // The enum value names the folder, 0 or 1, so that both ways use the same base names without
      // meeting each other's files.
      const std::string name = make_folder(format_text("%d", int(how))) + "/" + base;
      ASSERT_EQ(before.size(), after.size());
      const Ref<KorvanFile> file = listed(make_file(name, before));
      // Keeps the record that was current when the first reading was asked for. It is handed back
      // along with that reading to say which question it answers, so it has to survive the reload.
      const Ref<KorvanVfsInfo> asked = share(korvan_file_get_info(file));
      const Ref<KorvanVfsInfo> old_reading = replace_after_reading(name, before, after, how);
      ASSERT_TRUE(old_reading);

      korvan_file_reload(file);
      const Ref<KorvanVfsInfo> asked_again = share(korvan_file_get_info(file));
      // Refused, because the file holds another record by now and the reading tells of content
      // that is gone. Accepting it would bring back the old type.
      EXPECT_FALSE(korvan_file_take_full_info(file, asked, old_reading)) << name;
      // The same call succeeds when the record is the current one and the reading is fresh, so the
      // refusal above is not just a general one.
      EXPECT_TRUE(korvan_file_take_full_info(
          file, asked_again, korvan_vfs_info_new_for_path(korvan_file_get_path(file), nullptr)))
          << name;

      const KorvanVfsInfo* info = korvan_file_get_info(file);
      EXPECT_STREQ(korvan_vfs_mime_info_get_name(info->mime_info), type) << name;
      EXPECT_STREQ(info->display_name, title) << name;
      EXPECT_FALSE(korvan_file_is_executable(file)) << name;
    }
}

TEST_F(Files, ReloadingAListedFileNoticesItsDeletion) {
  Ref<KorvanFile> file = listed(make_file("a.txt"));
  const Ref<KorvanFileMonitor> monitor = korvan_file_monitor_get_default();
  Strings events;
  Connections connections;
  // The monitor only reports the loss, and this handler destroys the file in answer. The event is
  // noted before that call, because "destroy" is emitted from within it.
  connections += connect_signal(monitor, "file-destroyed", [&] {
    events.emplace_back("file-destroyed");
    korvan_file_destroy(file);
  });
  connections += connect_signal(file, "destroy", [&] { events.emplace_back("destroy"); });
  remove_tree("a.txt");
  // No main loop runs after the removal, so the reload itself must notice it and emit both signals
  // before it returns.
  korvan_file_reload(file);
  EXPECT_THAT(events, ElementsAre("file-destroyed", "destroy"));
}

TEST_F(Files, ADestroyedFileMakesRoomForItsSuccessor) {
  Ref<KorvanFile> old_file = file_at(make_file("a.txt"));
  // Destroying takes the object out of the table although it is still held, so the next request
  // for the path makes a new one.
  korvan_file_destroy(old_file);
  const Ref<KorvanFile> successor = file_at("a.txt");
  EXPECT_NE(successor, old_file);
  // The old object dies after its successor has moved in. Its end must not clear the table entry,
  // which belongs to the successor now.
  old_file.reset();
  EXPECT_EQ(file_at("a.txt"), successor);
}

TEST_F(Files, ARecordThatWasHandedOutNeverChanges) {
  const Ref<KorvanFile> file = file_at(make_folder("folder"));
  const Ref<KorvanVfsInfo> shared = share(korvan_file_ensure_info(file));
  // Invalidating must give the file another record instead of clearing this one in place, since
  // others may still be reading it.
  korvan_file_invalidate_info(file);
  EXPECT_EQ(shared->type, KORVAN_VFS_FILE_TYPE_DIRECTORY);
  EXPECT_FALSE(korvan_vfs_info_is_quick(shared));

  remove_tree("folder");
  // The invalidated file looks at the disk again and finds nothing, while the record shared above
  // would still call it a folder.
  EXPECT_FALSE(korvan_file_is_directory(file));
}

TEST_F(Files, ADanglingLinkIsLookedAtAgainAfterAPause) {
  const Ref<KorvanFile> link = file_at(make_link("link", "target"));
  // This answer is remembered, so creating the target does not change it at once. Only when the
  // record has gone stale is the link followed again.
  EXPECT_FALSE(korvan_file_is_directory(link));
  make_folder("target");
  ASSERT_TRUE(run_until([&] { return korvan_file_info_is_stale(link); }));
  EXPECT_TRUE(korvan_file_is_directory(link));
}

TEST_F(Files, ARenameTakesTheTableEntryAndTheWatchAlong) {
  const Ref<KorvanFile> file = file_at(make_file("old.txt"));
  const Ref<KorvanFile> outdated = file_at(make_file("new.txt"));
  Error error;
  // The name is taken on disk, so the rename fails and the file must remain in the table under its
  // old name.
  EXPECT_FALSE(korvan_file_rename(file, "new.txt", error.out()));
  EXPECT_EQ(file_at("old.txt"), file);

  // Only the file on disk goes; its object is still held under the name new.txt. The rename has to
  // take that table entry over from it.
  remove_tree("new.txt");
  korvan_file_watch(file);
  const SignalCount renamed(file, "renamed");
  const SignalCount destroyed(file, "destroy");
  ASSERT_TRUE(korvan_file_rename(file, "new.txt", nullptr));
  EXPECT_EQ(renamed(), 1);
  EXPECT_EQ(file_at("new.txt"), file);
  EXPECT_EQ(korvan_file_cache_lookup(path_of("old.txt").get()), nullptr);

  // The path has changed since the watch was set, so this write is heard of only if the watch
  // moved along with the file.
  make_file("new.txt", "12345");
  EXPECT_TRUE(run_until([&] { return korvan_file_get_size(file) == 5; }));
  EXPECT_EQ(destroyed(), 0);
  remove_tree("new.txt");
  EXPECT_TRUE(run_until([&] { return destroyed() == 1; }));
  // Balances the watch above, even though the file has been destroyed by now.
  korvan_file_unwatch(file);
}

TEST_F(Files, ExtensionsSeeNamesUrisAndTypes) {
  const Ref<KorvanFile> source = file_at(make_file("main.c", "int x;\n"));
  KorvanxFileInfo* file = KORVANX_FILE_INFO(source);
  EXPECT_EQ(korvanx_file_info_get_name(file), "main.c");
  EXPECT_EQ(korvanx_file_info_get_parent_uri(file), "file://" + in_home());
  EXPECT_EQ(korvanx_file_info_get_mime_type(file), "text/x-csrc");
  // The shared MIME database makes text/x-csrc a subclass of text/plain, so the question is about
  // kinship and not about equal names.
  EXPECT_TRUE(korvanx_file_info_has_mime_type(file, "text/plain"));
  EXPECT_FALSE(korvanx_file_info_has_mime_type(file, "image/png"));

  const Ref<KorvanFile> trash = file_at("trash:///");
  EXPECT_EQ(korvanx_file_info_get_uri_scheme(KORVANX_FILE_INFO(trash)), "trash");
  // The root of a scheme has no parent, which is told by an absent value and not by an empty
  // string.
  EXPECT_EQ(korvanx_file_info_get_parent_uri(KORVANX_FILE_INFO(trash)), std::nullopt);
}

TEST_F(Files, OnlyTheApplicationsOfEveryFileAreOffered) {
  const auto install = [](const std::string& name, const char* types) {
    make_file(".local/share/applications/" + name + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=echo " + name +
                  " %F\nMimeType=" + types);
  };
  install("both", "image/png;application/pdf;");
  install("viewer", "image/png;");
  // GIO finds the applications for a type through this cache, so it is written by hand to match
  // the two launchers. Without it they might not be found for their types.
  make_file(
      ".local/share/applications/mimeinfo.cache",
      "[MIME Cache]\nimage/png=viewer.desktop;both.desktop;\napplication/pdf=both.desktop;\n");

  const auto names_for = [](const RefList<KorvanFile>& files) {
    Strings names;
    for (auto* application : korvan_file_list_get_applications(files))
      names.push_back(get_property<std::string>(application, "name"));
    return names;
  };
  const Ref<KorvanFile> picture = file_at(make_file("a.png", "x"));
  const Ref<KorvanFile> paper = file_at(make_file("b.pdf", "x"));
  // A superset is enough, as the system may have further applications for images.
  EXPECT_THAT(names_for({picture}), testing::IsSupersetOf({"viewer", "both"}));
  // The offer is an intersection: "viewer" knows only image/png and drops out as soon as a PDF
  // joins the selection.
  EXPECT_THAT(names_for({picture, paper}),
              testing::AllOf(Contains("both"), Not(Contains("viewer"))));
}

// Needs a user who is bound by permission bits, since root may read and write files in spite of
// modes such as 0 and 0444.
TEST_F(FileRights, EmblemsTellOfRightsAndLinksBeforeTheUsersOwn) {
  // Mode 0600 lets the folder be listed but not entered, and that counts as unreadable.
  chmod(make_folder("closed").c_str(), 0600);
  const std::pair<std::string, Strings> cases[] = {
      {make_file("plain"), {}},
      {make_file("read-only", "", 0444), {"emblem-nowrite"}},
      {make_file("unreadable", "", 0), {"emblem-noread"}},
      {in_home("closed"), {"emblem-noread"}},
      {make_link("link", "read-only"), {"emblem-nowrite", "emblem-symbolic-link"}},
  };
  for (const auto& [name, emblems] : cases)
    EXPECT_EQ(korvan_file_get_emblem_names(listed(name).get()), emblems) << name;

  // One of the names set here, emblem-noread, is normally derived from the rights. It is left out
  // of the answer, while the user's other emblems keep their given order, b before a, behind the
  // derived one.
  korvan_file_set_emblem_names(file_at("read-only").get(),
                               {"emblem-b", "emblem-noread", "emblem-a"});
  EXPECT_THAT(korvan_file_get_emblem_names(file_at("read-only").get()),
              ElementsAre("emblem-nowrite", "emblem-b", "emblem-a"));
}

TEST_F(FileRights, RenamingNeedsAWritableParent) {
  const Ref<KorvanFile> locked = file_at(make_file("locked/a"));
  // Renaming changes an entry of the parent, so the parent's write permission decides and not the
  // file's own. The locked folder itself can still be renamed, because its own parent is writable.
  chmod(in_home("locked").c_str(), 0555);
  EXPECT_FALSE(korvan_file_is_renameable(locked));
  EXPECT_FALSE(korvan_file_is_renameable(file_at("/").get()));
  EXPECT_TRUE(korvan_file_is_renameable(file_at("locked").get()));
  // Changing the mode depends on who owns the file. A locked parent does not matter, but
  // /etc/passwd belongs to root.
  EXPECT_TRUE(korvan_file_is_chmodable(locked));
  EXPECT_FALSE(korvan_file_is_chmodable(listed("/etc/passwd").get()));
}

TEST_F(FileRights, DropsAreAcceptedAndSuggestedByWhereTheyLand) {
  constexpr auto none = GdkDragAction(0);
  constexpr auto copy = GDK_ACTION_COPY;
  constexpr auto move = GDK_ACTION_MOVE;
  constexpr auto all = copy | move | GDK_ACTION_LINK;
  const std::string own_file = make_file("source/a.txt");
  const std::string program = make_file("source/run.sh", "#!/bin/sh\n", 0755);
  const std::string target = make_folder("target");
  chmod(make_folder("locked").c_str(), 0555);
  // Holding these objects keeps them in the table, so that file_at in the loop finds them again
  // with the guessed records of their listings.
  const Ref<KorvanFile> held[] = {listed(own_file), listed(target), listed(in_home("locked")),
                                  listed("/etc/passwd")};
  // Each case gives the dropped item, the target, the actions that the source offers, those that
  // the target allows and the one suggested. Offering everything for an own file suggests a move,
  // offering only a copy leaves just the copy, and a program opens what is dropped on it but not
  // itself.
  const struct {
    std::string dropped, onto;
    GdkDragAction offered, allowed, suggested;
  } cases[] = {
      {own_file, target, all, all, move},       {own_file, target, copy, copy, copy},
      {"/etc/passwd", target, all, all, copy},  {"trash:///0-a", target, all, all, move},
      {own_file, "trash:///", all, move, move}, {"trash:///0-a/b", "trash:///", all, none, none},
      {own_file, "source", all, none, none},    {target, target, all, none, none},
      {own_file, "locked", all, none, none},    {own_file, program, all, all, copy},
      {program, program, all, none, none},      {program, own_file, all, none, none},
  };

  const Ref<GdkDragContext> context = adopt(gdk_drag_context_new());
  // The context prefers a copy throughout, so an expected move shows that the file's own choice
  // overrides that preference.
  context->suggested_action = copy;
  for (const auto& drop : cases) {
    SCOPED_TRACE(drop.dropped + " onto " + drop.onto);
    context->actions = drop.offered;
    const RefList<KorvanVfsPath> paths{path_of(drop.dropped).get()};
    // Starts anew for each case, so no suggestion of an earlier case can pass for the answer where
    // the drop is refused.
    GdkDragAction suggested = none;
    EXPECT_EQ(korvan_file_accepts_drop(file_at(drop.onto).get(), paths, context, &suggested),
              drop.allowed);
    EXPECT_EQ(suggested, drop.suggested);
  }
}

} // namespace
