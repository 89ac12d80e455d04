/*
 * Exercises the view shared by the icon and detailed widgets through its actions, keys, dialogs,
 * menus and properties, against real files in a work folder. A typical case lists files, selects
 * some, activates an action and then checks the selection, the status bar or the disk. Results
 * that come from the main loop are waited for, while an event that must not happen gets a fixed
 * time in which to show up. Dialog answers and timers are set up before the call that opens a
 * dialog or menu, because the answer has to arrive while that call is still running.
 */
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-view.h"
#include "support/controls.h"
#include "support/folder-view.h"
#include "support/model-test.h"

#include <sys/stat.h>
#include <utime.h>

namespace {

// The handler keeps the bare pointer, so the text must outlive the answer; string literals do.
DialogAnswer typing(const char* text) {
  return DialogAnswer([text](GtkDialog* dialog) {
    enter_text(find_widget(dialog, GTK_TYPE_ENTRY), text);
    gtk_window_activate_default(GTK_WINDOW(dialog));
  });
}

class StandardView : public FolderViewTest {
protected:
  // The result keeps the order of the names asked for, so expectations follow that order and not
  // the one in the menus.
  Strings offered(std::initializer_list<const char*> names) const {
    Strings found;
    std::ranges::copy_if(names, std::back_inserter(found),
                         [this](const char* name) { return is_offered(name); });
    return found;
  }

  Strings file_actions() const {
    return offered({"create-folder", "properties", "cut", "copy", "delete", "duplicate", "rename",
                    "restore", "add-folder-bookmark"});
  }

  KorvanZoomLevel zoom() const { return korvan_view_get_zoom_level(KORVAN_VIEW(view())); }
};

// One view built on an icon widget and one on a tree view, for behaviour that both must share.
class EveryWidget : public StandardView, public testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Views, EveryWidget,
                         testing::Values("KorvanIconView", "KorvanDetailsView"));

TEST_F(StandardView, ActionsFollowTheSelection) {
  show({"a", "b", "dir/"});
  EXPECT_THAT(file_actions(), ElementsAre("create-folder", "properties"));
  select({"a", "b"});
  EXPECT_THAT(file_actions(),
              ElementsAre("create-folder", "cut", "copy", "delete", "duplicate", "rename"));
  EXPECT_EQ(label("make-link"), "Ma_ke Links");
  EXPECT_FALSE(is_offered("paste"));

  // The clipboard's new content is learnt through the main loop, so paste is waited for. Pasting
  // into a folder also needs a selected folder, which is why it is still absent with a and b
  // selected.
  activate("copy");
  EXPECT_TRUE(run_until([&] { return is_offered("paste"); }));
  EXPECT_FALSE(is_offered("paste-into-folder"));
  select({"dir"});
  EXPECT_TRUE(is_offered("paste-into-folder"));
  EXPECT_TRUE(is_offered("add-folder-bookmark"));
  // Each listed file holds its own name as content, so matching content shows that the right file
  // was copied.
  activate("paste-into-folder");
  EXPECT_TRUE(
      run_until([] { return content_of("work/dir/a") == "a" && content_of("work/dir/b") == "b"; }));
}

TEST_F(StandardView, ReadOnlyFolderOffersOnlyCopying) {
  // Root may write despite mode 0555, so privileges have to go first. The file is made before the
  // chmod because afterwards the folder takes no new entries.
  become_unprivileged();
  make_file("work/a");
  chmod(in_home("work").c_str(), 0555);
  show({});
  select({"a"});
  EXPECT_THAT(file_actions(), ElementsAre("properties", "copy"));
}

