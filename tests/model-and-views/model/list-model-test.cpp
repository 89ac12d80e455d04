/*
 * Builds real files under a test home, opens a list model on their folder and compares its rows,
 * joined into one string, with the expected order. Sorting, hiding, renaming, reloading and status
 * texts are all checked this way. Most tests go through open(), which attaches a Mirror once the
 * model is filled; the Mirror then replays the model's signals, and TearDown compares it with the
 * real rows. Files with special content, times or links are therefore made before open().
 */
#include "support/model-test.h"
#include "support/pictures.h"
#include "widgets/kit/scoped-widget.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <random>

namespace {

// Only the content tells a JSON schema from other JSON.
constexpr std::string_view json_schema =
    R"({"$schema": "https://json-schema.org/draft/2020-12/schema"})";

// What a view would show that knows the model only from its signals.
class Mirror {
public:
  // The rows are read from the model once, here; after that files_ changes through signals alone.
  // actual() uses model_, so model_ has to stay declared before files_.
  explicit Mirror(KorvanListModel* model) : model_(model), files_(actual()) {
    connections_ +=
        connect_signal(model, "row-inserted", [this](GtkTreePath* path, GtkTreeIter* iter) {
          // The path gives the row's position in the list that already contains it, so inserting
          // before the present holder of that position is right, at the end as well.
          files_.insert(files_.begin() + row_of(path),
                        korvan_list_model_get_file(model_, iter).get());
        });
    connections_ += connect_signal(model, "row-deleted", [this](GtkTreePath* path) {
      // By the time of this signal the row is gone from the model, and the path tells where it
      // was. The handler therefore must not ask the model for the file.
      files_.erase(files_.begin() + row_of(path));
    });
    connections_ +=
        connect_signal(model, "rows-reordered", [this](GtkTreePath*, GtkTreeIter*, int* origins) {
          // origins[new position] is the old position: a b c with origins 2 0 1 becomes c a b. The
          // copy is needed because the loop overwrites entries that later positions still have to
          // read.
          const std::vector<KorvanFile*> before = files_;
          for (KorvanFile*& file : files_)
            file = before.at(*origins++);
        });
  }

  // Compares pointers in order, so a row that was replaced by an equal-looking file still counts
  // as a difference.
  bool agrees() const { return files_ == actual(); }

private:
  std::vector<KorvanFile*> actual() const {
    std::vector<KorvanFile*> files;
    GtkTreeIter iter;
    // The number of files found so far is the index of the next row, and the loop ends at the
    // first index without a row. The null parent asks for top-level rows.
    while (gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(model_), &iter, nullptr, int(files.size())))
      files.push_back(korvan_list_model_get_file(model_, &iter).get());
    return files;
  }

  KorvanListModel* model_;
  std::vector<KorvanFile*> files_;
  // Declared last and so destroyed first, while the files_ that the handlers write to still
  // exists.
  Connections connections_;
};

class ListModel : public ModelTest {
protected:
  // Entries ending in a slash become folders, the others files. With no entries it opens whatever
  // the test has already put into dir.
  void open(const Strings& entries = {}) {
    for (const std::string& entry : entries)
      entry.ends_with('/') ? make_folder("dir/" + entry) : make_file("dir/" + entry);
    model = list_model_of(make_folder("dir"));
    mirror.emplace(model);
  }

  // Runs after a test that stopped at a failed ASSERT too. Tests that have no mirror, or have
  // reset it, pass here without a comparison.
  void TearDown() override { EXPECT_TRUE(!mirror || mirror->agrees()); }

