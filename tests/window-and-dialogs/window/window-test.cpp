/*
 * Tests the main window as a whole: its folder, its views and their settings, its size, its
 * toolbars and side panes, the statusbar, menus, the desktop window and the way it closes. Most
 * tests open a window on a folder in the test home, use an action or a key, and compare
 * preferences, widget types or texts. Settings that belong to one folder are put into its metadata
 * with store() before the folder is opened. What depends on the disk or on a delayed update is
 * polled for, and fixed waits serve to show that something does not happen.
 */
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-folder.h"
#include "model-and-views/model/korvan-view.h"
#include "plugins/builtin-plugins.h"
#include "support/browser.h"
#include "support/folder-view.h"
#include "support/model-test.h"
#include "support/pictures.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "window-and-dialogs/location/korvan-location-buttons.h"
#include "window-and-dialogs/location/korvan-location-entry.h"
#include "window-and-dialogs/location/korvan-path-entry.h"
#include "window-and-dialogs/side-panes/korvan-side-pane.h"
#include "window-and-dialogs/window/korvan-statusbar.h"

#include <fcntl.h>

namespace {

class Window : public BrowserTest {
protected:
  std::string view_type() const { return G_OBJECT_TYPE_NAME(view()); }
  int zoom() const { return get_property<int>(view(), "zoom-level"); }
  int flags() const { return get_property<int>(view(), "view-flags"); }

  // Looks the pane up anew on each call, as switching panes replaces the widget. The name is that
  // of the actual type, not of the common base.
  std::string side_pane() const {
    GtkWidget* pane = find_widget(window, korvan_side_pane_get_type());
    return pane ? G_OBJECT_TYPE_NAME(pane) : "none";
  }

  // "toolbar" if the selector sits in one, "above" if it is elsewhere in the window, "nowhere" if
  // there is none.
  std::string place_of(GType selector_type) const {
    GtkWidget* selector = find_widget(window, selector_type);
    if (!selector)
      return "nowhere";
    return gtk_widget_get_ancestor(selector, GTK_TYPE_TOOLBAR) ? "toolbar" : "above";
  }

  // Activating flips a toggle, so it is done only when the state differs.
  void set_toggle(const char* name, bool active) const {
    if (is_active(name) != active)
      activate(name);
  }

  // The first file in view, or null while nothing is shown yet.
  Ref<KorvanFile> top_file() const {
    Ref<KorvanFile> first;
    korvan_view_get_visible_range(KORVAN_VIEW(view()), &first, nullptr);
    return first;
  }