TEST_F(StandardView, DeleteKeyTrashesAndTheTrashRestores) {
  show({"a", "b"});
  select({"b"});
  press_keys("Delete");
  // When the selected row goes, its neighbour a takes over the selection.
  ASSERT_TRUE(selects({"a"}));
  EXPECT_FALSE(exists("work/b"));

  korvan_window_set_current_directory(window, korvan_file_get_for_uri("trash:///").get());
  activate("select-all-files");
  // In the trash, restore joins the list, while creating, duplicating and renaming drop out.
  EXPECT_THAT(file_actions(), ElementsAre("properties", "cut", "copy", "delete", "restore"));
  activate("restore");
  EXPECT_TRUE(run_until([] { return content_of("work/b") == "b"; }));
}

TEST_F(StandardView, OwnAcceleratorDisarmsTheBareDeleteKey) {
  show({"a"});
  select({"a"});
  // Once delete has an accelerator of its own, here Ctrl+D, the plain Delete key must no longer
  // trash anything.
  gtk_accel_map_change_entry(gtk_action_get_accel_path(action("delete")), GDK_d, GDK_CONTROL_MASK,
                             true);
  press_keys("Delete");
  // There is no event to wait for when nothing should happen, so a stray deletion gets 300 ms to
  // show.
  run_for(300ms);
  EXPECT_TRUE(exists("work/a"));

  // Shift+Delete still works and asks first; cancelling leaves the file in place.
  const DialogAnswer question(GTK_RESPONSE_CANCEL);
  press_keys("shift+Delete");
  EXPECT_TRUE(run_until([&] { return !question.texts().empty(); }));
}

// With the pointer beyond the list's end, the band scrolls on a timer of its own.
class DetailedList : public StandardView, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Views, DetailedList, testing::Bool(),
                         [](const auto& scrolls) { return scrolls.param ? "Scrolling" : "Still"; });

TEST_P(DetailedList, FilesMayGoUnderItsRubberBand) {
  const bool scrolls = GetParam();
  Strings names;
  for (int number = 0; number < 60; ++number)
    names.push_back(format_text("f%02d", number));
  show(names);
  GtkTreeView* list = GTK_TREE_VIEW(items());
  const GdkPoint first = point_of("f00");
  const GdkPoint inside = point_of("f03");
  // The scrolling case ends 40 pixels below the list, the still one on f03.
  const GdkPoint last =
      scrolls ? on_screen(gtk_widget_get_window(items()), 50, items()->allocation.height + 40)
              : inside;
  move_pointer(first);
  press_button();
  move_pointer(inside);
  move_pointer(last);
  ASSERT_TRUE(gtk_tree_view_is_rubber_banding_active(list));
  GtkAdjustment* scrolled = gtk_tree_view_get_vadjustment(list);
  if (scrolls) {
    ASSERT_TRUE(run_until([&] { return gtk_adjustment_get_value(scrolled) > 0; }));
  }

  // Removes f01 to f49, which leaves f00 and f50 to f59: 1 + 10 = 11 rows.
  for (int number = 1; number < 50; ++number)
    remove_tree(format_text("work/f%02d", number));
  ASSERT_TRUE(run_until([&] {
    return gtk_tree_model_iter_n_children(gtk_tree_view_get_model(list), nullptr) == 11;
  }));
  // Drags the band across the shortened list, then leaves the folder with the button still down,
  // so the release reaches a list that shows another folder.
  move_pointer(first);
  move_pointer(last);
  go_to(in_home());
  release_button();
  EXPECT_EQ(location(), in_home());
}

TEST_F(StandardView, ChangesOfSelectedFilesAreAnnouncedTogether) {
  show({"a", "b", "c"}, "KorvanIconView");
  select({"a", "b", "c"});
  const SignalCount announcements(view(), "notify::selected-files");
  for (const char* name : {"a", "b", "c"})
    korvan_file_changed(file(name).get());
  // Nothing has returned to the main loop yet, so the three changes must still be pending.
  EXPECT_EQ(announcements(), 0);
  EXPECT_TRUE(run_until([&] { return announcements() > 0; }));
}

