/*
 * Checks the small helpers that the widgets share: property bindings, string and time formatting,
 * allocation, radio actions and pixbuf drawing. The bindings are tried on plain GTK actions and
 * renderers, whose default property values serve as starting points. Where a helper is meant to
 * complain, the expected log message is announced before the call. The tests share no state beyond
 * a function that makes an action.
 */
#include "support/test.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-gtk-extensions.h"
#include "widgets/vyo-string.h"
#include "widgets/vyo-utils.h"

namespace {

Ref<GtkAction> new_action() {
  return adopt(gtk_action_new("action", nullptr, nullptr, nullptr));
}

TEST(Binding, CopiesOneWayUntilEitherEndGoes) {
  // Either end may be destroyed first, and the binding has to let go of the survivor in both
  // cases.
  for (const bool source_goes_first : {true, false}) {
    Ref<GtkAction> source = new_action();
    Ref<GtkAction> target = new_action();
    int releases = 0;
    gtk_action_set_tooltip(source, "first");
    // Creating the binding copies at once, before any change is signalled. The callback counts how
    // often the user data is released.
    vyo_binding_new_full(
        source, "tooltip", target, "tooltip", nullptr,
        [](gpointer count) { ++*static_cast<int*>(count); }, &releases);
    EXPECT_STREQ(gtk_action_get_tooltip(target), "first");
    gtk_action_set_tooltip(source, "second");
    EXPECT_STREQ(gtk_action_get_tooltip(target), "second");
    // The target may drift away from the source, since nothing is copied upstream.
    gtk_action_set_tooltip(target, "upstream");
    EXPECT_STREQ(gtk_action_get_tooltip(source), "second");

    (source_goes_first ? source : target).reset();
    // The first end to go ends the binding and releases its data; the other end going later must
    // not release it again.
    EXPECT_EQ(releases, 1);
    gtk_action_set_tooltip(source_goes_first ? target : source, "alone");
    source = target = nullptr;
    EXPECT_EQ(releases, 1);
  }
}

TEST(Binding, MutualNegationHoldsBothWaysUntilUnbound) {
  const Ref<GtkAction> a = new_action();
  const Ref<GtkAction> b = new_action();
  VyoMutualBinding* binding = vyo_mutual_binding_new_with_negation(a, "visible", b, "sensitive");
  // Actions start out visible and sensitive. The first one wins at creation, so the second becomes
  // the opposite of visible.
  EXPECT_FALSE(gtk_action_get_sensitive(b));
  gtk_action_set_sensitive(b, true);
  EXPECT_FALSE(gtk_action_get_visible(a));
  gtk_action_set_visible(a, true);
  EXPECT_FALSE(gtk_action_get_sensitive(b));

  vyo_mutual_binding_unbind(binding);
  gtk_action_set_sensitive(b, true);
  // Both are true now, a state that the binding would not have let stand.
  EXPECT_TRUE(gtk_action_get_visible(a));
}

TEST(Binding, ClampsToTheTargetsRangeAndObeysARefusal) {
  const Ref<GtkObject> source = sink(gtk_adjustment_new(5, 0, 10, 1, 1, 0));
  const Ref<GtkCellRenderer> target = sink(gtk_cell_renderer_pixbuf_new());
  vyo_binding_new(source, "value", target, "xalign");
  // The value 5 lies above the range of xalign, which ends at 1, and is cut to that.
  EXPECT_EQ(vyo_compat_cell_renderer_get_xalign(target), 1.0F);

  const ExpectedLog refusal("assertion 'result' failed");
  vyo_binding_new_full(
      source, "value", target, "yalign", [](const GValue*, GValue*, gpointer) { return false; },
      nullptr, nullptr);
  // A transform that returns false leaves the target at its default of 0.5 and logs a failed
  // assertion.
  EXPECT_EQ(vyo_compat_cell_renderer_get_yalign(target), 0.5F);
}

TEST(Strings, ReplacesAndElides) {
  // Matches are taken from the left and do not overlap: the first two letters become "b" and the
  // third remains. An empty search string changes nothing.
  EXPECT_EQ(vyo_str_replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(vyo_str_replace("abc", "", "x"), "abc");
  // A single underscore is dropped, also at the end, and a double one becomes one.
  EXPECT_EQ(vyo_str_elide_underscores("_Open__Now_"), "Open_Now");
}

TEST(Strings, FormatsTimesWithPaddingFlags) {
  // The day of the year counts from 0 and the year from 1900, so 6 prints as 7 and 124 as 2024.
  const std::tm time{.tm_min = 0, .tm_mday = 5, .tm_year = 124, .tm_yday = 6};
  // A minus strips the padding but keeps the last digit, so minute 0 is "0" and not empty. An
  // underscore pads with a space.
  EXPECT_EQ(vyo_strdup_strftime("%d|%-d|%_d|%-j|%-M|%EY|%% é", &time), "05|5| 5|7|0|2024|% é");

  const ExpectedLog trailing("Trailing %");
  const ExpectedLog unfinished("Unfinished %E");
  EXPECT_EQ(vyo_strdup_strftime("a%", &time), "a%");
  // A lone percent sign stays in the text, but a flag behind it is lost; an unfinished %E vanishes
  // altogether.
  EXPECT_EQ(vyo_strdup_strftime("a%-", &time), "a%");
  EXPECT_EQ(vyo_strdup_strftime("a%E", &time), "a");
}

TEST(Allocation, AnOverflowingSizeIsFatal) {
  EXPECT_EQ(vyo_malloc_n(4, 0), nullptr);
  // The product is 2^32, which wraps to 0 in 32 bits, the size for which the call above returns
  // null.
  EXPECT_DEATH(vyo_malloc_n(4, 1073741824), "vyo_malloc_n: OOM");
}

TEST(RadioActions, AValueThatNoneHasLeavesNoneActive) {
  std::vector<Ref<GtkRadioAction>> group;
  for (int value : {1, 2, 3}) {
    group.push_back(adopt(
        gtk_radio_action_new(std::to_string(value).c_str(), nullptr, nullptr, nullptr, value)));
    if (group.size() > 1)
      gtk_radio_action_set_group(group.back(), gtk_radio_action_get_group(group.front()));
  }
  const auto active = [&] {
    std::vector<int> values;
    // Reads each action's own "value", so the result shows which members are active, and more than
    // one would be noticed.
    for (GtkRadioAction* action : group)
      if (gtk_toggle_action_get_active(GTK_TOGGLE_ACTION(action)))
        values.push_back(get_property<int>(action, "value"));
    return values;
  };
  vyo_gtk_radio_action_set_current_value(group[0], 2);
  EXPECT_THAT(active(), ElementsAre(2));
  vyo_gtk_radio_action_set_current_value(group[0], 7);
  // A radio group normally keeps one member active. Here all are switched off, and the group must
  // still hold its three members and take a valid value afterwards.
  EXPECT_THAT(active(), IsEmpty());
  EXPECT_EQ(g_slist_length(gtk_radio_action_get_group(group[0])), 3);
  vyo_gtk_radio_action_set_current_value(group[2], 3);
  EXPECT_THAT(active(), ElementsAre(3));
}

TEST(Drawing, APixbufRegionEndsWhereThePixbufDoes) {
  const Ref<GdkPixbuf> pixbuf = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, 48, 48));
  gdk_pixbuf_fill(pixbuf, 0xffffffff);
  constexpr int side = 32;
  // Cairo needs a stride that is a multiple of four, which 32 is, so a row of the mask takes
  // exactly 32 bytes. The array has to outlive the surface that draws into it.
  guchar pixels[side * side] = {};
  const Owned<cairo_surface_t> surface(
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_A8, side, side, side));
  vyo_compat_cairo_draw_pixbuf(own(cairo_create(surface.get())).get(), pixbuf, 40, 40, 2, 2, 16,
                               16);
  // From 40 to the edge at 48 just 8 of the 16 requested pixels exist each way. The rest stays
  // untouched instead of repeating or smearing the edge.
  EXPECT_EQ(std::ranges::count(pixels, 0xff), 8 * 8);
  EXPECT_EQ(pixels[2 * side + 2], 0xff);
}

} // namespace