  // Call this before the window opens the folder, so that the value is there when the settings are
  // read.
  void store(const char* folder, KorvanMetafileKey key, const char* value) {
    kept_.push_back(folder_at(folder));
    korvan_file_set_metadata(kept_.back(), key, value, "", KORVAN_METAFILE_SCOPE_PATH);
  }

private:
  // Holds a reference to each file that was given metadata, for as long as the test runs.
  std::vector<Ref<KorvanFile>> kept_;
};

TEST_F(Window, RefusesWhatIsNoFolder) {
  open_window("a");
  // Taken while the folder still exists, so that the object outlives what it stands for.
  const Ref<KorvanFile> gone = folder_at("gone");
  remove_tree("gone");
  // A plain file and a folder that has vanished: both must be refused with an error, and the
  // window stays in a.
  for (const Ref<KorvanFile>& file : {korvan_file_get_for_uri(make_file("f").c_str()), gone}) {
    const DialogAnswer error(GTK_RESPONSE_OK);
    korvan_window_set_current_directory(window, file);
    EXPECT_THAT(error.texts(), HasSubstr("Failed to open folder \"" + korvan_file_dup_uri(file)));
    EXPECT_EQ(location(), "a");
  }
}

TEST_F(Window, FollowsItsFolderThroughRenameAndDeletion) {
  open_window("a/b/c");
  // The window holds the folder itself and not its path, so the title follows the new name.
  ASSERT_TRUE(korvan_file_rename(korvan_window_get_current_directory(window), "d", nullptr));
  EXPECT_STREQ(gtk_window_get_title(window), "d - File Manager");

  // Takes the current folder away together with its parent. The window goes up to a, the nearest
  // folder that is left.
  remove_tree("a/b");
  EXPECT_TRUE(run_until([&] { return location() == "a"; })) << location();
}

TEST_F(Window, SwitchesViewsAndKeepsItsPlace) {
  make_large_folder("many", 500);
  open_window("many");
  const Ref<KorvanFile> file = korvan_file_get_for_uri(in_home("many/file-000300.txt").c_str());
  // True if the first visible file is one of 261 to 300. The numbers are padded with zeros, so
  // comparing the text compares the numbers. The room is needed because the views lay out their
  // rows differently.
  const auto is_near_file = [&] {
    const Ref<KorvanFile> top = top_file();
    return top && strcmp(korvan_file_get_display_name(top), "file-000260.txt") > 0 &&
           strcmp(korvan_file_get_display_name(top), "file-000301.txt") < 0;
  };
  korvan_window_scroll_to_file(window, file, false, true, 0, 0);
  ASSERT_TRUE(run_until(is_near_file));

  go_to("elsewhere");
  // Coming back to a folder must bring back its scroll position.
  go_to("many");
  EXPECT_TRUE(run_until(is_near_file));

  // Each switch puts a new view in place, which has to take over the position. The last entry
  // leads back to the icons.
  for (const auto& [name, type] : {std::pair{"view-as-detailed-list", "KorvanDetailsView"},
                                   {"view-as-thumbnails", "KorvanThumbnailsView"},
                                   {"view-as-compact-list", "KorvanCompactView"},
                                   {"view-as-icons", "KorvanIconView"}}) {
    activate(name);
    EXPECT_EQ(view_type(), type);
    EXPECT_EQ(preference<std::string>("last-view"), type);
    EXPECT_EQ(is_active("show-thumbnail"), view_type() == "KorvanThumbnailsView");
    EXPECT_TRUE(run_until(is_near_file, 5s)) << type;
  }
}

TEST_F(Window, AFoldersOwnViewTypeIsNotTheUsersTaste) {
  open_window("own");
  activate("view-as-compact-list");
  // From here on the compact list belongs to own and the folders below it.
  activate("save-folder-settings-recursively");
  activate("view-as-icons");

  // Two levels further down, the saved view still applies, whereas plain is outside and does not
  // get it.
  go_to("own/deep/below");
  EXPECT_EQ(view_type(), "KorvanCompactView");
  go_to("plain");
  EXPECT_EQ(view_type(), "KorvanIconView");
  activate("view-as-detailed-list");
  // The details view was chosen in plain after settings had been saved for a folder, and must not
  // become the general preference.
  EXPECT_EQ(preference<std::string>("last-view"), "KorvanIconView");
  // Saving the folder's settings must not record a window geometry.
  EXPECT_EQ(korvan_file_get_metadata(folder_at("own").get(), KORVAN_METAFILE_KEY_GEOMETRY, ""), "");
}

TEST_F(Window, AFoldersZoomAndFlagsApplyWithoutAChangeOfView) {
  store("own", KORVAN_METAFILE_KEY_ICON_SIZE, "96");
  store("own", KORVAN_METAFILE_KEY_VIEW_FLAGS, "6");
  // Both folders use the same kind of view, so the settings have to be applied to it without a new
  // one being made.
  open_window("plain");
  go_to("own");
  // The icon size of 96 pixels corresponds to this zoom level.
  EXPECT_EQ(zoom(), KORVAN_ZOOM_LEVEL_LARGER);
  EXPECT_EQ(flags(), 6);
  EXPECT_FALSE(is_active("show-icon"));
  EXPECT_TRUE(is_active("show-metadata"));
  // The folder's zoom must not spill over into the user's own preference.
  EXPECT_EQ(preference<int>("last-icon-view-zoom-level"), KORVAN_ZOOM_LEVEL_NORMAL);
}

TEST_F(Window, UnreadableFolderSettingsFallBack) {
  // A type that exists but is no view. The values after it are no number, no number again, and a
  // geometry whose size lacks the height.
  store("odd", KORVAN_METAFILE_KEY_VIEW_TYPE, "GtkButton");
  store("odd", KORVAN_METAFILE_KEY_ICON_SIZE, "huge");
  store("odd", KORVAN_METAFILE_KEY_VIEW_FLAGS, "all");
  store("odd", KORVAN_METAFILE_KEY_GEOMETRY, "10x10,900");
  open_window("odd");
  EXPECT_EQ(view_type(), "KorvanIconView");
  EXPECT_EQ(zoom(), KORVAN_ZOOM_LEVEL_NORMAL);
  EXPECT_EQ(flags(), 3);
  // The width a window has when nothing else is set.
  EXPECT_EQ(GTK_WIDGET(window.get())->allocation.width, 640);
}

TEST_F(Window, RemembersItsSizeUnlessTheFolderHasOne) {
  // Position first, then size: 700 wide and 300 high.
  store("own", KORVAN_METAFILE_KEY_GEOMETRY, "40x50,700x300");
  open_window("own");
  EXPECT_EQ(GTK_WIDGET(window.get())->allocation.width, 700);
  gtk_window_resize(window, 720, 320);
  // A change that must not come cannot be polled for, so the test waits long enough for a delayed
  // save to have happened.
  run_for(1500ms);
  EXPECT_EQ(preference<int>("last-window-width"), 640);

  // This folder has no geometry, so the size is remembered from now on.
  go_to("plain");
  gtk_window_resize(window, 800, 500);
  EXPECT_TRUE(run_until([&] { return preference<int>("last-window-width") == 800; }));
  // The size of a maximised window is not to be remembered, so the height stays at 500.
  gtk_window_maximize(window);
  run_for(1500ms);
  EXPECT_EQ(preference<int>("last-window-height"), 500);
}

// Opaque red, with the channels in the order red, green, blue, alpha.
constexpr guint32 picture_red = 0xff0000ff;

// Two windows side by side on one picture, in the icon view, driven through their View menus.
class TwoWindows : public Window {
protected:
  void SetUp() override {
    Window::SetUp();
    make_file("pictures/red.png", encoded(plain_picture({200, 150}, picture_red), "png"));
    for (int place = 0; place < 2; ++place) {
      windows_[place] = open_window("pictures");
      // The first goes to the left edge and the second to the middle of the screen, so that
      // neither hides the other's items.
      gtk_window_move(windows_[place], place * gdk_screen_width() / 2, 0);
    }
    // The second window must have arrived and have an item on show before the screen is read.
    ASSERT_TRUE(run_until([&] {
      int x = -1;
      gtk_window_get_position(windows_[1], &x, nullptr);
      TreePath first;
      return x >= gdk_screen_width() / 2 &&
             vyo_icon_view_get_visible_range(VYO_ICON_VIEW(items_of(1)), &first, nullptr);
    }));
  }

