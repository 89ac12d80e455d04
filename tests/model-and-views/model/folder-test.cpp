/*
 * Follows a folder's live list of files through changes on disk, relistings, renaming and the loss
 * of its directory. The fixture opens one folder and turns each batch of signals into a short text
 * such as "+new" or "-gone,too", so a test compares a list of strings. Some tests wait in the main
 * loop for the monitor, while those that reload expect the result as soon as the call returns. The
 * last tests cover the set that keeps files newest first and the monitor's nested freezing.
 */
#include "model-and-views/model/korvan-file-monitor.h"
#include "support/model-test.h"

namespace {

class Folder : public ModelTest {
protected:
  // The signals are connected after the folder has been fetched, so files that existed beforehand
  // cause no events. A second call replaces the folder but keeps the events gathered so far.
  void open() {
    folder = korvan_folder_get_for_file(file_at(make_folder("dir")).get());
    for (auto [signal, sign] : {std::pair("files-added", "+"), std::pair("files-removed", "-")})
      connections += connect_signal(folder, signal, [this, sign = sign](GList* files) {
        Strings names = display_names(files);
        // Sorting makes the text independent of the order within a batch.
        std::ranges::sort(names);
        events.push_back(sign + join(names, ","));
      });
  }

  Strings names() const { return display_names(korvan_folder_get_files(folder)); }
  // Waits for at least this many events, so the exact list still has to be compared afterwards.
  bool wait_for_events(size_t count) const {
    return run_until([&] { return events.size() >= count; });
  }

