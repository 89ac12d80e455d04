/*
 * Runs the shortcuts model and the folder tree model against real folders and files in a test
 * home. The shortcuts tests go both ways: they change rows and compare the bookmarks file, or
 * change the file or its folders and compare the rows. The tree tests expand rows through a view
 * and read names back from its model, since children are loaded only once a row is opened.
 * Whatever the models learn from the disk reaches them through the main loop, so those results are
 * awaited with run_until. A made-up volume, whose status the test sets by hand, shows how both
 * models add and drop rows.
 */
#include "model-and-views/model/korvan-navigator.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/model-test.h"
#include "support/test.h"
#include "vfs/system/korvan-vfs-volume-manager.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"
#include "window-and-dialogs/side-panes/korvan-tree-model.h"
#include "window-and-dialogs/side-panes/korvan-tree-view.h"

#include <sys/stat.h>

// A removable disk that is mounted at ~/stick.
struct Stick : KorvanVfsVolume {
  struct State;
  State* state;
};

// Keeps the status and the folder of one volume. The class functions below capture nothing, so
// each finds this state again through the volume it is given.
struct Stick::State : StateOf<Stick> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->get_kind = [](KorvanVfsVolume*) { return KORVAN_VFS_VOLUME_KIND_USBSTICK; };
    klass->get_name = [](KorvanVfsVolume*) { return "Stick"; };
    klass->get_status = [](KorvanVfsVolume* volume) { return state_of<State>(volume).status; };
    klass->get_mount_point = [](KorvanVfsVolume* volume) {
      return korvan_file_get_path(state_of<State>(volume).folder);
    };
    klass->is_ejectable = [](KorvanVfsVolume*) { return false; };
    // Mounting succeeds at once. Both flags are passed because become() replaces the status: with
    // MOUNTED alone the volume would no longer count as present.
    klass->mount = [](KorvanVfsVolume* volume, GtkWidget*, GError**) {
      state_of<State>(volume).become(KORVAN_VFS_VOLUME_STATUS_PRESENT |
                                     KORVAN_VFS_VOLUME_STATUS_MOUNTED);
      return true;
    };
  }

  // The status is stored before the signal goes out, so that a handler which asks for it during
  // the emission reads the new value.
  void become(KorvanVfsVolumeStatus now) {
    status = now;
    _korvan_vfs_volume_emit_changed(self);
  }

  // Starts without any flag, neither present nor mounted, until become() is called.
  KorvanVfsVolumeStatus status{};
  Ref<KorvanFile> folder = file_at(make_folder("stick"));
};