TEST_P(EveryWidget, SelectionIsAnnouncedOncePerBatch) {
  show({"a.txt", "b.txt", "c.png", "d.png", "e.png"}, GetParam());
  // Counts across the whole test: one for the pattern, one for the inversion and one for the three
  // removals together, hence 2 and later 3.
  int announcements = 0;
  const Connection counter =
      connect_signal(view(), "notify::selected-files", [&] { ++announcements; });
  {
    const DialogAnswer pattern = typing("*.txt");
    activate("select-by-pattern");
  }
  EXPECT_THAT(selected(), ElementsAre("a.txt", "b.txt"));
  activate("invert-selection");
  EXPECT_THAT(selected(), ElementsAre("c.png", "d.png", "e.png"));
  EXPECT_EQ(announcements, 2);

  // The last selected row to go hands the selection to the one before it.
  for (const char* name : {"c.png", "d.png", "e.png"})
    korvan_file_destroy(file(name).get());
  settle();
  EXPECT_EQ(announcements, 3);
  EXPECT_THAT(selected(), ElementsAre("b.txt"));
  EXPECT_THAT(korvan_view_get_statusbar_text(KORVAN_VIEW(view())), HasSubstr("\"b.txt\""));
}

// Thumbnails that load change rows all the time, and a selection may be large.
TEST_P(EveryWidget, StatusbarOfASelectionHearsOnlyOfTheSelectedFiles) {
  show({"a", "b", "c"}, GetParam());
  select({"a", "b"});
  const auto says = [&] {
    return std::string(korvan_view_get_statusbar_text(KORVAN_VIEW(view())));
  };
  // One byte each for a and b.
  ASSERT_EQ(says(), "2 items selected (2 B)");
  int announcements = 0;
  const Connection counter =
      connect_signal(view(), "notify::statusbar-text", [&] { ++announcements; });

  // File c is not selected, so its growth must not touch the status bar text.
  make_file("work/c", "grown");
  korvan_file_reload(file("c").get());
  settle();
  EXPECT_EQ(announcements, 0);

  // With b now five bytes long the total is 1 + 5 = 6 B, announced exactly once.
  make_file("work/b", "grown");
  korvan_file_reload(file("b").get());
  EXPECT_TRUE(run_until([&] { return announcements == 1; }));
  EXPECT_EQ(says(), "2 items selected (6 B)");
}

TEST_P(EveryWidget, NaturalOrderLeavesNothingSelectedUnseen) {
  show({"a", "b"}, GetParam());
  select({"a"});
  // Switching to the unsorted order drops the selection. The view has to notice, or delete would
  // stay on offer for files that no longer look selected.
  gtk_tree_sortable_set_sort_column_id(GTK_TREE_SORTABLE(standard_view()->model),
                                       KORVAN_COLUMN_NONE, GTK_SORT_ASCENDING);
  EXPECT_THAT(selected(), IsEmpty());
  EXPECT_FALSE(is_offered("delete"));
  EXPECT_EQ(preference<int>("last-sort-column"), KORVAN_COLUMN_NONE);
}

TEST_P(EveryWidget, FilesPastedAfterACutAreSelected) {
  show({"a", "b", "dir/"}, GetParam());
  select({"a", "b"});
  activate("cut");
  go_to("work/dir");
  ASSERT_TRUE(run_until([&] { return is_offered("paste"); }));
  activate("paste");
  EXPECT_TRUE(selects({"a", "b"}));
  // A cut followed by a paste moves the files, so the source folder keeps only dir.
  EXPECT_THAT(names_in("work"), ElementsAre("dir"));
}

TEST_F(StandardView, UsersSelectionWinsOverNewFiles) {
  show({"a", "b"});
  select({"a"});
  gtk_action_activate(action("duplicate"));
  // The user selects b before the duplicate arrives. The new file would normally be selected, but
  // a choice made in the meantime takes precedence.
  select({"b"});
  ASSERT_TRUE(
      run_until([&] { return korvan_list_model_get_num_files(standard_view()->model) == 3; }));
  // Selecting new files may come later than their rows, so the row count alone proves too little.
  run_for(300ms);
  EXPECT_THAT(selected(), ElementsAre("b"));
}

