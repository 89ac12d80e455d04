/*
 * Runs the bulk rename dialog with real pointer and key input on files in a scratch folder, then
 * compares the names on disk, the rows of the list and the texts of error dialogs. Each test fills
 * the shared list of files, opens the dialog on it and works the widgets; the dialog is held
 * weakly, so a null pointer tells that it has closed. Some tests take files or the dialog away
 * while a rubber band or a run is under way. The chain tests use tables of batches whose new names
 * collide with old ones, where the order of the renames matters.
 */
#include "extensions/korvanx-file-info.h"
#include "model-and-views/model/korvan-preferences.h"
#include "support/controls.h"
#include "support/display.h"
#include "support/menus.h"
#include "support/plugins.h"
#include "support/test.h"
#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

namespace {

constexpr const char* title = "Rename Multiple Files";

// A batch of files to number, and what numbering them leaves.
struct NumberedChain;

class RenamerDialog : public testing::Test {
protected:
  void SetUp() override {
    start_window_manager();
    start_with_plugins();
    for (const char* name : {"a.x", "b.x", "c.x"})
      files.push_back(listed_file(make_file(join_path("in", name))));
  }

  // Leaves the dialog pointer null if no window with the title turns up, and does not fail by
  // itself, so the caller checks the pointer where that matters. Files added to the list after
  // this call do not reach the dialog through it.
  void open(bool standalone = false) {
    korvan_show_renamer_dialog(nullptr, nullptr, files, standalone, true);
    dialog = find_toplevel(standalone ? "Bulk Rename - Rename Multiple Files" : title);
    if (dialog)
      show_window(dialog);
  }

  GtkWidget* renamer_combo() const { return find_widget(dialog, GTK_TYPE_COMBO_BOX); }
  GtkTreeView* view() const { return GTK_TREE_VIEW(find_widget(dialog, GTK_TYPE_TREE_VIEW)); }
  Strings old_names() const {
    return column_texts(gtk_tree_view_get_model(view()), KORVAN_RENAMER_MODEL_COLUMN_OLDNAME);
  }

  // Gives a screen position 60 pixels into the list and y pixels below the top of the row. The
  // area comes in coordinates of the bin window, so it is from that window that it has to be
  // converted.
  GdkPoint on_row(int row, int y = 2) const {
    GdkRectangle area;
    gtk_tree_view_get_background_area(view(), row_path(row).get(), nullptr, &area);
    return on_screen(gtk_tree_view_get_bin_window(view()), 60, area.y + y);
  }

  // Within the toolkit's threshold for drags, beyond which the band gives way to dragging the rows.
  static constexpr int band_start = 4;
  // Presses 4 pixels into the row and moves to 8, which starts a band without leaving the row. The
  // button stays down, so the caller has to release it.
  void hold_band_on(int row) const {
    move_pointer(on_row(row, band_start));
    press_button();
    move_pointer(on_row(row, 2 * band_start));
  }

  // The preview is worked out in pending callbacks, which must run first or the button could still
  // be insensitive.
  void rename() const {
    run_pending();
    push(control(dialog, "Rename Files"));
  }

  void number_chains(const std::vector<NumberedChain>& cases);

