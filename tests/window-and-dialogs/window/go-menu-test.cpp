/*
 * Tests the Go menu: its bookmarks with their keys and context menus, the user's special folders,
 * the templates notice and the trash item. Bookmarks come from a file written before the window
 * opens, and most tests then compare the window's location. Context menus and dialogs block in
 * main loops of their own, so a timer sends their keys step by step from inside.
 */
#include "support/browser.h"
#include "support/menus.h"

namespace {

class GoMenu : public BrowserTest {
protected:
  // Writes b1 to b<count>, each an existing folder, labelled a_b/1 and so on. The underscore and
  // the slash are there because menus can give both a meaning of their own.
  static void write_bookmarks(int count) {
    std::string lines;
    for (int n = 1; n <= count; ++n)
      lines += format_text("file://%s a_b/%d\n", make_folder(format_text("b%d", n)).c_str(), n);
    make_file(".gtk-bookmarks", lines);
  }

  // Counts from 1, like the bookmarks themselves.
  GtkWidget* bookmark(int number) const {
    return menu_item(
        format_text("/main-menu/go-menu/placeholder-bookmarks/bookmark-%d", number).c_str());
  }

  // The menus and the dialog run main loops of their own, so the keys are sent from inside those,
  // each once the window they are for has come up: the bookmark's menu, then any dialog it opens.
  void choose_from_context_menu(GtkWidget* item, const std::string& menu_keys,
                                const std::string& dialog_keys = {}) {
    // The Go menu has to be open for its item to have a place that can be clicked.
    press_keys("alt+g");
    // The Go menu is already among these, so one popup more means that the bookmark's own menu is
    // up.
    const std::vector<GtkWidget*> open_before = mapped_popups();
    std::vector<std::pair<std::function<bool()>, std::string>> steps{
        {[&] { return mapped_popups().size() > open_before.size(); }, menu_keys}};
    if (!dialog_keys.empty())
      steps.emplace_back(an_active_dialog, dialog_keys);

    Source user;
    user.start_timeout(10, [&] {
      // Returning true keeps the timer waiting for the next window; once no step is left, false
      // ends it.
      if (steps.empty() || !steps.front().first())
        return !steps.empty();
      send_keys_from_outside(steps.front().second);
      steps.erase(steps.begin());
      return true;
    });
    click(centre_of(item), 3);
    // Two conditions, as the last keys may be sent while a menu is still closing.
    EXPECT_TRUE(run_until([&] { return steps.empty() && !open_popup(); }));
    settle();
  }

  // Without running the main loop meanwhile: a dialog that the keys open would run its own loop
  // inside this one, where the next keys could not be sent.
  static void send_keys_from_outside(const std::string& keys) {
    // Blocks until xdotool has finished. The events wait in the queue and are handled by whichever
    // loop is running after the timer returns.
    std::string command = "xdotool key " + keys;
    int status = -1;
    EXPECT_TRUE(g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, &status, nullptr));
    EXPECT_EQ(status, 0) << command;
  }

  // GTK hands over the list but not the windows in it, so only the list is freed.
  static std::vector<GtkWidget*> mapped_popups() {
    std::vector<GtkWidget*> popups;
    for (GtkWidget* window : ShallowList<GtkWidget>(gtk_window_list_toplevels()))
      if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
          gtk_widget_get_mapped(window))
        popups.push_back(window);
    return popups;
  }

  // A dialog that is mapped but not yet active would miss the keys, so being active is what
  // counts.
  static bool an_active_dialog() {
    for (GtkWidget* window : ShallowList<GtkWidget>(gtk_window_list_toplevels()))
      if (GTK_IS_DIALOG(window) && gtk_window_is_active(GTK_WINDOW(window)))
        return true;
    return false;
  }
};

TEST_F(GoMenu, NumbersThirtyBookmarksFromOne) {
  write_bookmarks(31);
  open_window("a");
  // Ten keys each for ctrl, alt and both together, with 0 as the tenth: alt+1 is bookmark 11 and
  // ctrl+alt+0 is 30. The keypad digits do the same.
  for (const auto& [keys, folder] : {std::pair{"ctrl+1", "b1"},
                                     {"ctrl+0", "b10"},
                                     {"alt+1", "b11"},
                                     {"ctrl+alt+0", "b30"},
                                     {"ctrl+KP_2", "b2"},
                                     {"alt+KP_0", "b20"}}) {
    press_keys(keys);
    EXPECT_EQ(location(), folder) << keys;
  }
  // The thirty-first has no key but still has its item.
  GtkWidget* last = bookmark(31);
  ASSERT_TRUE(last);
  // An underscore taken for a mnemonic would be missing here, leaving "ab/31".
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(last)))), "a_b/31");
  gtk_menu_item_activate(GTK_MENU_ITEM(last));
  EXPECT_EQ(location(), "b31");
}

