/*
 * Tests the entry in which a location is typed: the text functions beneath it, how it resolves a
 * name to a file, and its completion, popup and keys. Most tests open a window, type through real
 * key events and compare the text, the selection or the folder reached. Completed text is inserted
 * as a selection, so the selection shows what the entry has added to the typing.
 */
#include "support/browser.h"
#include "support/menus.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/location/korvan-path-entry.h"
#include "window-and-dialogs/location/path-text.h"

namespace {

class PathEntry : public BrowserTest {
protected:
  GtkEntry* entry() const { return GTK_ENTRY(find_widget(window, korvan_path_entry_get_type())); }
  std::string text() const { return gtk_entry_get_text(entry()); }

  std::string selection() const {
    int start = 0;
    int end = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(entry()), &start, &end);
    return take_text(gtk_editable_get_chars(GTK_EDITABLE(entry()), start, end));
  }

  // The entry has no current file while its text names nothing that exists, and "nothing" stands
  // for that.
  std::string named_file() const {
    KorvanFile* file = korvan_path_entry_get_current_file(KORVAN_PATH_ENTRY(entry()));
    return file ? korvan_vfs_path_dup_string(korvan_file_get_path(file)) : "nothing";
  }

  static void type_location(const std::string& location) {
    press_keys("ctrl+l");
    type_text(location);
  }
};

TEST(PathText, WorksInWholeCharacters) {
  // Offsets count characters. The text has 11 of them, the slashes at its end are passed over, and
  // "shäre" starts at 4; in bytes it would be 5.
  EXPECT_EQ(component_start("/üs/shäre//", 11), 4);
  EXPECT_EQ(component_start("/üs/shäre", 7), 4);
  EXPECT_EQ(component_start("///", 3), 0);
  // In UTF-8, ä and ö begin with the same byte, so a prefix taken by bytes would end in half a
  // character.
  EXPECT_EQ(common_prefix("aä", "aö"), "a");
  EXPECT_EQ(ancestor_at("/üs/share/icons", 6), "/üs/share/");
  EXPECT_EQ(ancestor_at("/usr/share", 0), "//");
  // Offset 6 lies in the last component, which is the location itself and not an ancestor.
  EXPECT_EQ(ancestor_at("/usr/share//", 6), std::nullopt);
  EXPECT_EQ(ancestor_at("/usr/share", 6), std::nullopt);
}

TEST_F(PathEntry, NamesTheFileThatExists) {
  const std::string file = make_file("d/a b");
  open_window("d");
  EXPECT_EQ(text(), in_home("d/"));
  // A relative name counts from the home folder, not from the open "d". The beginning of a name,
  // such as "d/a" for "d/a b", does not count as the file.
  for (const auto& [typed, named] : std::initializer_list<std::pair<std::string, std::string>>{
           {"~/d/a b", file},
           {"d/a b", file},
           {"file://" + in_home("d/a%20b"), file},
           {"d/../d/", in_home("d")},
           {"//", "/"},
           {"d/a", "nothing"},
           {"~nobody-at-all/d", "nothing"},
           {"http://host/", "nothing"},
       }) {
    gtk_entry_set_text(entry(), typed.c_str());
    EXPECT_EQ(named_file(), named) << typed;
  }

  go_to("bad\xff");
  // A name that is not valid UTF-8 cannot stand in the entry as it is, so it appears as an escaped
  // URI that still leads to the same file.
  EXPECT_EQ(text(), "file://" + in_home("bad%FF"));
  EXPECT_EQ(named_file(), in_home("bad\xff"));
}

TEST_F(PathEntry, CompletesWhileTyping) {
  make_folder("projects/naïve");
  make_file("notes-1");
  make_file("notes-2");
  open_window("a");

  // Two files match, so the completion goes only as far as they agree, up to "notes-", and selects
  // the part it added.
  type_location("~/n");
  EXPECT_EQ(text(), "~/notes-");
  EXPECT_EQ(selection(), "otes-");
  press_keys("ctrl+u");

  type_text("pr");
  EXPECT_EQ(selection(), "ojects/");
  press_keys("Tab");
  EXPECT_EQ(named_file(), in_home("projects"));
  press_keys("n Return");
  EXPECT_EQ(location(), "projects/naïve");
}