  RefList<KorvanFile> files;
  Weak<GtkWindow> dialog;
};

TEST_F(RenamerDialog, RenamesAndRemembersItsSettings) {
  open();

  // Only the suffix is numbered: "x" of "a.x" becomes "7. x", which gives "a.7. x". The second
  // dialog is given no settings, so it must remember them: the suffix of "a.7. x" is now " x" with
  // its space, hence "a.7.7.  x" with two.
  choose(renamer_combo(), "Numbering");
  choose(find_widgets(dialog, GTK_TYPE_COMBO_BOX).at(1), "Suffix only");
  enter_text(control(dialog, "Start With:"), "7");
  rename();
  EXPECT_THAT(names_in("in"), ElementsAre("a.7. x", "b.8. x", "c.9. x"));
  // An ordinary dialog closes after a run without errors, whereas the standalone one below stays
  // open, lists the new names and offers a Close button.
  ASSERT_FALSE(find_toplevel(title));

  open(true);
  rename();
  EXPECT_THAT(names_in("in"), ElementsAre("a.7.7.  x", "b.8.8.  x", "c.9.9.  x"));
  ASSERT_TRUE(dialog);
  EXPECT_THAT(old_names(), names_in("in"));
  EXPECT_TRUE(gtk_widget_get_visible(control(dialog, "Close")));
}

TEST_F(RenamerDialog, StopsWhenClosedDuringARun) {
  open();
  choose(renamer_combo(), "Numbering");
  // The signal comes from within the first rename, so the dialog is destroyed from an idle
  // callback instead, which runs before the second file has its turn. Only a.x is renamed as a
  // result.
  const Connection first_renamed = connect_signal(files.front(), "renamed", [this] {
    run_when_idle(G_PRIORITY_DEFAULT, [this] { gtk_widget_destroy(GTK_WIDGET(dialog.get())); });
  });
  rename();
  settle();
  EXPECT_THAT(names_in("in"), ElementsAre("1. a.x", "b.x", "c.x"));
  EXPECT_FALSE(dialog);
}

TEST_F(RenamerDialog, MovesRowsByDraggingAndRemovesThemFromTheMenu) {
  open();
  // Drops the third row near the top edge of the first, which puts c.x in front of a.x and b.x.
  drag(on_row(2, 8), on_row(0));
  ASSERT_TRUE(run_until([this] { return old_names() == Strings{"c.x", "a.x", "b.x"}; }, 5s));

  const MenuAnswer answer("Remove File");
  // Row 1 is a.x after the drag. Button 3 opens the context menu, which the answer prepared above
  // picks from.
  click(on_row(1, 8), 3);
  EXPECT_TRUE(run_until([this] { return old_names() == Strings{"c.x", "b.x"}; }, 5s));
}

TEST_F(RenamerDialog, FilesMayGoUnderARubberBand) {
  for (const char* name : {"d.x", "e.x"})
    files.push_back(listed_file(make_file(join_path("in", name))));
  open();
  hold_band_on(1);
  ASSERT_TRUE(gtk_tree_view_is_rubber_banding_active(view()));

  // As the monitor of a window on the folder would tell.
  for (const char* name : {"a.x", "b.x", "c.x"}) {
    // The file leaves the disk before its object is destroyed, so that nothing finds it there
    // again.
    remove_tree(join_path("in", name));
    korvan_file_destroy(listed_file(join_path("in", name)).get());
  }
  ASSERT_THAT(old_names(), ElementsAre("d.x", "e.x"));
  // Five rows have shrunk to two, and the band began on b.x, which is gone. Moving 6 and then 9
  // pixels into the last row makes the list work on the band again before the button is released.
  for (const int below : {2, 5})
    move_pointer(on_row(1, band_start + below));
  release_button();
  gtk_widget_destroy(GTK_WIDGET(dialog.get()));
  EXPECT_FALSE(dialog);
}

// One case: the file that goes while the band is held, and the names that must still be selected
// after the release.
struct GoneUnderBand {
  const char* gone;
  Strings selected;
};

// Google Test calls this by its name to describe a case, where it would otherwise print the raw
// bytes or members.
void PrintTo(const GoneUnderBand& gone, std::ostream* out) {
  *out << gone.gone << " gone under a band over d.x";
}

class FileGoneUnderBand : public RenamerDialog, public testing::WithParamInterface<GoneUnderBand> {
protected:
  // The property hands over a list that the caller owns, so the names are copied out before the
  // list is freed.
  Strings selected_names() const {
    GList* selected = nullptr;
    g_object_get(dialog.get(), "selected-files", &selected, nullptr);
    Strings names;
    for (GList* each = selected; each; each = each->next)
      names.emplace_back(korvan_file_get_display_name(KORVAN_FILE(each->data)));
    korvanx_file_info_list_free(selected);
    return names;
  }
};

// Covers a row above the band, the row under it and a row below it. Only the loss of d.x itself
// may empty the selection.
INSTANTIATE_TEST_SUITE_P(RenamerDialog, FileGoneUnderBand,
                         testing::Values(GoneUnderBand{"a.x", {"d.x"}}, GoneUnderBand{"d.x", {}},
                                         GoneUnderBand{"e.x", {"d.x"}}));

// The launcher and the renamers' own actions are given the files of the selected rows.
TEST_P(FileGoneUnderBand, LeavesTheSelectionAsItIsDrawn) {
  const auto& [gone, selected] = GetParam();
  for (const char* name : {"d.x", "e.x"})
    files.push_back(listed_file(make_file(join_path("in", name))));
  open();
  // The rows are a.x to e.x, so row 3 is d.x. When a.x goes, d.x moves up to row 2, and the
  // selection must follow the file and not stay with the number.
  hold_band_on(3);
  ASSERT_TRUE(gtk_tree_view_is_rubber_banding_active(view()));

  remove_tree(join_path("in", gone));
  korvan_file_destroy(listed_file(join_path("in", gone)).get());
  release_button();
  settle();
  EXPECT_THAT(selected_names(), testing::Eq(selected));
}

// The button is still down when the list is destroyed, so the release arrives with no list to end
// the band.
TEST_F(RenamerDialog, ClosesUnderARubberBand) {
  open();
  hold_band_on(1);
  ASSERT_TRUE(gtk_tree_view_is_rubber_banding_active(view()));
  gtk_widget_destroy(GTK_WIDGET(dialog.get()));
  release_button();
  settle();
  EXPECT_FALSE(dialog);
}

TEST_F(RenamerDialog, TakesDroppedFilesWhereTheyLand) {
  open();
  GtkWidget* source = gtk_window_new(GTK_WINDOW_POPUP);
  // Keeps the source window away from the dialog, so that the drag starts on the source and ends
  // on the list.
  gtk_window_move(GTK_WINDOW(source), 800, 600);
  const GtkTargetEntry uris = target_entry("text/uri-list", 0);
  gtk_drag_source_set(source, GDK_BUTTON1_MASK, &uris, 1, GDK_ACTION_COPY);
  on_signal(source, "drag-data-get", [](GdkDragContext*, GtkSelectionData* data) {
    // Mixes two new files with one that is already listed and one that does not exist. Just d and
    // e may be added, in the order they were sent. Each address ends in a carriage return and line
    // feed, as the text/uri-list format wants.
    const Strings dropped{make_file("d"), in_home("in/c.x"), in_home("missing"), make_file("e")};
    const std::string list = "file://" + join(dropped, "\r\nfile://") + "\r\n";
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                           reinterpret_cast<const guchar*>(list.data()), int(list.size()));
  });
  gtk_widget_show(source);
  settle();

