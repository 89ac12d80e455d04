/*
 * Tests the row of buttons that shows the current path, first the arithmetic that picks the
 * visible buttons and then the widget in a browser window. The window tests address buttons from
 * the deepest folder upwards and use real clicks and drags, so a button has to be visible before
 * it is used.
 */
#include "support/browser.h"
#include "support/menus.h"
#include "window-and-dialogs/location/korvan-location-button.h"
#include "window-and-dialogs/location/korvan-location-buttons.h"
#include "window-and-dialogs/location/path-bar-layout.h"

namespace {

class PathBar : public BrowserTest {
protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // Set before a test opens its window, so that the window starts with the path bar.
    korvan_preferences_set_value("show-buttons-location-bar", true);
  }

  std::vector<GtkWidget*> buttons() const {
    return find_widgets(window, korvan_location_button_get_type());
  }

  // Counted from the deepest, which is 0.
  GtkWidget* button(size_t height) const { return buttons().at(buttons().size() - 1 - height); }

  GtkWidget* slider(size_t index) const {
    return find_widgets(find_widget(window, korvan_location_buttons_get_type()), GTK_TYPE_ARROW)
        .at(index);
  }
};

TEST(PathBarLayout, FillsTheRoomBetweenTheSliders) {
  const auto shown = [](std::vector<int> widths, std::optional<size_t> anchor) {
    const PathBarLayout layout = lay_out_path_bar({std::move(widths), 2, 8, 120}, anchor);
    return std::tuple(layout.first, layout.end, layout.has_sliders);
  };
  // Three widths of 38 and two gaps of 2 make 118, which fits into 120 without sliders. Four of 40
  // would need 166, so sliders appear and leave room for two. Without an anchor the last buttons
  // are shown, otherwise the row starts from the anchor.
  EXPECT_EQ(shown({38, 38, 38}, 1), std::tuple(0, 3, false));
  EXPECT_EQ(shown({40, 40, 40, 40}, {}), std::tuple(2, 4, true));
  EXPECT_EQ(shown({40, 40, 40, 40}, 0), std::tuple(0, 2, true));
  // The button that is added is the one that has to fit.
  EXPECT_EQ(shown({10, 95, 10, 10}, {}), std::tuple(2, 4, true));
  EXPECT_EQ(shown({90, 10, 80}, {}), std::tuple(1, 3, true));
  // A button too wide for the bar is still shown rather than none.
  EXPECT_EQ(shown({10, 500}, {}), std::tuple(1, 2, true));
}

TEST_F(PathBar, KeepsTheWayBackDown) {
  open_window("a/b/c");
  const size_t count = buttons().size();
  // The buttons below the clicked folder stay, so index 2 is still the same button, and becoming
  // the active one must not change its width.
  const int width = button(2)->allocation.width;
  click(centre_of(button(2)));
  EXPECT_EQ(location(), "a");
  EXPECT_EQ(button(2)->allocation.width, width);
  // A second click on the active button must not switch it off, as it would with a plain toggle.
  click(centre_of(button(2)));
  EXPECT_TRUE(get_property<bool>(button(2), "active"));
  EXPECT_FALSE(get_property<bool>(button(0), "active"));

  press_keys("alt+Down");
  EXPECT_EQ(location(), "a/b");
  EXPECT_EQ(buttons().size(), count);
  go_to("other");
  // The path of "other" is one folder deep instead of three, and the old way down is dropped with
  // it.
  EXPECT_EQ(buttons().size(), count - 2);
}

TEST_F(PathBar, ScrollsAndForgetsADeletedAnchor) {
  // Names this long cannot all fit into the bar, which forces the sliders to appear.
  const std::string name(30, 'w');
  const std::string deep = join({"top", name, name, name, name}, "/");
  open_window(deep);
  ASSERT_FALSE(gtk_widget_get_child_visible(button(1)));
  click(centre_of(slider(0)));
  EXPECT_TRUE(gtk_widget_get_child_visible(button(1)));
  EXPECT_FALSE(gtk_widget_get_child_visible(button(0)));
  click(centre_of(slider(1)));
  EXPECT_TRUE(gtk_widget_get_child_visible(button(0)));
  EXPECT_FALSE(gtk_widget_is_sensitive(slider(1)));

  // Removes the folder whose button the bar was scrolled to. The window falls back to "top", and
  // the button of that folder must be visible.
  remove_tree("top/" + name);
  ASSERT_TRUE(run_until([&] { return location() == "top" && texts_in(button(0)) == "top"; }));
  settle();
  EXPECT_TRUE(gtk_widget_get_mapped(button(0)));
}

TEST_F(PathBar, AMiddleClickOpensAnotherWindow) {
  open_window("a/b");
  click(centre_of(button(1)), 2);
  EXPECT_EQ(location(), "a/b");
  EXPECT_TRUE(run_until([] { return find_toplevel("a - File Manager") != nullptr; }));
}

TEST_F(PathBar, TakesDropsAndCreatesFolders) {
  make_file("a/b/moved");
  open_window("a/b");
  ASSERT_TRUE(run_until([&] { return gtk_widget_get_mapped(button(1)); }));
  // Drags the file from near the top of the view onto the parent's button; shift asks for a move
  // instead of a copy.
  drag(on_screen(gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(view()))),
                 view()->allocation.width / 2, 30),
       centre_of(button(1)), 1, "shift");
  EXPECT_TRUE(run_until([] { return exists("a/moved") && !exists("a/b/moved"); }));

  // Both answers have to wait before the click: the first picks from the menu, the second accepts
  // the suggested name in the dialog that follows.
  const MenuAnswer create("Create Folder...");
  const DialogAnswer name(GTK_RESPONSE_OK);
  click(centre_of(button(0)), 3);
  EXPECT_TRUE(run_until([] { return exists("a/b/New Folder"); }));
}

} // namespace
