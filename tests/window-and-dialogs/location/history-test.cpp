/*
 * Visits folders in a browser window and checks where back and forward then lead. Most tests
 * follow an action until it turns insensitive and compare the folders passed on the way.
 */
#include "support/browser.h"

namespace {

class History : public BrowserTest {
protected:
  // The first folder is visited twice, on opening and in the loop, which must not count as a step.
  void visit(std::initializer_list<const char*> folders) {
    open_window(*folders.begin());
    for (const char* folder : folders)
      go_to(folder);
  }

  // The folders that the action leads through until it gives out.
  Strings walk(const char* way) const {
    Strings seen;
    while (gtk_action_get_sensitive(action(way))) {
      activate(way);
      seen.push_back(location());
    }
    return seen;
  }
};

TEST_F(History, ANewFolderEndsTheWayForward) {
  visit({"1", "2", "3"});
  EXPECT_THAT(walk("forward"), IsEmpty());
  EXPECT_THAT(walk("back"), ElementsAre("2", "1"));
  // Going to the folder that is next anyway keeps the rest of the way forward.
  go_to("2");
  EXPECT_THAT(walk("forward"), ElementsAre("3"));
  press_keys("alt+Left alt+Left");
  go_to("4");
  EXPECT_THAT(walk("forward"), IsEmpty());
  EXPECT_THAT(walk("back"), ElementsAre("1"));
}

TEST_F(History, PassesOverFoldersThatAreGone) {
  visit({"1", "2", "3", "4", "3", "5"});
  remove_tree("2");
  remove_tree("4");
  // With "4" gone, its two neighbours are both "3" and count as one stop.
  EXPECT_THAT(walk("back"), ElementsAre("3", "1"));
  remove_tree("3");
  EXPECT_THAT(walk("forward"), ElementsAre("5"));
}

TEST_F(History, TheDropDownTakesSeveralStepsAtOnce) {
  visit({"1", "2", "gone", "3", "4"});
  remove_tree("gone");
  GtkMenuToolButton* button = GTK_MENU_TOOL_BUTTON(menu_item("/location-toolbar/back"));
  g_signal_emit_by_name(button, "show-menu");
  const auto items = find_widgets(gtk_menu_tool_button_get_menu(button), GTK_TYPE_MENU_ITEM);
  ASSERT_EQ(items.size(), 3U);
  gtk_menu_item_activate(GTK_MENU_ITEM(items[2]));
  EXPECT_EQ(location(), "1");
  EXPECT_THAT(walk("forward"), ElementsAre("2", "3", "4"));
}

} // namespace
