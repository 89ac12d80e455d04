/*
 * Checks the icon, compact and thumbnails views through the window that holds them: name search,
 * opening, mouse strokes, sort order, zoom and layout. Tests open a folder with show, act by
 * pointer, keys, menu actions or preferences, and poll with run_until where loading or layout
 * finishes later in the main loop. Layout is compared as text: item_geometry turns what lies under
 * two scan lines into a string, so that a layout can be held against an earlier one.
 */
#include "model-and-views/model/korvan-view.h"
#include "model-and-views/views/abstract-icon-view/name-pattern.h"
#include "support/folder-view.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "window-and-dialogs/dialogs/korvan-preferences-dialog.h"

namespace {

TEST(NamePattern, MatchesTheStartOfANameInAnyCaseUnlessACapitalIsTyped) {
  struct Case {
    const char* key;
    const char* name;
    bool matches;
  };
  NamePattern pattern;
  // A key without capitals ignores case, while one capital makes the whole key exact: Re fails on
  // README at the second letter. The key need only fit the start, so a?c matches abcd with d left
  // over. The seventh name spells its first letter as E plus a combining accent and still has to
  // match the single character in the key.
  for (const auto& [key, name, matches] : {Case{"re", "README", true},
                                           {"Re", "README", false},
                                           {"Re", "Readme", true},
                                           {"re", "more", false},
                                           {"*.png", "A.PNG", true},
                                           {"a?c", "abcd", true},
                                           {"\u00e9t", "E\u0301T\u00c9", true},
                                           {"\u00c9", "\u00e9", false}})
    EXPECT_EQ(pattern.matches(key, name), matches) << key << " " << name;
}

class IconViews : public FolderViewTest {
protected:
  VyoIconView* icons() const { return VYO_ICON_VIEW(items()); }
  void zoom_to(int level) const {
    korvan_view_set_zoom_level(KORVAN_VIEW(view()), KorvanZoomLevel(level));
  }

  int font_points() const {
    return pango_font_description_get_size(gtk_widget_get_style(items())->font_desc) / PANGO_SCALE;
  }

  int wrap_width() const { return get_property<int>(standard_view()->name_renderer, "wrap-width"); }

  // Where the pointer meets each item and each of its cells, along a line down through the first
  // column and one across through the first row's icons, wherever the view is scrolled to.
  std::string item_geometry() const {
    KorvanStandardView* shown = standard_view();
    const auto part_at = [&](int x, int y) -> std::string {
      TreePath path;
      GtkCellRenderer* cell = nullptr;
      if (!vyo_icon_view_get_item_at_pos(icons(), x, y, &path, &cell))
        return "gap";
      const char* part = cell == shown->icon_renderer   ? "icon"
                         : cell == shown->name_renderer ? "name"
                         : cell == shown->meta_renderer ? "meta"
                                                        : "padding";
      return format_text("%d %s", row_of(path.get()), part);
    };
    std::string edges;
    std::string last;
    // Writes a line just where the part changes, so a gap of six pixels above an icon gives "down
    // 0: gap" and "down 6: 0 icon". The last part is carried over from the scan down to the scan
    // across, whose first line therefore may not be at 0.
    const auto note = [&](const char* axis, int at, const std::string& part) {
      if (part != last)
        edges += format_text("%s %d: %s\n", axis, at, part.c_str());
      last = part;
    };
    const int width = items()->allocation.width;
    const int height = items()->allocation.height;
    // A line down through the middle of the first icon, whichever side of it the text is.
    GdkPoint icon{-1, -1};
    // Steps of 4 pixels find some point of the icon quickly; both loops stop once icon.x is no
    // longer -1.
    for (int y = 0; y < height && icon.x < 0; y += 4)
      for (int x = 0; x < width && icon.x < 0; x += 4)
        if (part_at(x, y) == "0 icon")
          icon = {x, y};
    // From that point the loops walk pixel by pixel to the four edges, so the scan lines go
    // through the exact middle wherever the coarse search hit the icon.
    int right = icon.x;
    while (part_at(right + 1, icon.y) == "0 icon")
      ++right;
    int left = icon.x;
    while (left > 0 && part_at(left - 1, icon.y) == "0 icon")
      --left;
    int top = icon.y;
    while (top > 0 && part_at((left + right) / 2, top - 1) == "0 icon")
      --top;
    int bottom = icon.y;
    while (part_at((left + right) / 2, bottom + 1) == "0 icon")
      ++bottom;
    for (int y = 0; y < height; ++y)
      note("down", y, part_at((left + right) / 2, y));
    for (int x = 0; x < width; ++x)
      note("across", x, part_at(x, (top + bottom) / 2));
    return edges;
  }

  // As a user does it, in the preferences dialog.
  void toggle_text_beside_icons() const {
    activate("preferences");
    GtkWidget* dialog = nullptr;
    for (GtkWidget* each : ShallowList<GtkWidget>(gtk_window_list_toplevels()))
      if (KORVAN_IS_PREFERENCES_DIALOG(each))
        dialog = each;
    // ASSERT_TRUE returns from this function alone, not from the test that calls it.
    ASSERT_TRUE(dialog);
    for (GtkWidget* check : find_widgets(dialog, GTK_TYPE_CHECK_BUTTON))
      if (texts_in(check) == "Text beside icons")
        gtk_button_clicked(GTK_BUTTON(check));
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CLOSE);
    settle();
  }