TEST_F(PathEntry, AFoldersNameIsNotCompletedFromInsideIt) {
  make_file("proj/proj.txt");
  open_window("a");
  // Without a slash at the end, "proj" is still a name in the home folder. It must not be
  // completed to the "proj.txt" inside it.
  type_location(in_home("proj"));
  press_keys("Tab Return");
  EXPECT_EQ(location(), "proj");
}

TEST_F(PathEntry, AChangeOnDiskDoesNotDisturbTheTyping) {
  open_window("a");
  type_location("~/a");
  // Reports a change of the folder that the window shows; the entry must not answer by putting
  // back that folder's path.
  korvan_file_changed(folder_at("a").get());
  EXPECT_EQ(text(), "~/a");
}

TEST_F(PathEntry, ThePopupListsFoldersFirst) {
  make_file("d/x1");
  make_folder("d/x2");
  open_window("a");
  type_location("~/d/x");
  ASSERT_TRUE(run_until([] { return open_popup() != nullptr; }));
  settle();
  // The first row is the folder "x2", although "x1" would come first by name.
  press_keys("Down Return");
  EXPECT_EQ(text(), "~/d/x2/");
}

TEST_F(PathEntry, ThePopupSortsTheOtherNamesByTheirBytes) {
  for (const char* name : {"d/x9", "d/xa", "d/x10", "d/xB"})
    make_file(name);
  make_folder("d/xz");
  open_window("a");
  type_location("~/d/x");
  ASSERT_TRUE(run_until([] { return open_popup() != nullptr; }));
  GtkTreeModel* offered = gtk_entry_completion_get_model(gtk_entry_get_completion(entry()));
  Strings names;
  for (GtkTreeIter row : rows_of(offered))
    names.push_back(cell_value<std::string>(offered, &row, 1));
  // Bytes decide, not numbers or letters without regard to case: "x10" comes before "x9" because 1
  // is less than 9, and "xB" before "xa" because capitals have lower codes.
  EXPECT_THAT(names, ElementsAre("xz", "x10", "x9", "xB", "xa"));
}

TEST_F(PathEntry, DeletesByCharacterAndByComponent) {
  open_window("one/two/three");
  // This removes only the slash at the end; ctrl+w then takes the whole component "three".
  press_keys("ctrl+l End BackSpace");
  EXPECT_EQ(text(), in_home("one/two/three"));
  press_keys("ctrl+w");
  EXPECT_EQ(text(), in_home("one/two/"));
  // With this preference BackSpace also removes a whole component when the text ends in a slash.
  korvan_preferences_set_value("rox-backspace", true);
  press_keys("BackSpace");
  EXPECT_EQ(text(), in_home("one/"));

  // Puts back and selects the path of the open folder without going anywhere.
  press_keys("Escape");
  EXPECT_EQ(selection(), in_home("one/two/three/"));
  EXPECT_EQ(location(), "one/two/three");
}

TEST_F(PathEntry, AControlClickOnTheIconOpensTheRoot) {
  open_window("a");
  click(on_screen(gtk_entry_get_icon_window(entry(), GTK_ENTRY_ICON_PRIMARY), 5, 5), 1, "ctrl");
  EXPECT_EQ(location(), "/");
}

TEST_F(PathEntry, TheDialogOpensOnlyWhatExistsAndClosesOnControlW) {
  // Without the entry in the window, opening a location brings up a dialog.
  korvan_preferences_set_value("show-entry-location-bar", false);
  make_folder("b");
  open_window("a");
  const DialogAnswer answer([](GtkDialog* dialog) {
    GtkEntry* field = GTK_ENTRY(find_widget(dialog, korvan_path_entry_get_type()));
    GtkWidget* open = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT);
    EXPECT_STREQ(gtk_entry_get_text(field), "~");
    // No such folder exists, so the button must be disabled until the text names "b".
    gtk_entry_set_text(field, "~/c");
    EXPECT_FALSE(gtk_widget_get_sensitive(open));
    gtk_entry_set_text(field, "~/b");
    gtk_widget_activate(GTK_WIDGET(field));
  });
  g_signal_emit_by_name(view(), "start-open-location", "~");
  EXPECT_EQ(location(), "b");

  const DialogAnswer close([](GtkDialog* dialog) {
    // The result tells whether the dialog has a binding for the key; the window must stay at "b"
    // afterwards.
    EXPECT_TRUE(gtk_bindings_activate(GTK_OBJECT(dialog), GDK_w, GDK_CONTROL_MASK));
  });
  activate("open-location");
  EXPECT_EQ(location(), "b");
}

} // namespace