TEST_F(StandardView, CreatesAndRenames) {
  show({"a"});
  {
    // The inner scope ends this answer before the one for renaming is set up.
    const DialogAnswer name = typing("new");
    activate("create-folder");
  }
  ASSERT_TRUE(selects({"new"}));
  const DialogAnswer name = typing("renamed");
  activate("rename");
  EXPECT_THAT(selected(), ElementsAre("renamed"));
  EXPECT_THAT(names_in("work"), ElementsAre("a", "renamed"));
}

TEST_F(StandardView, WindowMayCloseUnderItsDialogs) {
  // Each pass opens a fresh window, since the previous one was destroyed from inside its own
  // dialog. The code after the dialog then runs without a window and must leave the folder as it
  // was.
  for (const char* name : {"create-folder", "select-by-pattern", "rename", "setup-columns"}) {
    show({"a"});
    select({"a"});
    const DialogAnswer closing(
        [this](GtkDialog*) { gtk_widget_destroy(GTK_WIDGET(window.get())); });
    activate(name);
  }
  EXPECT_THAT(names_in("work"), ElementsAre("a"));
}

TEST_F(StandardView, RequestsWaitForTheEndOfLoading) {
  show({"a", "b"});
  // Sets the loading state by hand, so that the request below arrives in the middle of it. It has
  // to be kept and carried out once loading ends, which selects b.
  g_object_set(view(), "loading", TRUE, nullptr);
  korvan_view_scroll_to_file(KORVAN_VIEW(view()), file("b").get(), true, false, 0, 0);
  EXPECT_STREQ(korvan_view_get_statusbar_text(KORVAN_VIEW(view())), "Loading folder contents...");
  g_object_set(view(), "loading", FALSE, nullptr);
  EXPECT_THAT(selected(), ElementsAre("b"));
}

TEST_F(StandardView, FolderMenuSetsTheSelectionAside) {
  show({"a", "b"});
  select({"a", "b"});
  Source inside;
  // The popup call does not return until the menu closes, so the timer must be running beforehand.
  // It looks at the actions while the menu is up, when they behave as if nothing were selected,
  // then cancels the menu.
  inside.start_timeout(50, [&] {
    EXPECT_THAT(file_actions(), ElementsAre("create-folder", "properties"));
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu_item("/folder-context-menu")));
  });
  korvan_standard_view_popup_folder_menu(standard_view());
  // The timer has fired by now, so the expectations inside it did run.
  EXPECT_FALSE(inside.active());
  EXPECT_THAT(file_actions(), Contains("delete"));
}

TEST_P(EveryWidget, RightClickSelectsAndOpensTheFileMenu) {
  show({"a", "b"}, GetParam());
  select({"a"});
  Strings labels;
  Source inside;
  // Polls every 20 ms: returning true keeps the timer going until the menu is mapped, and false
  // ends it after the labels are read.
  inside.start_timeout(20, [&] {
    GtkWidget* menu = menu_item("/file-context-menu");
    if (!gtk_widget_get_mapped(menu))
      return true;
    labels = menu_labels(menu);
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return false;
  });
  click(point_of("b"), 3);
  ASSERT_TRUE(run_until([&] { return !inside.active(); }));
  EXPECT_THAT(labels, Contains("Rename..."));
  EXPECT_THAT(selected(), ElementsAre("b"));
}