  // Aims 2 pixels below the top of b.x, so the new rows go in before it.
  drag(centre_of(source), on_row(1));
  ASSERT_TRUE(run_until([this] { return old_names().size() > 3; }, 5s));
  EXPECT_THAT(old_names(), ElementsAre("a.x", "d", "e", "b.x", "c.x"));
}

// A file is created with its own name as its content, so "1.txt=2.txt" in the outcome means that
// the file once called 2.txt is now 1.txt. The tables fill the members by position, so their order
// must stay as it is.
struct NumberedChain {
  const char* what;
  // Each file holds its first name. The numbers go to the files in this order.
  Strings listed;
  int first_number;
  // Each name after the run, with what the file holds.
  Strings afterwards;
  // What the error dialogs said, in order; nothing where none came.
  Strings said = {};
  // Files that lie in the same folder but are not given to the dialog, so their names stay taken.
  Strings outside = {};
  bool read_only = false;
  // A listed file that belongs to root, in a folder where only a file's owner may rename it.
  const char* held = nullptr;
};

// Counts each place where the phrase starts, and gives 0 for an empty text.
size_t failures_in(std::string_view texts) {
  constexpr std::string_view failure = "Failed to rename";
  size_t count = 0;
  for (size_t at = texts.find(failure); at != std::string_view::npos;
       at = texts.find(failure, at + 1))
    ++count;
  return count;
}

// Numbers each chain's files through the dialog, one folder a chain, answering every failure with
// a skip, and checks the names, contents and failures that it leaves.
void RenamerDialog::number_chains(const std::vector<NumberedChain>& cases) {
  const auto folder_of = [](size_t number) { return "chain-" + std::to_string(number + 1); };
  // The held files are made in a pass of their own, while the process may still be root. The mode
  // 01777 lets everybody write to the folder, but its sticky bit leaves renaming a file to the
  // owner of the file or folder, or to root.
  Strings held;
  for (size_t number = 0; number < cases.size(); ++number)
    if (const char* name = cases[number].held) {
      held.push_back(make_file(join_path(folder_of(number), name), name));
      held.push_back(in_home(folder_of(number)));
      chmod(held.back().c_str(), 01777);
    }
  // Matters even when nothing is held, because root is not stopped by the permissions of a
  // read-only folder. The files made from here on belong to the unprivileged user.
  become_unprivileged(held);

  for (size_t number = 0; const NumberedChain& example : cases) {
    SCOPED_TRACE(example.what);
    const std::string folder = folder_of(number++);
    files.clear();
    // A held file already exists and is only looked up; the others are created now.
    for (const std::string& name : example.listed)
      files.push_back(listed_file(example.held && name == example.held
                                      ? in_home(join_path(folder, name))
                                      : make_file(join_path(folder, name), name)));
    for (const std::string& name : example.outside)
      make_file(join_path(folder, name), name);
    // Comes after the files are made, since nothing can be created in the folder once it has mode
    // 0555.
    if (example.read_only)
      chmod(in_home(folder).c_str(), 0555);

    open();
    choose(renamer_combo(), "Numbering");
    choose(control(dialog, "Text Format:"), "Number - Text");
    // The search for the text entry is limited to the current page of the notebook, the one for
    // the chosen renamer. With an empty text the number alone replaces the name before the suffix,
    // so 2.txt becomes 1.txt.
    GtkNotebook* pages = GTK_NOTEBOOK(find_widget(dialog, GTK_TYPE_NOTEBOOK));
    enter_text(
        control(gtk_notebook_get_nth_page(pages, gtk_notebook_get_current_page(pages)), "Text:"),
        "");
    enter_text(control(dialog, "Start With:"), std::to_string(example.first_number).c_str());
    // Takes the first of the two buttons that a dialog offers, so one where skipping is not
    // possible gets closed.
    const DialogAnswers answers([](GtkDialog* failed) {
      push_first(failed, {"Skip This File", "Close"});
    });
    // Only a preview without conflicts lets the button be pushed.
    rename();
    ASSERT_FALSE(find_toplevel(title));

    Strings afterwards;
    for (const std::string& name : names_in(folder))
      afterwards.push_back(name + "=" + content_of(join_path(folder, name)));
    EXPECT_EQ(afterwards, example.afterwards);
    if (example.said.empty()) {
      EXPECT_EQ(answers.texts(), "");
    }
    for (const std::string& said : example.said) {
      EXPECT_THAT(answers.texts(), HasSubstr(said));
    }
    // Finding the expected texts would not reveal an extra failure, so the number of failures has
    // to match too.
    EXPECT_EQ(failures_in(answers.texts()), example.said.size());
  }
}