TEST_F(GoMenu, AddsRemovesAndRenamesBookmarks) {
  write_bookmarks(2);
  open_window("new");
  // Bookmarks the current folder, which makes three: b1, b2 and new.
  press_keys("ctrl+d");
  choose_from_context_menu(bookmark(1), "r");
  // With b1 removed the rest move up, so ctrl+1 now opens b2 and item 2 is new.
  press_keys("ctrl+1");
  EXPECT_EQ(location(), "b2");

  choose_from_context_menu(bookmark(2), "n", "ctrl+a z Return");
  EXPECT_EQ(content_of(".gtk-bookmarks"),
            "file://" + in_home("b2") + " a_b/2\nfile://" + in_home("new") + " z\n");
}

TEST_F(GoMenu, OffersTheUserFoldersThatExist) {
  // Music is set to the home folder itself and videos is not set at all; neither gets a visible
  // item.
  make_file(join_path(g_get_user_config_dir(), "user-dirs.dirs"),
            "XDG_MUSIC_DIR=\"$HOME/\"\nXDG_PICTURES_DIR=\"$HOME/shots\"\n");
  // GLib would otherwise go on with the folders it read before.
  g_reload_user_special_dirs_cache();
  for (const char* name : {"Download", "Music", "shots"})
    make_folder(name);
  open_window("a");
  EXPECT_FALSE(gtk_action_get_visible(action("open-music")));
  EXPECT_FALSE(gtk_action_get_visible(action("open-videos")));

  // No download folder is configured, so the existing Download is used and no Downloads is made
  // beside it.
  activate("open-downloads");
  EXPECT_EQ(location(), "Download");
  EXPECT_FALSE(exists("Downloads"));

  // Its files hear of the removal from the kernel's next batch, which would otherwise reach the
  // folder made anew, and send the window away from it.
  remove_tree("shots");
  const Ref<KorvanVfsPath> shots = korvan_vfs_path_new(in_home("shots").c_str(), nullptr);
  ASSERT_TRUE(run_until([&] { return !korvan_file_cache_lookup(shots); }));
  // Opening a configured folder that is missing creates it again.
  activate("open-pictures");
  EXPECT_EQ(location(), "shots");

  remove_tree("Download");
  // The link leads into a folder that does not exist, so Download can neither be opened nor made,
  // and the error has to appear.
  make_link("Download", in_sandbox("nowhere/Download"));
  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  activate("open-downloads");
  EXPECT_THAT(error.texts(), HasSubstr("Failed to open folder \"Download\""));
}

TEST_F(GoMenu, ExplainsTemplatesUntilToldNotTo) {
  make_folder("Templates");
  open_window("a");
  // Ticks the box and accepts. It must exist before the action, which brings up the notice.
  const DialogAnswer notice([](GtkDialog* dialog) {
    gtk_button_clicked(GTK_BUTTON(find_widget(dialog, GTK_TYPE_CHECK_BUTTON)));
    gtk_dialog_response(dialog, GTK_RESPONSE_OK);
  });
  activate("open-templates");
  EXPECT_EQ(location(), "Templates");
  EXPECT_FALSE(preference<bool>("misc-show-about-templates"));
}

TEST_F(GoMenu, TrashShowsWhetherItHoldsAnything) {
  open_window("a");
  // The icon tells the state of the trash from any folder, while the item to empty it is shown
  // only inside the trash.
  EXPECT_STREQ(gtk_action_get_stock_id(action("open-trash")), "korvan-trash-empty");
  EXPECT_FALSE(gtk_action_get_visible(action("empty-trash")));
  activate("open-trash");
  EXPECT_TRUE(gtk_action_get_visible(action("empty-trash")));
  // Visible but insensitive, as there is nothing to empty yet.
  EXPECT_FALSE(gtk_action_get_sensitive(action("empty-trash")));
  EXPECT_FALSE(gtk_action_get_sensitive(action("open-parent")));

  make_file("a/old");
  go_to("a");
  // The file may not be listed yet when the folder has just been entered, so selecting is repeated
  // until there is something to delete.
  ASSERT_TRUE(run_until([&] {
    activate("select-all-files");
    return gtk_action_get_sensitive(action("delete"));
  }));
  activate("delete");
  EXPECT_TRUE(run_until([&] {
    return g_str_equal(gtk_action_get_stock_id(action("open-trash")), "korvan-trash-full");
  }));
}

} // namespace
