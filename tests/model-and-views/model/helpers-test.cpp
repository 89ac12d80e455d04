/*
 * Checks small conversions and the function that runs a menu until it closes. Icon sizes, dates
 * and URIs are compared with tables of edge cases. The menu tests hold the menu only weakly, so
 * that they can see both that the call returns and that the menu is gone afterwards.
 */
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-util.h"
#include "support/model-test.h"

namespace {

using Helpers = ModelTest;

TEST(ZoomLevels, GoWithIconSizes) {
  // A size that falls between two levels takes the higher one, so 17 is already past level 0.
  // Sizes beyond either end stay at the first or last level, as 1 and 2000 do.
  for (const auto& [size, level] :
       {std::pair(1, 0), {16, 0}, {17, 1}, {100, 6}, {1024, 10}, {2000, 10}})
    EXPECT_EQ(korvan_icon_size_to_zoom_level(size), level) << size;

  Value level(korvan_zoom_level_get_type());
  Value size(korvan_icon_size_get_type());
  g_value_set_enum(&level, KORVAN_ZOOM_LEVEL_WAV2);
  // The level has to be converted and not carried over as a bare number: it becomes a size of 384.
  g_value_transform(&level, &size);
  EXPECT_EQ(g_value_get_enum(&size), 384);
}

TEST(Times, AreToldByCalendarDay) {
  constexpr time_t day = 24L * 60 * 60;
  // Integer division drops the part of the day that has passed: 200000 / 86400 * 86400 is 172800.
  // The result is midnight in UTC, so the expected texts need a local time of UTC as well.
  const time_t midnight = time(nullptr) / day * day;
  // Takes the expected weekday or date from GLib, so that it follows the locale of the run.
  const auto formatted = [](time_t time, const char* format) {
    return take_text(g_date_time_format(own(g_date_time_new_from_unix_utc(time)).get(), format));
  };
  // Six days back still gets a weekday name. Seven days back would have the same name as today and
  // gets a date, as does a day in the future. Zero, unparsable text and a time beyond the calendar
  // are all "Unknown".
  const struct {
    time_t time;
    KorvanDateStyle style;
    std::string text;
  } cases[] = {
      {0, KORVAN_DATE_STYLE_ISO, "Unknown"},
      {midnight, KORVAN_DATE_STYLE_SIMPLE, "Today"},
      {midnight - 1, KORVAN_DATE_STYLE_SHORT, "Yesterday at 23:59:59"},
      {midnight - 6 * day, KORVAN_DATE_STYLE_SIMPLE, formatted(midnight - 6 * day, "%A")},
      {midnight - 7 * day, KORVAN_DATE_STYLE_SIMPLE, formatted(midnight - 7 * day, "%x")},
      {midnight + 2 * day, KORVAN_DATE_STYLE_SIMPLE, formatted(midnight + 2 * day, "%x")},
      {korvan_util_time_from_rfc3339("2100-02-28T13:05:00"), KORVAN_DATE_STYLE_ISO,
       "2100-02-28 13:05:00"},
      {korvan_util_time_from_rfc3339("yesterday"), KORVAN_DATE_STYLE_ISO, "Unknown"},
      {G_MAXINT64, KORVAN_DATE_STYLE_SIMPLE, "Unknown"},
  };
  for (const auto& [time, style, text] : cases)
    EXPECT_EQ(korvan_util_humanize_file_time(time, style), text);
}

TEST(Uris, StartWithAScheme) {
  for (const char* text : {"file:///a", "trash:", "svn+ssh.1-x:a"})
    EXPECT_TRUE(korvan_util_looks_like_an_uri(text)) << text;
  // A slash before the colon, a leading digit, a space, a missing colon and an empty scheme each
  // rule a URI out.
  for (const char* text : {"/a:b", "1a:b", "name", "a b:c", ":", ""})
    EXPECT_FALSE(korvan_util_looks_like_an_uri(text)) << text;
}

GtkMenu* new_menu() {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Item"));
  gtk_widget_show_all(menu);
  return GTK_MENU(menu);
}

TEST_F(Helpers, AMenuRunsUntilItClosesAndIsThenGone) {
  const Weak<GtkMenu> menu = new_menu();
  bool closed = false;
  // Has to be queued beforehand, because the call below blocks. The callback then runs inside the
  // loop that waits for the menu.
  run_when_idle(G_PRIORITY_LOW, [&] {
    closed = true;
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu.get()));
  });
  korvan_gtk_menu_run(menu, nullptr, nullptr, nullptr, 0, GDK_CURRENT_TIME);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(menu);
}

TEST_F(Helpers, AMenuThatCannotGrabThePointerDoesNotHang) {
  // A second connection counts as another client, and the X server refuses a pointer grab while
  // another client holds one.
  GdkDisplay* rival = gdk_display_open(g_getenv("DISPLAY"));
  ASSERT_EQ(gdk_pointer_grab(gdk_screen_get_root_window(gdk_display_get_default_screen(rival)),
                             false, GDK_BUTTON_PRESS_MASK, nullptr, nullptr, GDK_CURRENT_TIME),
            GDK_GRAB_SUCCESS);
  const Weak<GtkMenu> menu = new_menu();
  // Nothing here would ever close the menu, so the call returns only if it notices the failed
  // grab.
  korvan_gtk_menu_run(menu, nullptr, nullptr, nullptr, 0, GDK_CURRENT_TIME);
  EXPECT_FALSE(menu);
}

} // namespace