// The preview shows no conflict where a new name is one that the batch itself frees.
TEST_F(RenamerDialog, RenamesAsThePreviewShowedOrSaysWhyNot) {
  // Going from 1, 2, 3 to 2, 3, 4 works only from the end: 3.txt moves to 4.txt first, which frees
  // 3.txt for the next. With 3.txt held by an outsider, 2.txt cannot move, so 1.txt cannot either,
  // and the errors come in that order. In the read-only folder 5.txt and 6.txt are free, and it is
  // the permission that fails.
  const std::vector<NumberedChain> cases{
      {"a chain forward",
       {"2.txt", "3.txt", "4.txt"},
       1,
       {"1.txt=2.txt", "2.txt=3.txt", "3.txt=4.txt"}},
      {"a chain that must go backwards",
       {"1.txt", "2.txt", "3.txt"},
       2,
       {"2.txt=1.txt", "3.txt=2.txt", "4.txt=3.txt"}},
      {"a cycle of two", {"2.txt", "1.txt"}, 1, {"1.txt=2.txt", "2.txt=1.txt"}},
      {"a cycle of three",
       {"3.txt", "1.txt", "2.txt"},
       1,
       {"1.txt=3.txt", "2.txt=1.txt", "3.txt=2.txt"}},
      {"a chain that meets a file outside the batch",
       {"1.txt", "2.txt"},
       2,
       {"1.txt=1.txt", "2.txt=2.txt", "3.txt=3.txt"},
       {"Failed to rename \"2.txt\" to \"3.txt\".\nFile exists.",
        "Failed to rename \"1.txt\" to \"2.txt\".\nFile exists."},
       {"3.txt"}},
      {"a read-only folder",
       {"1.txt", "2.txt"},
       5,
       {"1.txt=1.txt", "2.txt=2.txt"},
       {"Failed to rename \"1.txt\" to \"5.txt\".\nPermission denied.",
        "Failed to rename \"2.txt\" to \"6.txt\".\nPermission denied."},
       {},
       true},
  };
  number_chains(cases);
}

// A cycle that fails goes back whole, rather than ask for each of the files that wait.
TEST_F(RenamerDialog, ACycleThatFailsGoesBackWhole) {
  if (geteuid() != 0)
    GTEST_SKIP() << "Only root can give the test a file that its user may not rename";
  // In the first case 3, 1, 2 should become 1, 2, 3, but 1.txt may not be renamed. All three must
  // end under their old names with one error, not one for each file.
  const std::vector<NumberedChain> cases{
      {"a cycle of three whose second rename fails",
       {"3.txt", "1.txt", "2.txt"},
       1,
       {"1.txt=1.txt", "2.txt=2.txt", "3.txt=3.txt"},
       {"Failed to rename \"1.txt\" to \"2.txt\".\nOperation not permitted."},
       {},
       false,
       "1.txt"},
      {"a cycle of two whose first rename fails",
       {"2.txt", "1.txt"},
       1,
       {"1.txt=1.txt", "2.txt=2.txt"},
       {"Failed to rename \"1.txt\" to \"2.txt\".\nOperation not permitted."},
       {},
       false,
       "1.txt"},
  };
  number_chains(cases);
}

TEST_F(RenamerDialog, OpensHereWhenNoNewProcessStarts) {
  // No program can be started with a variable of this size.
  g_setenv("BALLAST", std::string(size_t{4} << 20, 'x').c_str(), true);
  // Asks for the dialog in a process of its own. Since that cannot start, the dialog must appear
  // in this process, the only place where the search for its window looks.
  korvan_preferences_set_value("in-new-process", true);
  open();
  EXPECT_TRUE(dialog);
}

} // namespace