  // Leading zeros make the order by name that of the numbers, so row 250 is file 250.
  static Strings numbered_names(int count) {
    Strings names;
    for (int number = 0; number < count; ++number)
      names.push_back(format_text("file %03d.txt", number));
    return names;
  }

  static size_t window_count() {
    const ShallowList<GtkWidget> windows(gtk_window_list_toplevels());
    return std::ranges::count_if(windows, [](GtkWidget* each) { return KORVAN_IS_WINDOW(each); });
  }
};

TEST_F(IconViews, AFolderOpensElsewhereWithExactlyOneReasonTo) {
  show({"dir/"}, "KorvanIconView");
  struct Case {
    bool always_new_window;
    std::function<void()> open;
    bool in_new_window;
  };
  const auto double_click_it = [&] { double_click(point_of("dir")); };
  const auto middle_click_it = [&] { click(point_of("dir"), 2); };
  // keys is captured by value because the returned function runs after this call has ended.
  const auto press = [&](const char* keys) {
    return [=, this] {
      select({"dir"});
      gtk_widget_grab_focus(items());
      press_keys(keys);
    };
  };

  int number = 0;
  // The preference asks for a new window, and so does the middle button or Ctrl; together they
  // cancel out. The last case leaves a second window behind, so it has to stay last: a later one
  // could find the count of 2 already reached.
  for (const Case& c : {Case{false, double_click_it, false},
                        {true, middle_click_it, false},
                        {true, press("ctrl+Return"), false},
                        {false, press("Return"), false},
                        {false, middle_click_it, true}}) {
    SCOPED_TRACE(number++);
    g_object_set(korvan_preferences_get().get(), "always-new-window", gboolean(c.always_new_window),
                 nullptr);
    c.open();
    ASSERT_TRUE(run_until(
        [&] { return c.in_new_window ? window_count() == 2 : location() == "work/dir"; }));
    go_to("work");
    // The empty folder has no visible range, so this waits until work has its items laid out again
    // and dir can be clicked.
    ASSERT_TRUE(run_until([&] {
      TreePath first;
      return vyo_icon_view_get_visible_range(icons(), &first, nullptr);
    }));
  }
}

TEST_F(IconViews, StrokesWithTheMiddleButtonNavigate) {
  show({}, "KorvanCompactView");
  go_to("work/dir");
  const auto stroke = [&](int dx, int dy) {
    const GdkPoint start = centre_of(items());
    drag(start, {start.x + dx, start.y + dy}, 2);
    return location();
  };
  // A stroke of 60 across and 45 down is too slanted to count. The next ones are nearly straight:
  // left goes back, right goes forward again, and up goes to the parent folder.
  EXPECT_EQ(stroke(-60, 45), "work/dir");
  EXPECT_EQ(stroke(-60, 10), "work");
  EXPECT_EQ(stroke(60, -10), "work/dir");
  EXPECT_EQ(stroke(0, -60), "work");
}

TEST_F(IconViews, ArrangingAndTheModelsOrderFollowEachOther) {
  show({"a", "b"}, "KorvanIconView");
  GtkTreeSortable* model = GTK_TREE_SORTABLE(standard_view()->model);
  const auto order = [&] {
    std::pair<int, GtkSortType> result;
    gtk_tree_sortable_get_sort_column_id(model, &result.first, &result.second);
    return result;
  };

  gtk_tree_sortable_set_sort_column_id(model, KORVAN_COLUMN_SIZE, GTK_SORT_DESCENDING);
  EXPECT_TRUE(is_active("sort-by-size") && is_active("sort-descending"));
  EXPECT_EQ(order(), std::pair(int(KORVAN_COLUMN_SIZE), GTK_SORT_DESCENDING));
  // Choosing another column keeps the descending direction set above.
  activate("sort-by-mtime");
  EXPECT_EQ(order(), std::pair(int(KORVAN_COLUMN_DATE_MODIFIED), GTK_SORT_DESCENDING));

  // An order that the details view chose, by a column that the menu does not offer, stays.
  gtk_tree_sortable_set_sort_column_id(model, KORVAN_COLUMN_OWNER, GTK_SORT_DESCENDING);
  EXPECT_FALSE(is_active("sort-by-natural-order") || is_active("sort-by-mtime"));
  activate("sort-ascending");
  EXPECT_EQ(order(), std::pair(int(KORVAN_COLUMN_OWNER), GTK_SORT_ASCENDING));
  EXPECT_NE(
      menu_item(
          "/folder-context-menu/placeholder-view-items-actions/arrange-items-menu/sort-ascending"),
      nullptr);
}