  Ref<KorvanFolder> folder;
  Strings events;
  // Declared last and thus destroyed first, while the events that the handlers write to still
  // exist.
  Connections connections;
};

TEST_F(Folder, FollowsTheDiskFromEmptyToEmpty) {
  open();
  EXPECT_EQ(korvan_folder_get_for_file(file_at("dir").get()), folder);
  make_file("dir/a");
  ASSERT_TRUE(wait_for_events(1));

  const Ref<KorvanFile> file = file_at("dir/a");
  // Asking now gives the file a full record, so the size of 5 below can only come from an update.
  EXPECT_EQ(korvan_file_get_size(file), 0);
  make_file("dir/a", "grown");
  EXPECT_TRUE(run_until([&] { return korvan_file_get_size(file) == 5; }));

  const SignalCount destroyed(file, "destroy");
  remove_tree("dir/a");
  ASSERT_TRUE(run_until([&] { return destroyed() == 1; }));
  // The growth in between must not show up as a removal and an addition.
  EXPECT_THAT(events, ElementsAre("+a", "-a"));
}

TEST_F(Folder, ARelistingReportsTheDifferenceAndRefreshesWhatIsKnown) {
  for (const char* name : {"dir/gone", "dir/too", "dir/grows", "dir/same", "dir/unseen"})
    make_file(name);
  open();
  const Ref<KorvanFile> grows = file_at("dir/grows");
  const Ref<KorvanFile> same = file_at("dir/same");
  // These two get full records and must be compared again on relisting. The entry "unseen" is
  // never asked about and should stay a guess, since reading it would be wasted work.
  korvan_file_ensure_info(grows);
  korvan_file_ensure_info(same);
  const SignalCount same_changed(same, "changed");

  remove_tree("dir/gone");
  remove_tree("dir/too");
  make_file("dir/new");
  make_file("dir/grows", "123");
  korvan_file_reload(korvan_folder_get_corresponding_file(folder));
  // The main loop has not run since the changes, so the relisting alone found them, in one batch
  // for each direction.
  EXPECT_THAT(events, ElementsAre("+new", "-gone,too"));
  EXPECT_EQ(korvan_file_get_size(grows), 3);
  EXPECT_EQ(same_changed(), 0);
  EXPECT_TRUE(korvan_file_get_info(file_at("dir/unseen").get())->is_guess);
}

TEST_F(Folder, AFileThatWasHeldWhileNobodyWatchedIsRefreshedOnOpening) {
  const Ref<KorvanFile> held = file_at(make_file("dir/held"));
  EXPECT_EQ(korvan_file_get_size(held), 0);
  // Nobody watches the folder yet, so this write goes unreported. Opening has to notice that the
  // held record is out of date.
  make_file("dir/held", "123");
  open();
  EXPECT_EQ(korvan_file_get_size(held), 3);
}

TEST_F(Folder, AnEntryThatBecameAFolderIsOneAfterARelisting) {
  make_file("dir/entry");
  open();
  // The main loop does not run between removal and creation, so the relisting sees the same name
  // with another kind behind it.
  remove_tree("dir/entry");
  make_folder("dir/entry");
  korvan_folder_reload(folder);
  EXPECT_TRUE(korvan_file_is_directory(file_at("dir/entry").get()));
}

TEST_F(Folder, ARepeatedLineOfTheRawIndexIsOneFile) {
  // The lines of this file take the place of the directory's real entries. The slash after b is
  // not part of its name, and the second a neither adds a file nor moves the first one to the
  // front.
  make_file("dir/this-directory-raw-index", "a\nb/\na\n");
  open();
  korvan_folder_reload(folder);
  EXPECT_THAT(names(), ElementsAre("b", "a"));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(Folder, GoesWithItsDirectoryAndComesBackAsANewOne) {
  make_file("dir/a");
  open();
  const SignalCount destroyed(folder, "destroy");
  remove_tree("dir");
  ASSERT_TRUE(run_until([&] { return destroyed() == 1; }));

  // Creates the directory again along with the file. The folder destroyed above must not be handed
  // out for it.
  make_file("dir/b");
  open();
  EXPECT_THAT(names(), ElementsAre("b"));
}

TEST_F(Folder, StaysLiveWhenItIsRenamed) {
  make_file("dir/a");
  open();
  const SignalCount destroyed(folder, "destroy");
  ASSERT_TRUE(korvan_file_rename(korvan_folder_get_corresponding_file(folder), "moved", nullptr));
  // Written under the new path, so it appears only if the watch followed the rename.
  make_file("moved/b");
  ASSERT_TRUE(run_until([&] { return names().size() == 2; }));
  EXPECT_THAT(names(), ElementsAre("b", "a"));
  // The newest file comes first, and it is the very object that its new path leads to.
  EXPECT_EQ(*korvan_folder_get_files(folder).begin(), file_at("moved/b").get());
  EXPECT_EQ(destroyed(), 0);
}

using Files = ModelTest;

// Enough files that the slots of the removed ones are given up on the way.
TEST_F(Files, KeepTheNewestFirstThroughRemovals) {
  std::vector<Ref<KorvanFile>> files;
  for (int i = 0; i < 300; ++i)
    files.push_back(file_at(make_file(format_text("f%03d", i))));
  FileSet set;
  for (const Ref<KorvanFile>& file : files)
    EXPECT_TRUE(set.push_front(file));
  // A file that is already in the set is refused and keeps its place.
  EXPECT_FALSE(set.push_front(files[7]));

  // All but every tenth file goes, then the first one comes back as the newest.
  for (size_t i = 0; i < files.size(); ++i)
    if (i % 10 != 0) {
      EXPECT_EQ(set.take(files[i]), files[i]);
    }
  EXPECT_EQ(set.take(files[7]), nullptr);
  EXPECT_EQ(set.take(files[0]), files[0]);
  EXPECT_TRUE(set.push_front(files[0]));

  // The survivors are f000 to f290 in steps of ten, 30 in all. As f000 was taken out and pushed
  // again it leads, followed by f290 down to f010.
  Strings expected{"f000"};
  for (int i = 290; i > 0; i -= 10)
    expected.push_back(format_text("f%03d", i));
  EXPECT_EQ(display_names(set), expected);
  EXPECT_EQ(set.size(), expected.size());
  EXPECT_TRUE(set.contains(files[150]));
  EXPECT_FALSE(set.contains(files[151]));
  EXPECT_EQ(display_names(set.take_all()), expected);
  EXPECT_EQ(set.size(), 0U);
  EXPECT_EQ(set.begin(), set.end());
}

using FileMonitor = ModelTest;

TEST_F(FileMonitor, TheLastThawReportsOneBatch) {
  const Ref<KorvanFileMonitor> monitor = korvan_file_monitor_get_default();
  const SignalCount single(monitor, "file-changed");
  std::vector<Strings> batches;
  const Connection connection = connect_signal(
      monitor, "files-changed", [&](GList* files) { batches.push_back(display_names(files)); });

  korvan_file_monitor_set_frozen(true);
  // Freezing is counted, so the first thaw below must still report nothing.
  korvan_file_monitor_set_frozen(true);
  korvan_file_changed(file_at(make_file("a")).get());
  korvan_file_changed(file_at(make_file("b")).get());
  korvan_file_monitor_set_frozen(false);
  EXPECT_THAT(batches, IsEmpty());
  korvan_file_monitor_set_frozen(false);
  korvan_file_changed(file_at("a").get());
  // The frozen changes arrive together, newest first. The change after the thaw makes a batch of
  // its own and is the only one that also emits the signal for a single file.
  EXPECT_THAT(batches, ElementsAre(Strings{"b", "a"}, Strings{"a"}));
  EXPECT_EQ(single(), 1);
}

} // namespace