  GtkWidget* items_of(int place) const {
    return gtk_bin_get_child(GTK_BIN(find_widget(windows_[place], korvan_view_get_type())));
  }

  // Asks the menus of the given window, not those of the one opened last.
  GtkWidget* view_item(int place, const char* action) const {
    const Ref<GtkUIManager> manager =
        get_property<Ref<GtkUIManager>>(windows_[place], "ui-manager");
    return gtk_ui_manager_get_widget(manager,
                                     format_text("/main-menu/view-menu/%s", action).c_str());
  }

  void choose(int place, const char* action) const {
    gtk_menu_item_activate(GTK_MENU_ITEM(view_item(place, action)));
    settle();
  }

  // "+" for a checked item, then "red" where the picture shows as its thumbnail.
  std::string seen(int place) const {
    // The check mark comes from the menu and the colour from the screen, so a menu that disagrees
    // with its view is noticed.
    const bool checked =
        gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(view_item(place, "show-thumbnail")));
    return std::string(checked ? "+" : "-") + (shows_red(place) ? "red" : "icon");
  }

  // Whether the view shows the picture's own red, as a thumbnail, rather than an icon of its kind.
  bool shows_red(int place) const {
    GtkWidget* items = items_of(place);
    const GdkPoint corner = on_screen(gtk_widget_get_window(items), 0, 0);
    // Copied from the root window, so this is what is really on the screen. Anything that covers
    // the view would be copied along.
    const Ref<GdkPixbuf> shown = adopt(gdk_pixbuf_get_from_drawable(
        nullptr, gdk_get_default_root_window(), nullptr, corner.x, corner.y, 0, 0,
        items->allocation.width, items->allocation.height));
    // High enough that a few pixels of this very red in an icon do not count as the picture.
    constexpr int enough = 100;
    int red = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(shown); ++y)
      for (int x = 0; x < gdk_pixbuf_get_width(shown); ++x)
        red += color_at(shown, x, y) == picture_red;
    return red >= enough;
  }