TEST_F(IconViews, TypingFindsNamesAlsoAfterAChangeOfFolder) {
  show({"a.txt", "b.png", "dir/"}, "KorvanIconView");
  go_to("work/dir");
  go_to("work");
  gtk_widget_grab_focus(items());
  type_text("*.png");
  EXPECT_TRUE(selects({"b.png"}));
}

TEST_F(IconViews, ZoomingKeepsTheCentreInSightAndLeavesNothingBehind) {
  show(numbered_names(400), "KorvanIconView");
  const auto middle_row = [&] {
    TreePath first;
    TreePath last;
    // The mean of the first and last visible row, so 230 and 270 give 250; -1 while nothing is
    // visible.
    return vyo_icon_view_get_visible_range(icons(), &first, &last)
               ? (row_of(first.get()) + row_of(last.get())) / 2
               : -1;
  };
  vyo_icon_view_scroll_to_path(icons(), row_path(250).get(), true, 0.5, 0.5);
  ASSERT_TRUE(run_until([&] { return std::abs(middle_row() - 250) < 8; }));
  screenshot("icon-view");

  const int before = middle_row();
  const double height =
      gtk_adjustment_get_upper(gtk_scrolled_window_get_vadjustment(standard_view()));
  zoom_to(KORVAN_ZOOM_LEVEL_LARGEST);
  // The grown height shows that the larger layout is in place; without that check the old layout
  // would pass at once.
  EXPECT_TRUE(run_until([&] {
    return gtk_adjustment_get_upper(gtk_scrolled_window_get_vadjustment(standard_view())) >
               height &&
           std::abs(middle_row() - before) < 8;
  }));

  // The window goes before the test runs the main loop again, so whatever the zoom has left
  // pending runs in settle without it.
  zoom_to(KORVAN_ZOOM_LEVEL_SMALL);
  gtk_widget_destroy(GTK_WIDGET(window.get()));
  settle();
}

TEST_F(IconViews, TextFollowsTheZoomLevel) {
  show({"a"}, "KorvanThumbnailsView");
  const int icon_view_level = preference<int>("last-icon-view-zoom-level");
  zoom_to(8);
  EXPECT_EQ(std::pair(font_points(), wrap_width()), std::pair(16, 384));
  zoom_to(2);
  EXPECT_EQ(std::pair(font_points(), wrap_width()), std::pair(8, 72));
  // At the same zoom level 2, text beside the icons is larger and wraps later than text below
  // them.
  g_object_set(korvan_preferences_get().get(), "misc-text-beside-icons", TRUE, nullptr);
  EXPECT_EQ(std::pair(font_points(), wrap_width()), std::pair(14, 182));
  EXPECT_EQ(vyo_icon_view_get_orientation(icons()), GTK_ORIENTATION_HORIZONTAL);
  EXPECT_EQ(preference<int>("last-icon-view-zoom-level"), icon_view_level);
}

// A setting that goes there and back, as a user changes it, leaves the items as a window opened
// afresh lays them out.
TEST_F(IconViews, TheSameSettingsLayTheItemsOutAlike) {
  struct Case {
    const char* name;
    bool beside;
    std::function<void()> there;
    std::function<void()> back;
  };
  const auto toggle = [&] { toggle_text_beside_icons(); };
  for (const Case& c : {Case{"text below icons, beside and back", false, toggle, toggle},
                        {"text beside icons, below and back", true, toggle, toggle},
                        {"zoomed in and out", false, [&] { activate("zoom-in"); },
                         [&] { activate("zoom-out"); }}}) {
    SCOPED_TRACE(c.name);
    // Set before show, so the window is laid out this way from the start and gives the measure for
    // the later state.
    g_object_set(korvan_preferences_get().get(), "misc-text-beside-icons", gboolean(c.beside),
                 nullptr);
    show(numbered_names(30), "KorvanIconView");
    settle();
    const std::string fresh = item_geometry();
    // Makes sure the scan met some text; two strings of nothing but gaps would be equal too.
    ASSERT_THAT(fresh, HasSubstr("0 name"));

    c.there();
    // The wait for a difference is needed: otherwise the check after back could pass before the
    // change was ever laid out.
    EXPECT_TRUE(run_until([&] { return item_geometry() != fresh; }));
    c.back();
    ASSERT_EQ(preference<bool>("misc-text-beside-icons"), c.beside);
    EXPECT_TRUE(run_until([&] { return item_geometry() == fresh; }));
    // Asked again because run_until gives just true or false, while this prints both layouts when
    // they differ.
    EXPECT_EQ(item_geometry(), fresh);
    screenshot(c.beside ? "icon-view-beside-after-toggles" : "icon-view-after-toggles");
    gtk_widget_destroy(GTK_WIDGET(window.get()));
    settle();
  }
}

TEST_F(IconViews, CompactRowsTouchAndTheirFontStopsGrowing) {
  show(numbered_names(100), "KorvanCompactView");
  settle();
  screenshot("compact-view");
  EXPECT_EQ(vyo_icon_view_get_row_spacing(icons()), 0);
  zoom_to(7);
  EXPECT_EQ(font_points(), 18);
}

} // namespace