namespace {

constexpr const char* bookmarks = ".gtk-bookmarks";
// Four rows come before the bookmarks while no further volume is present, so the first bookmark is
// row 4 and the second row 5.
constexpr int first_bookmark = 4;

// Makes the folder as well as naming it. The path is joined on unescaped, so the name must hold
// nothing that a URI would have to escape.
std::string uri_of_new(const char* folder) {
  return "file://" + make_folder(folder);
}

// The model must have at least four rows, or the range would begin past its end.
Strings names_of_bookmarks(KorvanShortcutsModel* model) {
  const Strings names = column_texts(model, KORVAN_SHORTCUTS_MODEL_COLUMN_NAME);
  return {names.begin() + first_bookmark, names.end()};
}

using Shortcuts = ModelTest;

TEST_F(Shortcuts, SeedsOnlyAMissingFile) {
  // The videos entry points at the home folder itself, and the seeded file is expected to have no
  // line for it.
  make_file(".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/tunes\"\nXDG_VIDEOS_DIR=\"$HOME\"\n");
  // GLib caches these folders, so without the reload the file just written would go unnoticed.
  g_reload_user_special_dirs_cache();
  const std::string seeded = uri_of_new("tunes") + " Music\n";
  const auto model = korvan_shortcuts_model_get_default();
  EXPECT_EQ(content_of(bookmarks), seeded);

  // An empty file is the user's own choice and must stay empty. Only its removal, further down,
  // brings the seeded line back.
  make_file(bookmarks, "");
  EXPECT_TRUE(run_until([&] { return names_of_bookmarks(model).empty(); }));
  EXPECT_EQ(content_of(bookmarks), "");
  remove_tree(bookmarks);
  EXPECT_TRUE(run_until([&] { return content_of(bookmarks) == seeded; }));
}

TEST_F(Shortcuts, EveryChangeIsSavedAroundLinesThatHaveNoRow) {
  const std::string a = uri_of_new("a");
  const std::string b = uri_of_new("b");
  // A remote folder and one that does not exist get no row, yet both lines have to survive every
  // save in their place.
  const std::string foreign = "sftp://host/srv Server\nfile:///media/absent\n";
  make_file(bookmarks, foreign + a + " Two  words\n" + in_home("b") + "\n");
  const auto model = korvan_shortcuts_model_get_default();
  EXPECT_THAT(names_of_bookmarks(model), ElementsAre("Two  words", "b"));

  // Moves row 4 to row 5, so a, b becomes b, a in the file, behind the two lines without rows.
  korvan_shortcuts_model_move(model, row_path(first_bookmark).get(),
                              row_path(first_bookmark + 1).get());
  EXPECT_EQ(content_of(bookmarks), foreign + b + "\n" + a + " Two  words\n");

  // After the move the last row is a. An empty name takes its label away and leaves the bare URI.
  korvan_shortcuts_model_rename(model, &rows_of(GTK_TREE_MODEL(model.get())).back(), "");
  // Neither appending the home folder nor removing row 0, which is no bookmark, may leave a trace
  // in the file.
  korvan_shortcuts_model_append(model, RefList<KorvanFile>{file_at(in_home()).get()});
  korvan_shortcuts_model_remove(model, row_path(0).get());
  ASSERT_TRUE(korvan_file_rename(file_at("a").get(), "c", nullptr));
  remove_tree("b");
  // The bookmarks go from b, a to b, c by the rename and to c alone by the deletion.
  EXPECT_TRUE(run_until([&] {
    return content_of(bookmarks) == foreign + "file://" + in_home("c") + "\n";
  })) << content_of(bookmarks);
  EXPECT_THAT(names_of_bookmarks(model), ElementsAre("c"));
}

TEST_F(Shortcuts, AnEditRightAfterOurOwnWriteIsTakenAndLeftAsItIs) {
  const auto model = korvan_shortcuts_model_get_default();
  korvan_shortcuts_model_append(model, RefList<KorvanFile>{file_at(make_folder("ours")).get()});
  // The indentation, the bare path and the blank line would all be lost if the model answered the
  // edit by writing the file itself.
  const std::string edit = "  " + make_folder("theirs") + "\n\n";
  make_file(bookmarks, edit);
  EXPECT_TRUE(run_until([&] { return names_of_bookmarks(model) == Strings{"theirs"}; }));
  EXPECT_EQ(content_of(bookmarks), edit);
}

TEST_F(UnprivilegedModelTest, BookmarksThatCannotBeReadAreNeverReplaced) {
  // Mode 0200 permits writing but not reading, so a model that took the failed read for an empty
  // file could overwrite the bookmark. Root would pass over the mode, hence the unprivileged
  // fixture.
  const std::string file = make_file(bookmarks, "file:///tmp\n", 0200);
  const ExpectedLog warning("Failed to write");
  korvan_shortcuts_model_append(korvan_shortcuts_model_get_default().get(),
                                RefList<KorvanFile>{file_at(make_folder("new")).get()});
  // Lets the test itself read the file again.
  chmod(file.c_str(), 0600);
  EXPECT_EQ(content_of(file), "file:///tmp\n");
}

TEST_F(UnprivilegedModelTest, AFolderThatTakesNoTemporaryIsNamedWithIt) {
  make_file(bookmarks, "file:///tmp\n");
  // Made before the home folder is closed to new entries by the chmod below.
  const std::string folder = make_folder("new");
  chmod(in_home().c_str(), 0555);
  {
    // The message has to name the temporary file in the home folder, not the bookmarks file, since
    // it is the temporary that cannot be created.
    const ExpectedLog warning("Failed to open `" + in_home(".sorbanel-"));
    korvan_shortcuts_model_append(korvan_shortcuts_model_get_default().get(),
                                  RefList<KorvanFile>{file_at(folder).get()});
  }
  // Entries in the home folder can be made and removed again only with the write permission back.
  chmod(in_home().c_str(), 0755);
  EXPECT_EQ(content_of(bookmarks), "file:///tmp\n");
}

class FolderTreeTest : public ModelTest {
protected:
  // Names of the direct children of a row given as a path such as "0:1". A row that is missing
  // yields a marker text, so it cannot pass for a row without children.
  Strings children(const char* row) const {
    GtkTreeIter parent;
    GtkTreeIter child;
    Strings names;
    if (!gtk_tree_model_get_iter_from_string(model, &parent, row))
      return {"<no such row>"};
    for (bool more = gtk_tree_model_iter_children(model, &child, &parent); more;
         more = gtk_tree_model_iter_next(model, &child))
      names.push_back(cell_value<std::string>(model, &child, KORVAN_TREE_MODEL_COLUMN_NAME));
    return names;
  }