private:
  KorvanWindow* windows_[2] = {};
};

TEST_F(TwoWindows, EachMenuSaysWhetherThumbnailsAreShownWhateverWindowSetIt) {
  struct Step {
    int place;
    const char* action;
    std::string first;
    std::string second;
  };
  int number = 0;
  // Thumbnails are switched on in one window and off in the other, and both must follow each time.
  // Showing and hiding names in between must leave them alone. The first entry names its type so
  // that the rest of the list can be deduced.
  for (const auto& [place, action, first, second] : {Step{0, "show-thumbnail", "+red", "+red"},
                                                     {1, "show-thumbnail", "-icon", "-icon"},
                                                     {1, "show-thumbnail", "+red", "+red"},
                                                     {0, "show-name", "+red", "+red"},
                                                     {0, "show-name", "+red", "+red"},
                                                     {1, "show-thumbnail", "-icon", "-icon"},
                                                     {0, "show-name", "-icon", "-icon"},
                                                     {0, "show-name", "-icon", "-icon"}}) {
    SCOPED_TRACE(format_text("step %d: %s in window %d", number++, action, place));
    choose(place, action);
    // The screen is looked at only once the windows have done all they could for now.
    EXPECT_TRUE(run_until([&] {
      run_pending();
      return seen(0) == first && seen(1) == second;
    }));
    // Looked at once more so that a failure prints what was seen, which the polling does not tell.
    EXPECT_EQ(seen(0), first);
    EXPECT_EQ(seen(1), second);
  }
  screenshot("two-windows-after-thumbnails-and-names");
}

TEST_F(Window, IconsAndNamesCannotBothBeHidden) {
  open_window("a");
  activate("show-name");
  // With the names already hidden, hiding the icons would leave nothing to see, so this must have
  // no effect.
  activate("show-icon");
  EXPECT_TRUE(is_active("show-icon"));
  EXPECT_EQ(flags(), KORVAN_VIEW_FLAG_ICON);
}

TEST_F(Window, ZoomsByKeysAndStopsAtTheEnd) {
  open_window("a");
  // Four steps, by the main keys and the keypad, must reach the smallest level, where zooming out
  // becomes insensitive.
  press_keys("ctrl+minus ctrl+minus ctrl+KP_Subtract ctrl+KP_Subtract");
  EXPECT_EQ(zoom(), KORVAN_ZOOM_LEVEL_SMALLEST);
  EXPECT_FALSE(gtk_action_get_sensitive(action("zoom-out")));
  press_keys("ctrl+equal ctrl+KP_Add");
  EXPECT_EQ(zoom(), KORVAN_ZOOM_LEVEL_LARGE);
}