  void sort_by(KorvanColumn column, GtkSortType direction = GTK_SORT_ASCENDING) const {
    gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(model.get()), column, direction);
  }

  std::string shown() const { return join(column_texts(model), " "); }
  void relist() const { korvan_folder_reload(korvan_list_model_get_folder(model)); }

  // Rows are positions in the order shown at the moment of the call. Without rows the model gets
  // an empty selection and describes the whole folder.
  std::string statusbar(std::initializer_list<int> rows = {}) const {
    RefList<KorvanFile> files;
    for (const int row : rows) {
      GtkTreeIter iter;
      EXPECT_TRUE(gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(model.get()), &iter, nullptr, row));
      files.push_back(korvan_list_model_get_file(model, &iter));
    }
    return korvan_list_model_get_statusbar_text(model, files);
  }

  // Writes the file anew with the given number of bytes, then reloads its KorvanFile so that the
  // model learns the size without waiting for a change notice.
  static void resize(const std::string& name, size_t size) {
    korvan_file_reload(file_at(make_file(name, std::string(size, 'x'))).get());
  }

  // Sets access and modification time to whole seconds. A failed ASSERT leaves just this helper,
  // not the calling test.
  static void set_mtime(const std::string& name, time_t time) {
    const timespec times[] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  }

  Ref<KorvanListModel> model;
  std::optional<Mirror> mirror;
};

TEST_F(ListModel, SortingByNameReadsNothingButTheListing) {
  open({"b10", "b9", "B", "z/", "a", ".hidden"});
  // With case counted, B sorts before a; 9 comes before 10 because digits compare as numbers; the
  // folder z leads in spite of its name.
  EXPECT_EQ(shown(), "z B a b9 b10");
  for (KorvanFile* file : korvan_folder_get_files(korvan_list_model_get_folder(model)))
    EXPECT_TRUE(korvan_file_get_info(file)->is_guess);

  korvan_list_model_set_case_sensitive(model, false);
  EXPECT_EQ(shown(), "z a B b9 b10");
  korvan_list_model_set_folders_first(model, false);
  EXPECT_EQ(shown(), "a B b9 b10 z");
}