  bool comes_to_hold(const char* row, const Strings& names) const {
    return run_until([&] { return children(row) == names; });
  }

  // Opens this row alone, not its descendants, and then lets the pending work run, which is when
  // children can be loaded.
  void expand(const char* row) const {
    gtk_tree_view_expand_row(view, own(gtk_tree_path_new_from_string(row)).get(), false);
    run_pending();
  }

  // Sends the view to the folder and returns the row its cursor ends on, such as "0:0:0".
  std::string cursor_after_going_to(const std::string& folder) const {
    korvan_navigator_set_current_directory(KORVAN_NAVIGATOR(view), file_at(folder).get());
    run_pending();
    TreePath row;
    gtk_tree_view_get_cursor(view, out(row), nullptr);
    return take_text(gtk_tree_path_to_string(row.get()));
  }

  // The order of these three matters: each is initialised from the one before. Only the widget is
  // owned, the other two are borrowed from it.
  ScopedWidget widget{korvan_tree_view_new()};
  GtkTreeView* view = GTK_TREE_VIEW(widget.get());
  GtkTreeModel* model = gtk_tree_view_get_model(view);
};

TEST_F(FolderTreeTest, LoadsWhatIsShownAndFollowsTheDisk) {
  for (const char* folder : {"top/foo", "top/Foo", "top/bar/deep", "top/.hidden"})
    make_folder(folder);
  make_file("top/file");
  make_link("top/link", "bar");
  korvan_preferences_set_value("misc-case-sensitive", true);

  // A row that has not been opened holds a single placeholder child, which is what makes it
  // expandable.
  EXPECT_THAT(children("0"), ElementsAre("Loading..."));
  expand("0");
  expand("0:0");
  // With case respected, capitals sort first. The file and the hidden folder are left out, while
  // the link to a folder counts as one.
  EXPECT_THAT(children("0:0"), ElementsAre("Foo", "bar", "foo", "link"));
  expand("0:0:0");
  EXPECT_THAT(children("0:0:0"), IsEmpty());

  // Both renames change the sort position: Foo goes behind Moo as Zoo, and foo moves to the front
  // as Moo.
  ASSERT_TRUE(korvan_file_rename(file_at("top/Foo").get(), "Zoo", nullptr));
  ASSERT_TRUE(korvan_file_rename(file_at("top/foo").get(), "Moo", nullptr));
  make_folder("top/cat");
  remove_tree("top/link");
  EXPECT_TRUE(comes_to_hold("0:0", {"Moo", "Zoo", "bar", "cat"}));
  korvan_preferences_set_value("misc-case-sensitive", false);
  EXPECT_THAT(children("0:0"), ElementsAre("bar", "cat", "Moo", "Zoo"));

  // Closing row 0 keeps 0:0 as a row but drops what was loaded below it, back to the placeholder.
  gtk_tree_view_collapse_row(view, row_path(0).get());
  EXPECT_TRUE(comes_to_hold("0:0", {"Loading..."}));
}

TEST_F(FolderTreeTest, TheCursorFollowsTheFolderAsFarAsThereAreRows) {
  make_folder("a/.secret/inner");
  make_folder("a/plain");
  EXPECT_EQ(cursor_after_going_to("a/plain"), "0:0:0");
  // Going into a hidden folder gives it a row. It sorts before plain, which moves from 0:0:0 to
  // 0:0:1.
  EXPECT_EQ(cursor_after_going_to("a/.secret/inner"), "0:0:0:0");
  EXPECT_THAT(children("0:0"), ElementsAre(".secret", "plain"));

  EXPECT_EQ(cursor_after_going_to(make_folder("a/plain/x/y")), "0:0:1:0:0");
  // This one never gets a row, and the search must come to rest all the same.
  EXPECT_EQ(cursor_after_going_to(make_file("a/plain/x/y/file")), "0:0:1:0:0");
}

TEST_F(FolderTreeTest, TheFilterOfAViewGoesWithIt) {
  make_folder("top/.hidden");
  expand("0");
  expand("0:0");
  {
    const ScopedWidget other(korvan_tree_view_new());
    // This view wants hidden folders but is gone by the end of the block, so the refilter that
    // follows must not show any.
    g_object_set(other.get(), "show-hidden", TRUE, nullptr);
  }
  korvan_tree_model_refilter(KORVAN_TREE_MODEL(model));
  EXPECT_THAT(children("0:0"), IsEmpty());
  g_object_set(view, "show-hidden", TRUE, nullptr);
  // Hidden folders of the home now have rows too and sort before top, so top is the last child:
  // with three children its path is "0:2".
  const std::string top = format_text("0:%zu", children("0").size() - 1);
  EXPECT_THAT(children(top.c_str()), ElementsAre(".hidden"));
}

TEST_F(FolderTreeTest, AVolumeHasRowsWhilePresentAndIsMountedByExpanding) {
  const auto shortcuts = korvan_shortcuts_model_get_default();
  const auto manager = korvan_vfs_volume_manager_get_default();
  const auto stick =
      adopt(new_object<Stick>(register_type<Stick>("Stick", korvan_vfs_volume_get_type())));
  make_folder("stick/photos");
  const auto shown_in = [](gpointer rows, int column) {
    return std::ranges::count(column_texts(rows, column), "Stick");
  };

  // Added while its status is still zero, so it must not show up yet.
  korvan_vfs_volume_manager_add(manager, stick);
  EXPECT_EQ(shown_in(model, KORVAN_TREE_MODEL_COLUMN_NAME), 0);
  stick->state->become(KORVAN_VFS_VOLUME_STATUS_PRESENT);
  EXPECT_EQ(column_texts(shortcuts, KORVAN_SHORTCUTS_MODEL_COLUMN_NAME).at(3), "Stick");
  // Expanding calls the volume's mount function, which sets MOUNTED, and only then can the
  // folder's content be listed.
  expand("2");
  EXPECT_THAT(children("2"), ElementsAre("photos"));

  // Present without MOUNTED means unmounted: the row stays, but its children give way to the
  // placeholder.
  stick->state->become(KORVAN_VFS_VOLUME_STATUS_PRESENT);
  EXPECT_THAT(children("2"), ElementsAre("Loading..."));
  // Removal from the manager takes the rows away although the volume still reports itself as
  // present.
  korvan_vfs_volume_manager_remove(manager, stick);
  EXPECT_EQ(shown_in(model, KORVAN_TREE_MODEL_COLUMN_NAME), 0);
  EXPECT_EQ(shown_in(shortcuts, KORVAN_SHORTCUTS_MODEL_COLUMN_NAME), 0);
}

} // namespace