TEST_F(Window, PlacesTheSelectorsInEveryCombination) {
  open_window("a");
  struct Case {
    bool toolbar, buttons, entry;
    const char *buttons_place, *entry_place;
  };
  // The entry takes the toolbar if there is one. The path buttons get it only when the entry is
  // off, and otherwise sit above the view.
  for (const Case& c : std::initializer_list<Case>{
           {true, true, true, "above", "toolbar"},
           {true, true, false, "toolbar", "nowhere"},
           {true, false, false, "nowhere", "nowhere"},
           {true, false, true, "nowhere", "toolbar"},
           {false, true, true, "above", "above"},
           {false, false, false, "nowhere", "nowhere"},
       }) {
    // Each case starts from the state the last one left, so only differing toggles are activated.
    set_toggle("view-toolbar", c.toolbar);
    set_toggle("view-location-selector-pathbar", c.buttons);
    set_toggle("view-location-selector-toolbar", c.entry);
    EXPECT_EQ(place_of(korvan_location_buttons_get_type()), c.buttons_place);
    EXPECT_EQ(place_of(korvan_location_entry_get_type()), c.entry_place);
    GtkWidget* toolbar = find_widget(window, GTK_TYPE_TOOLBAR);
    ASSERT_EQ(toolbar != nullptr, c.toolbar);
    if (toolbar) {
      // A selector in the toolbar brings two items with it. With both selectors on, only the entry
      // is in there, so it is 8 again.
      EXPECT_EQ(gtk_toolbar_get_n_items(GTK_TOOLBAR(toolbar)), c.buttons || c.entry ? 8 : 6);
    }
  }
}

TEST_F(Window, SidePanesExcludeEachOtherAndComeBackOnF9) {
  open_window("a");
  EXPECT_EQ(side_pane(), "KorvanShortcutsPane");
  press_keys("ctrl+t");
  EXPECT_EQ(side_pane(), "KorvanTreePane");
  EXPECT_FALSE(is_active("view-side-pane-shortcuts"));
  press_keys("F9");
  EXPECT_EQ(side_pane(), "none");
  // The preference now says that no pane is open, so the tree that F9 brings back must be
  // remembered elsewhere.
  EXPECT_EQ(preference<std::string>("last-side-pane"), "void");
  press_keys("F9");
  EXPECT_EQ(side_pane(), "KorvanTreePane");
}

// The launcher and a side pane hold what the view has selected, also a pane that comes later.
TEST_F(Window, EveryComponentHasTheViewsSelection) {
  make_file("a/one");
  make_file("a/two");
  open_window("a");
  // Sets the selection on the view, from where it has to spread to the other components.
  const auto select = [&](std::initializer_list<const char*> names) {
    RefList<KorvanFile> files;
    for (const char* name : names)
      files.push_back(file_at(std::string("a/") + name));
    korvan_component_set_selected_files(KORVAN_COMPONENT(view()), files);
    settle();
  };
  // Finds the pane on each call, since another one takes its place during the test.
  const auto pane_holds = [&] {
    GtkWidget* pane = find_widget(window, korvan_side_pane_get_type());
    return display_names(korvan_component_get_selected_files(KORVAN_COMPONENT(pane)));
  };
  const auto desktop_item = [&] {
    return get_property<std::string>(action("sendto-desktop"), "label");
  };

  select({"one", "two"});
  EXPECT_EQ(pane_holds(), Strings({"one", "two"}));
  // The launcher's items are updated later, so the label is awaited. It is plural for two files
  // and singular for one.
  EXPECT_TRUE(run_until([&] { return desktop_item() == "Desktop (Create Links)"; }));

  press_keys("ctrl+t");
  select({"two"});
  // This pane did not exist when the file was selected, so it must be given the selection on its
  // creation.
  press_keys("ctrl+b");
  EXPECT_EQ(side_pane(), "KorvanShortcutsPane");
  EXPECT_EQ(pane_holds(), Strings({"two"}));
  EXPECT_TRUE(run_until([&] { return desktop_item() == "Desktop (Create Link)"; }));
}