TEST_F(StandardView, WheelZoomsAndAFoldersOwnZoomStaysItsOwn) {
  constexpr const char* remembered = "last-details-view-zoom-level";
  show({"a"});
  const KorvanZoomLevel start = zoom();
  korvan_preferences_set_value("sane-wheel-zoom", FALSE);
  // Button 5 is the wheel turned down, which zooms in by one level with this preference off.
  click(empty_spot(), 5, "ctrl");
  EXPECT_EQ(zoom(), start + 1);
  EXPECT_EQ(preference<int>(remembered), start + 1);

  // This folder stores its own icon size, so zooming in it must leave the remembered level at
  // start + 1.
  korvan_file_set_metadata(folder_at("own").get(), KORVAN_METAFILE_KEY_ICON_SIZE, "1024", "32",
                           KORVAN_METAFILE_SCOPE_PATH);
  go_to("own");
  click(empty_spot(), 5, "ctrl");
  EXPECT_EQ(zoom(), KORVAN_ZOOM_LEVEL_WAV4);
  EXPECT_EQ(preference<int>(remembered), start + 1);
  korvan_view_reset_zoom_level(KORVAN_VIEW(view()));
  // Resetting goes to the level the view began with, not to the remembered start + 1.
  EXPECT_EQ(zoom(), start);
}

TEST_F(StandardView, KeepsEitherIconOrName) {
  show({"a"});
  // Neither icon nor name is in this set, so the view falls back to its default flags. The name
  // alone is enough, and then the icon is hidden.
  g_object_set(view(), "view-flags", KORVAN_VIEW_FLAG_META, nullptr);
  EXPECT_EQ(get_property<int>(view(), "view-flags"), KORVAN_VIEW_FLAGS_DEFAULT);
  g_object_set(view(), "view-flags", KORVAN_VIEW_FLAG_NAME, nullptr);
  EXPECT_FALSE(gtk_cell_renderer_get_visible(standard_view()->icon_renderer));
}

TEST_F(StandardView, TemplatesAreListedAndCopied) {
  // Covers the listing rules: folders come first, only the last extension is cut (b.v2.txt becomes
  // b.v2), hidden files are skipped, and so is hollow, which holds nothing else.
  for (const char* name : {"b.v2.txt", "A.odt", ".hidden", "zoo/Letter.txt", "hollow/.keep"})
    make_file(join_path("Templates", name), name);
  // A link back to the top would nest the menu without end if it were followed.
  make_link("Templates/zoo/cycle", in_home("Templates"));
  show({});
  GtkWidget* menu =
      gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu_item("/folder-context-menu/create-document")));
  // The menu is filled when it is shown, so the signal stands in for opening it.
  g_signal_emit_by_name(menu, "show");
  ASSERT_THAT(menu_labels(menu), ElementsAre("zoo", "A", "b.v2", "Empty File"));

  GtkWidget* zoo = gtk_menu_item_get_submenu(GTK_MENU_ITEM(children_of(menu).front()));
  ASSERT_THAT(menu_labels(zoo), ElementsAre("Letter"));
  // Dates the template one day after the epoch. A copy that kept this time would fail the check
  // against start below.
  const utimbuf long_ago{86400, 86400};
  ASSERT_EQ(utime(in_home("Templates/zoo/Letter.txt").c_str(), &long_ago), 0);
  const time_t start = time(nullptr);
  const DialogAnswer name = typing("mine.txt");
  gtk_menu_item_activate(GTK_MENU_ITEM(children_of(zoo).front()));
  ASSERT_TRUE(selects({"mine.txt"}));
  // The templates were written with their path below Templates as content, so this names the one
  // that was copied.
  EXPECT_EQ(content_of("work/mine.txt"), "zoo/Letter.txt");
  struct stat made {};
  ASSERT_EQ(stat(in_home("work/mine.txt").c_str(), &made), 0);
  EXPECT_GE(made.st_mtime, start);

  // Showing the same menu again rereads the folder, and a placeholder takes the place of the
  // templates.
  remove_tree("Templates");
  g_signal_emit_by_name(menu, "show");
  EXPECT_THAT(menu_labels(menu), ElementsAre("No Templates installed", "Empty File"));
}

} // namespace