TEST_F(ListModel, EveryColumnSortsByTrueValuesWithFoldersFirst) {
  // This time lies beyond 2147483647, the largest signed 32-bit value. Cut to 32 bits it would
  // turn negative and a9.txt would sort as the oldest file.
  set_mtime(make_file("dir/a9.txt", "123", 0644), 4'000'000'000);
  set_mtime(make_file("dir/a10.png", "1", 0666), 2'000'000'000);
  set_mtime(make_file("dir/c.pdf", "12", 0600), 1'000'000'000);
  // The umask may have removed write bits when the file was created. chmod is not subject to it,
  // and the permissions case needs 0600, 0644 and 0666 to differ.
  chmod(in_home("dir/a10.png").c_str(), 0666);
  open({"m/"});
  const struct {
    KorvanColumn column;
    GtkSortType direction;
    const char* expected;
  } cases[] = {
      {KORVAN_COLUMN_SIZE, GTK_SORT_ASCENDING, "m a10.png c.pdf a9.txt"},
      {KORVAN_COLUMN_SIZE, GTK_SORT_DESCENDING, "m a9.txt c.pdf a10.png"},
      {KORVAN_COLUMN_DATE_MODIFIED, GTK_SORT_ASCENDING, "m c.pdf a10.png a9.txt"},
      {KORVAN_COLUMN_METAINFO, GTK_SORT_DESCENDING, "m a9.txt a10.png c.pdf"},
      {KORVAN_COLUMN_PERMISSIONS, GTK_SORT_ASCENDING, "m c.pdf a9.txt a10.png"},
      {KORVAN_COLUMN_MIME_TYPE, GTK_SORT_ASCENDING, "m c.pdf a10.png a9.txt"},
      {KORVAN_COLUMN_OWNER, GTK_SORT_ASCENDING, "m a9.txt a10.png c.pdf"},
      {KORVAN_COLUMN_FILE_NAME, GTK_SORT_ASCENDING, "m a10.png a9.txt c.pdf"},
  };
  // The folder m stays first in descending order too. The files share one owner, so that column
  // falls back to names with 9 before 10, while the file name column compares character by
  // character and puts a10 before a9.
  for (const auto& [column, direction, expected] : cases) {
    sort_by(column, direction);
    EXPECT_EQ(shown(), expected) << column;
  }
}

// Only the target tells a link's type. Sorting goes by the names' types at once, reads no file,
// and moves the rows whose full type differs.
TEST_F(ListModel, SortingByTypeReadsNothingAndMovesTheRowsThatTheContentPlacesElsewhere) {
  make_file("dir/a.json", json_schema);
  make_file("dir/b.json", "{}");
  make_file("dir/c.txt", "text");
  make_link("dir/0link", "c.txt");
  open({"e.json"});
  const auto listed_only = [&] {
    for (KorvanFile* file : korvan_folder_get_files(korvan_list_model_get_folder(model)))
      if (!korvan_vfs_info_is_quick(korvan_file_get_info(file)))
        return false;
    return true;
  };

  sort_by(KORVAN_COLUMN_TYPE);
  // Checked before the main loop runs again, so it shows that the sort itself read no file.
  EXPECT_TRUE(listed_only());
  EXPECT_EQ(shown(), "a.json b.json e.json c.txt 0link");
  // Once contents are known, a.json leaves the plain JSON documents for the schemas, and 0link
  // joins c.txt, the file it points to, where its name puts it first.
  EXPECT_TRUE(run_until([&] { return shown() == "b.json e.json a.json 0link c.txt"; })) << shown();

  make_file("dir/d.json", json_schema);
  EXPECT_TRUE(run_until([&] { return shown() == "b.json e.json a.json d.json 0link c.txt"; }))
      << shown();
  // Descending order reverses equal types as well, so c.txt now precedes 0link and d.json precedes
  // a.json.
  sort_by(KORVAN_COLUMN_MIME_TYPE, GTK_SORT_DESCENDING);
  EXPECT_EQ(shown(), "c.txt 0link d.json a.json e.json b.json");
}

// Returns once some program has opened the file for reading and closed it again.
class ReadingWatch {
public:
  // The watch starts here, before the reading is set off. The kernel queues events, so a reading
  // that ends before wait() is called is still seen.
  explicit ReadingWatch(const std::string& name) : inotify_(inotify_init1(IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(inotify_.get(), name.c_str(), IN_CLOSE_NOWRITE), 0);
  }

  [[nodiscard]] bool wait() const {
    pollfd ready{.fd = inotify_.get(), .events = POLLIN};
    // Room for one event with the longest possible file name and its terminator; read() fails if
    // the next event does not fit.
    alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
    // Gives false after 30 seconds without an event. Blocking here does not run the main loop.
    return poll(&ready, 1, 30'000) == 1 && read(inotify_.get(), events, sizeof events) > 0;
  }

private:
  Descriptor inotify_;
};

// The refiner reads a file while the main loop is busy. Another program replaces the file in the
// same second, and the file is reloaded before the reading of its old content is delivered.
TEST_F(ListModel, AReadingOfAFileThatWasReplacedIsNotTakenForTheNewOne) {
  const std::string name = make_file("dir/a.json", json_schema);
  const ReadingWatch reading(name);
  model = korvan_list_model_new();
  mirror.emplace(model);
  // The type sort is in force before the folder is set, so the files meet it as soon as they are
  // listed.
  sort_by(KORVAN_COLUMN_TYPE);
  korvan_list_model_set_folder(model, korvan_folder_get_for_file(file_at("dir").get()).get());
  const Ref<KorvanFile> file = file_at(name);
  ASSERT_TRUE(korvan_file_get_info(file)->is_guess);

  // The old content has now been read, but its result cannot have been delivered, since this wait
  // keeps the main loop from running.
  ASSERT_TRUE(reading.wait());
  // The text around the x's takes 9 characters, 7 before and 2 after, so the new file is exactly
  // as long as the old one and its size gives no hint of the replacement.
  const std::string plain = R"({"a": ")" + std::string(json_schema.size() - 9, 'x') + R"("})";
  ASSERT_EQ(rename(make_file("dir/a.new", plain).c_str(), name.c_str()), 0);
  korvan_file_reload(file);
  ASSERT_TRUE(run_until([&] { return !korvan_vfs_info_is_quick(korvan_file_get_info(file)); }));
  EXPECT_EQ(column_texts(model, KORVAN_COLUMN_MIME_TYPE), Strings{"application/json"});
}

// A view measures rows off screen too. Until a row is drawn, its type is the one its name tells.
TEST_F(ListModel, ATypeIsReadInFullOnlyWhenItsRowIsDrawn) {
  make_file("dir/a.json", json_schema);
  open();
  const Ref<KorvanFile> file = file_at("dir/a.json");
  const SignalCount changed(model, "row-changed");
  EXPECT_EQ(column_texts(model, KORVAN_COLUMN_TYPE), Strings{"JSON document"});
  EXPECT_TRUE(korvan_vfs_info_is_quick(korvan_file_get_info(file)));

  // Stands in for drawing the row: asking for the icon is what sets off the full reading. The
  // returned name is not needed.
  korvan_file_get_icon_name(file, KORVAN_FILE_ICON_STATE_DEFAULT, gtk_icon_theme_get_default());
  EXPECT_TRUE(run_until([&] { return changed() > 0; }));
  EXPECT_EQ(column_texts(model, KORVAN_COLUMN_TYPE), Strings{"JSON schema"});
  EXPECT_EQ(column_texts(model, KORVAN_COLUMN_MIME_TYPE), Strings{"application/schema+json"});
}

TEST_F(ListModel, ARenamedFileMovesHidesAndComesBack) {
  open({"a", "b", "c"});
  const Ref<KorvanFile> file = file_at("dir/a");
  const SignalCount deleted(model, "row-deleted");
  korvan_file_rename(file, "z", nullptr);
  EXPECT_EQ(shown(), "b c z");
  // A selection survives only a move.
  EXPECT_EQ(deleted(), 0);
  // A leading dot hides the file, so the row goes while the KorvanFile lives on through the
  // reference held here. The next rename brings the same file back at its sorted place.
  korvan_file_rename(file, ".z", nullptr);
  EXPECT_EQ(shown(), "b c");
  korvan_file_rename(file, "bb", nullptr);
  EXPECT_EQ(shown(), "b bb c");
}

TEST_F(ListModel, ALinkAndALauncherMoveOnceTheyAreKnown) {
  make_link("dir/link", "/usr");
  make_file("dir/a.desktop", "[Desktop Entry]\nType=Application\nName=zebra\nExec=true\n");
  open({"b"});
  EXPECT_EQ(shown(), "a.desktop b link");
  // Called for its effect, not its text. After the pending work the link to /usr counts as a
  // folder and comes first, and the launcher sorts under its Name, zebra, instead of a.desktop.
  statusbar();
  run_pending();
  EXPECT_EQ(shown(), "link b zebra");
}

TEST_F(ListModel, StaysSortedAndInStepThroughRandomChanges) {
  make_large_folder("dir", 1200);
  open();
  sort_by(KORVAN_COLUMN_SIZE);
  std::mt19937 random(1);
  for (int step = 0; step < 600; ++step) {
    // Numbers reach 1299 while the folder starts with 1200 files, and about a quarter of the names
    // get a leading dot, so steps also create new and hidden files.
    const std::string name =
        format_text("dir/%sfile-%06d.txt", random() % 4 ? "" : ".", int(random() % 1300));
    if (random() % 5 == 0 && exists(name)) {
      korvan_file_destroy(file_at(name).get());
      remove_tree(name);
    } else {
      resize(name, random() % 50);
    }
    if (step % 100 == 0) {
      // Hidden files go off at steps 0, 200 and 400 and on at 100, 300 and 500. The run thus ends
      // with them shown, which the final count against the folder needs.
      korvan_list_model_set_show_hidden(model, step % 200 != 0);
      relist();
    }
  }
  relist();
  run_pending();

  // Pairs compare by size first and by name among equal sizes. The numbers are zero-padded, so
  // plain text order agrees with numeric order.
  std::vector<std::pair<size_t, std::string>> order;
  for (const std::string& name : column_texts(model))
    order.emplace_back(content_of("dir/" + name).size(), name);
  EXPECT_TRUE(std::ranges::is_sorted(order));
  EXPECT_EQ(order.size(), names_in("dir").size());
}

TEST_F(ListModel, HiddenFilesComeAndGoInOrder) {
  open({".a", "b", "b~", "c", ".d/"});
  korvan_list_model_set_show_hidden(model, true);
  EXPECT_EQ(shown(), ".d .a b b~ c");
  korvan_list_model_set_show_hidden(model, false);
  // Removed while its row is hidden; showing hidden files again must not bring it back.
  remove_tree("dir/.a");
  relist();
  korvan_list_model_set_show_hidden(model, true);
  EXPECT_EQ(shown(), ".d b b~ c");
}

TEST_F(ListModel, TheNaturalOrderIsRefilledOnceAndAppendsNewcomers) {
  const auto index = [](const char* lines) { make_file("dir/this-directory-raw-index", lines); };
  index("top/\nc\n.h\nmiddle/\na\n");
  open();
  // Dropped before the model is refilled, so this test makes no comparison of signals at the end.
  mirror.reset();
  const ScopedWidget view(gtk_scrolled_window_new(nullptr, nullptr));
  GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(model.get()));
  gtk_container_add(GTK_CONTAINER(view.get()), tree);
  korvan_list_model_set_view(model, view.get());

  sort_by(KORVAN_COLUMN_NONE);
  EXPECT_EQ(shown(), "top c middle a");
  // The tree view must still have its model after the refill.
  EXPECT_EQ(gtk_tree_view_get_model(GTK_TREE_VIEW(tree)), GTK_TREE_MODEL(model.get()));

  index("top/\nc\n.h\nmiddle/\na\nb\nnew/\n");
  relist();
  korvan_list_model_set_show_hidden(model, true);
  // Rows already present keep their places. The new folder joins top at the head, b goes to the
  // end, and .h follows it when shown, although the index lists it third.
  EXPECT_EQ(shown(), "top new c middle a b .h");
}

TEST_F(ListModel, FindsRowsByFileAndByPatternLastFirst) {
  open({"a.txt", "b.png", "c.txt", ".d.txt"});
  const auto rows = [](const OwnedList<GtkTreePath>& paths) {
    std::vector<int> positions;
    for (GtkTreePath* path : paths)
      positions.push_back(row_of(path));
    return positions;
  };
  EXPECT_THAT(rows(korvan_list_model_get_paths_for_pattern(model, "?.t*")), ElementsAre(2, 0));
  // b.png is given twice but yields one path, and the hidden .d.txt has no row and yields none.
  // Paths come last row first, so removing rows in that order leaves the remaining paths valid.
  const RefList<KorvanFile> files{file_at("dir/b.png").get(), file_at("dir/.d.txt").get(),
                                  file_at("dir/c.txt").get(), file_at("dir/b.png").get()};
  EXPECT_THAT(rows(korvan_list_model_get_paths_for_files(model, files)), ElementsAre(2, 1));
}

TEST_F(ListModel, DescribesFilesInColumnsAndInTheStatusbar) {
  make_link("dir/1-broken", "nowhere");
  make_link("dir/2-link", make_file("dir/3.txt", "hello"));
  make_file("dir/4.png", encoded(plain_picture({30, 20}, 0xff0000ff), "png"));
  open({"5", "6"});

  const Strings types = column_texts(model, KORVAN_COLUMN_TYPE);
  EXPECT_EQ(types[0], "broken link");
  EXPECT_EQ(types[1], "link to " + types[2]);
  EXPECT_EQ(statusbar({0}), "\"1-broken\" broken link");
  EXPECT_EQ(statusbar({1}), "\"2-link\" (5 B) link to " + types[2]);
  EXPECT_EQ(statusbar({2}), "\"3.txt\" (5 B) " + types[2]);
  EXPECT_THAT(statusbar({3}), testing::EndsWith(", Image Size: 30x20"));
  // The link counts with the size of its target: 5 B and 5 B.
  EXPECT_EQ(statusbar({1, 2}), "2 items selected (10 B)");
  EXPECT_EQ(statusbar({4, 5}), "2 items selected");
}

TEST_F(ListModel, TheStatusbarGivesAnImageSizeOnlyWhereTheHeaderHasOne) {
  make_file("dir/1-no-size.gif", sizeless_gif());
  // The PNG signature takes 8 bytes and the header chunk 25, so the cut keeps the dimensions but
  // none of the image data.
  make_file("dir/2-cut.png", encoded(plain_picture({30, 20}, 0), "png").substr(0, 33));
  make_file("dir/3-pixel.gif", one_pixel_gif());
  open();
  EXPECT_THAT((Strings{statusbar({0}), statusbar({1}), statusbar({2})}),
              ElementsAre(Not(HasSubstr("Image Size")), Not(HasSubstr("Image Size")),
                          testing::EndsWith(", Image Size: 1x1")));
}

// A view that asks every row for its texts must not keep two records of each file.
TEST_F(ListModel, ATextThatReadsABetterRecordLetsTheListedOneGo) {
  open({"a.txt", "b.png"});
  std::vector<Ref<KorvanVfsInfo>> listed;
  for (KorvanFile* file : korvan_folder_get_files(korvan_list_model_get_folder(model)))
    listed.push_back(share(korvan_file_get_info(file)));
  ASSERT_TRUE(listed.front()->is_guess);

  column_texts(model, KORVAN_COLUMN_TYPE);
  for (const Ref<KorvanVfsInfo>& info : listed) {
    EXPECT_FALSE(
        korvan_file_get_info(file_at(korvan_vfs_path_dup_string(info->path)).get())->is_guess);
    // The vector's own reference is the last one left, so neither the file nor the model still
    // holds the listed record.
    EXPECT_EQ(info->ref_count, 1) << korvan_vfs_path_get_name(info->path);
  }
  EXPECT_EQ(shown(), "a.txt b.png");
}

TEST_F(ListModel, TellsWhereATrashedFileCameFrom) {
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  make_file(trash + "/files/a");
  // Path is percent-encoded in this file, and the status text shows it decoded, with a space for
  // %20.
  make_file(trash + "/info/a.trashinfo",
            "[Trash Info]\nPath=/far/away%20a\nDeletionDate=2001-02-03T04:05:06\n");
  model = list_model_of("trash:///");
  EXPECT_THAT(statusbar({0}), testing::EndsWith(", Original Path: /far/away a"));
  EXPECT_EQ(korvan_file_get_deletion_date(file_at("trash:///0-a").get(), KORVAN_DATE_STYLE_ISO),
            "2001-02-03 04:05:06");
}

TEST_F(ListModel, TheTotalFollowsTheRowsAndIsCompletedInIdleTime) {
  make_large_folder("dir", 20'000);
  make_file("dir/.hidden", "1234");
  make_file("dir/a", "12");
  model = list_model_of("dir");

  std::string text = statusbar();
  // The total is completed later, so the text is asked for again at each notification. The
  // connection is declared after text and so goes before the string its handler writes to.
  const Connection connection =
      connect_signal(model, "notify::num-files", [&] { text = statusbar(); });
  EXPECT_TRUE(run_until([&] { return text.starts_with("20001 items (2 B), Free space: "); }))
      << text;
  resize("dir/a", 5);
  EXPECT_THAT(statusbar(), testing::StartsWith("20001 items (5 B)"));
  korvan_file_destroy(file_at("dir/a").get());
  korvan_list_model_set_show_hidden(model, true);
  // One row went and .hidden came, so the count stays at 20001 while the size becomes 4 B. text
  // was refreshed by the notification alone.
  EXPECT_THAT(text, testing::StartsWith("20001 items (4 B)"));
}

TEST_F(ListModel, EmptiesWhenItsFolderGoes) {
  open({"a", "b"});
  korvan_file_destroy(file_at("dir").get());
  EXPECT_EQ(korvan_list_model_get_folder(model), nullptr);
  EXPECT_EQ(statusbar(), "0 items");
}

} // namespace