TEST_F(Window, StatusbarShowsTheViewsTextUnderAMenuTooltip) {
  make_file("a/one");
  open_window("a");
  // Off and on again: the new statusbar must show the view's text without any change in the view.
  activate("view-statusbar");
  activate("view-statusbar");
  const auto status = [&] { return texts_in(find_widget(window, korvan_statusbar_get_type())); };
  EXPECT_THAT(status(), HasSubstr("1 item"));

  GtkItem* item = GTK_ITEM(menu_item("/main-menu/view-menu/reload"));
  // Selecting the item shows its tooltip without the menu being opened, and deselecting it must
  // uncover the text below.
  gtk_item_select(item);
  EXPECT_THAT(status(), HasSubstr("Reload the current folder"));
  gtk_item_deselect(item);
  EXPECT_THAT(status(), HasSubstr("1 item"));
}

// The first keys that reach a window find the items that extensions add to its menus.
TEST_F(Window, MenusHoldTheExtensionsItemsWhenTheWindowAppears) {
  // Has to come before the window is made, so that its menus can include the extensions' items.
  register_builtin_plugins();
  // Made by hand rather than by open_window(), so that the handler is connected before the window
  // is first mapped.
  auto* fresh = static_cast<KorvanWindow*>(g_object_new(korvan_window_get_type(), nullptr));
  Strings edit_menu;
  // Copies the labels at the moment of mapping. The window is destroyed right after being shown,
  // so items added any later would be missed.
  on_signal(fresh, "map", [&] {
    const Ref<GtkUIManager> manager = get_property<Ref<GtkUIManager>>(fresh, "ui-manager");
    GtkWidget* item = gtk_ui_manager_get_widget(manager, "/main-menu/edit-menu");
    edit_menu = menu_labels(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)));
  });
  korvan_window_set_current_directory(fresh, folder_at("a").get());
  gtk_widget_show(GTK_WIDGET(fresh));
  gtk_widget_destroy(GTK_WIDGET(fresh));
  EXPECT_THAT(edit_menu, Contains("Configure custom actions..."));
}

TEST_F(Window, AnUnreadableFolderSaysWhyItLooksEmpty) {
  // Root could read the folder in spite of its mode.
  become_unprivileged();
  make_file("locked/one");
  chmod(in_home("locked").c_str(), 0);
  open_window("locked");
  const auto status = [&] { return texts_in(find_widget(window, korvan_statusbar_get_type())); };
  EXPECT_THAT(status(), HasSubstr("Permission denied"));

  const Ref<KorvanFolder> folder = korvan_folder_get_for_file(folder_at("locked").get());
  // Counts from here, so the error from opening the window is left out. The reload must report its
  // own exactly once.
  const SignalCount errors(folder, "error");
  korvan_folder_reload(folder);
  EXPECT_EQ(errors(), 1);

  // Readable again, so the reload has to replace the message with the real count.
  chmod(in_home("locked").c_str(), 0755);
  activate("reload");
  EXPECT_TRUE(run_until([&] { return status().find("1 item") != std::string::npos; }));
  EXPECT_THAT(status(), Not(HasSubstr("Permission denied")));
}

// Enough to change the free space that the statusbar shows, in its tenths of a unit.
void take_up_space(const std::string& path) {
  // 256 times 2^20 bytes, which the statusbar shows as 256.0 MB.
  constexpr off_t taken = off_t{256} << 20;
  const Descriptor file(open(make_file(path).c_str(), O_WRONLY | O_CLOEXEC));
  // Reserves real blocks. A file that was merely given this length could be sparse and leave the
  // free space as it was.
  ASSERT_EQ(posix_fallocate(file.get(), 0, taken), 0);
}

TEST_F(Window, StatusbarMeasuresTheFreeSpaceAnewOnReloadAndOnChanges) {
  const auto status = [&] { return texts_in(find_widget(window, korvan_statusbar_get_type())); };
  // As the statusbar measures it, at the time of asking.
  const auto says = [&](const char* summary) {
    return run_until([&] {
      gint64 free_space = 0;
      korvan_vfs_info_get_free_space(
          korvan_file_get_info(korvan_window_get_current_directory(window)), &free_space);
      return status().find(format_text(summary, korvan_vfs_humanize_size(free_space).c_str())) !=
             std::string::npos;
    });
  };

  // Space taken elsewhere on a small file system shows once the user reloads.
  const std::string small = other_file_system();
  make_file(small + "/shown/one", "1");
  open_window(small + "/shown");
  ASSERT_TRUE(says("1 item (1 B), Free space: %s")) << status();
  // Written beside the shown folder and not into it, so nothing in the folder changes and only the
  // reload can bring the new figure.
  take_up_space(small + "/beside");
  activate("reload");
  EXPECT_TRUE(says("1 item (1 B), Free space: %s")) << status();

  // A file of the folder that grows changes the total and the free space at once.
  make_file("shown/one", "1");
  go_to("shown");
  ASSERT_TRUE(says("1 item (1 B), Free space: %s")) << status();
  // The file grows from one byte to 256 MB inside the shown folder, so this time no reload is
  // needed.
  take_up_space(in_home("shown/one"));
  EXPECT_TRUE(says("1 item (256.0 MB), Free space: %s")) << status();
}

TEST_F(Window, HelpWithoutABrowserSaysSo) {
  // Names a browser that is not installed, which the error message has to repeat.
  make_file(".config/zelk4/helpers.rc", "WebBrowser=uninstalled-browser\n");
  open_window("a");
  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  press_keys("F1");
  EXPECT_TRUE(run_until([&] { return !error.texts().empty(); }));
  EXPECT_THAT(error.texts(), HasSubstr("Failed to open the documentation browser.\nThe program "
                                       "\"uninstalled-browser\" is not installed."));
}

TEST_F(Window, OnlyTheFirstWindowAfterTheRequestIsTheDesktop) {
  // The desktop must use the icon view regardless of this preference, which the ordinary window
  // opened later has to follow.
  korvan_preferences_set_value("last-view", "KorvanDetailsView");
  korvan_window_request_desktop();
  // Stored by hand, as the helpers used below work on this member.
  window = KORVAN_WINDOW(korvan_application_open_window(korvan_application_get().get(),
                                                        folder_at("a").get(), nullptr));
  EXPECT_EQ(gtk_window_get_type_hint(window), GDK_WINDOW_TYPE_HINT_DESKTOP);
  EXPECT_EQ(view_type(), "KorvanIconView");
  EXPECT_EQ(find_widget(window, GTK_TYPE_MENU_BAR), nullptr);
  // The desktop window must not let itself be closed.
  activate("close");
  ASSERT_TRUE(window);

  // The desktop's size is the screen's, and says nothing about how large a window should be.
  run_for(1500ms);
  open_window("a");
  // The request was used up by the first window, so this one is ordinary again.
  EXPECT_FALSE(get_property<bool>(window, "desktop-window"));
  EXPECT_EQ(view_type(), "KorvanDetailsView");
  EXPECT_EQ(GTK_WIDGET(window.get())->allocation.width, 640);
}

TEST_F(Window, ClosingLetsGoOfEverythingEvenUnderItsOwnDialog) {
  // Without an entry in the window, opening a location has to bring up a dialog.
  korvan_preferences_set_value("show-entry-location-bar", false);
  korvan_preferences_set_value("show-buttons-location-bar", true);
  korvan_preferences_set_value("show-toolbar", true);
  open_window("a");
  const Weak<KorvanFile> folder = korvan_window_get_current_directory(window);
  // The temporary reference ends with this statement, so the weak one does not keep the manager
  // alive.
  const Weak<GtkUIManager> manager = get_property<Ref<GtkUIManager>>(window, "ui-manager").get();

  // Queued beforehand because the next line does not return while the dialog is open. The idle
  // call then runs in the dialog's own loop and destroys the window beneath it.
  run_when_idle(G_PRIORITY_LOW, [this] { gtk_widget_destroy(GTK_WIDGET(window.get())); });
  activate("open-location");
  // All three turn null only if neither the window nor its dialog left a reference behind.
  EXPECT_FALSE(window);
  EXPECT_FALSE(manager);
  EXPECT_FALSE(folder);
}

TEST_F(Window, ADialogAsksForTheLocationWhenTheToolbarHasNoRoomForTheEntry) {
  // Set before the window opens. At a width of 240 the toolbar is too narrow to show the entry.
  g_object_set(korvan_preferences_get().get(), "show-toolbar", TRUE, "last-window-width", 240,
               nullptr);
  make_folder("elsewhere");
  open_window("start");
  const DialogAnswer typing([](GtkDialog* dialog) {
    // The tilde has to be expanded and the slash at the end accepted.
    gtk_entry_set_text(GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY)), "~/elsewhere/");
    gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
  });
  activate("open-location");
  EXPECT_EQ(location(), "elsewhere");
}

// The keys that cut, copy, paste and select files are the same that an entry uses for its text.
TEST_F(Window, AnEntryWithTheFocusTakesTheClipboardKeys) {
  korvan_preferences_set_value("last-view", "KorvanIconView");
  make_file("a/one");
  open_window("a");
  set_toggle("view-location-selector-toolbar", true);
  activate("select-all-files");
  // Puts a file on the clipboard. If a key below reached the view instead of the entry, the file
  // could be cut or pasted, and the last check would show it.
  activate("copy");

  const auto path_entry = [this] {
    GtkWidget* entry = find_widget(window, korvan_path_entry_get_type());
    gtk_widget_grab_focus(entry);
    return entry;
  };
  const auto search_entry = [this] {
    // Typing into the focused view opens its search entry in a popup window, which is then looked
    // for among the visible ones.
    gtk_widget_grab_focus(gtk_bin_get_child(GTK_BIN(view())));
    type_text("o");
    for (GtkWindow* popup : ShallowList<GtkWindow>(gtk_window_list_toplevels()))
      if (gtk_window_get_window_type(popup) == GTK_WINDOW_POPUP &&
          gtk_widget_get_visible(GTK_WIDGET(popup)))
        return find_widget(popup, GTK_TYPE_ENTRY);
    // The cast gives this return the same type as the one in the loop, which the lambda needs.
    return static_cast<GtkWidget*>(nullptr);
  };
  const auto list_search_entry = [&] {
    activate("view-as-detailed-list");
    return search_entry();
  };
  // Kept as functions because each moves the focus, and the last changes the view, so they must
  // run one at a time.
  for (const auto& focus : std::initializer_list<std::function<GtkWidget*()>>{
           path_entry, search_entry, list_search_entry}) {
    GtkWidget* entry = focus();
    ASSERT_TRUE(entry);
    const std::string start = gtk_entry_get_text(GTK_ENTRY(entry));
    const auto shows = [entry](const std::string& text) {
      return run_until([&] { return gtk_entry_get_text(GTK_ENTRY(entry)) == text; });
    };
    // For an entry that starts with "o", cutting leaves it empty and pasting restores "o".
    press_keys("ctrl+a ctrl+x");
    EXPECT_TRUE(shows(""));
    press_keys("ctrl+v");
    EXPECT_TRUE(shows(start));
    // Pasting again gives "oo", which is selected and copied. The "z" replaces it, and the last
    // paste makes "zoo".
    press_keys("ctrl+v ctrl+a ctrl+c");
    type_text("z");
    press_keys("ctrl+v");
    EXPECT_TRUE(shows("z" + start + start));
    // Closes the search popup, so that the next round starts without it.
    press_keys("Escape");
  }
  EXPECT_THAT(names_in("a"), ElementsAre("one"));
}

} // namespace
