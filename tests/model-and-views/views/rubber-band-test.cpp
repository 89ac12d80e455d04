/*
 * Holds a rubber band over f05 to f07 with a real pointer drag, then changes the folder or the
 * view while the button is still down. The fixture lists ten files, finds where a band can start
 * and removes a file on request. One suite compares what the item widget draws selected with what
 * the view and its status bar report; the other closes the window or switches the view and waits
 * for the old view to go. The button is released only after the change, so the end of the drag
 * always meets altered rows or a vanished view.
 */
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-view.h"
#include "support/folder-view.h"

namespace {

struct GoneUnderBand {
  const char* view_type;
  const char* gone;
  Strings drawn;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const GoneUnderBand& gone, std::ostream* out) {
  *out << gone.view_type << " losing " << gone.gone << " under a band over f05 to f07";
}

class RubberBand : public FolderViewTest {
protected:
  void show_ten_files(const char* view_type) {
    Strings names;
    for (int number = 0; number < 10; ++number)
      names.push_back(format_text("f%02d", number));
    show(names, view_type);
  }

  // What the item widget draws selected, whatever the view has been told of it.
  Strings drawn_selected() const {
    Strings names;
    KorvanStandardView* shown = standard_view();
    const int rows = korvan_list_model_get_num_files(shown->model);
    for (int row = 0; row < rows; ++row)
      if (const TreePath path = row_path(row); class_of(shown)->path_is_selected(shown, path.get()))
        names.emplace_back(
            korvan_file_get_display_name(korvan_standard_view_get_file(shown, path.get()).get()));
    return names;
  }

  // The point is in screen coordinates but the lookup wants widget ones, hence the subtraction. No
  // path means no item there.
  bool is_empty_at(GdkPoint point) const {
    const GdkPoint origin = on_screen(gtk_widget_get_window(items()), 0, 0);
    return !class_of(standard_view())
                ->get_path_at_pos(standard_view(), point.x - origin.x, point.y - origin.y);
  }

  // Tries below, then to the right, in growing steps: from (100, 50) it probes (100, 54), (104,
  // 50), (100, 58). Nothing bounds the search, so there must be free space in one of these
  // directions.
  GdkPoint empty_near(GdkPoint point) const {
    constexpr int step = 4;
    for (int away = step;; away += step)
      for (const GdkPoint near : {GdkPoint{point.x, point.y + away}, {point.x + away, point.y}})
        if (is_empty_at(near))
          return near;
  }

  // A band in an icon view starts only in empty space, here next to f07.
  void hold_band_over_f05_to_f07() const {
    const bool on_rows = GTK_IS_TREE_VIEW(items());
    const GdkPoint start = on_rows ? point_of("f05") : empty_near(point_of("f07"));
    const GdkPoint end = on_rows ? point_of("f07") : point_of("f05");
    move_pointer(start);
    press_button();
    move_pointer(end);
    settle();
  }

  // Nine is ten less the one removed, so this works once per listing.
  void lose(const char* name) const {
    remove_tree(format_text("work/%s", name));
    ASSERT_TRUE(
        run_until([&] { return korvan_list_model_get_num_files(standard_view()->model) == 9; }));
  }
};

class RowsGoneUnderBand : public RubberBand, public testing::WithParamInterface<GoneUnderBand> {};

constexpr const char* views[] = {"KorvanDetailsView", "KorvanIconView", "KorvanCompactView"};

std::vector<GoneUnderBand> gone_under_band() {
  std::vector<GoneUnderBand> cases;
  // The lost file lies before, inside or after the band. Losing f01 shifts the banded rows up by
  // one and losing f06 leaves a gap, yet the surviving names must stay selected.
  for (const char* view_type : views)
    for (const auto& [gone, drawn] : {std::pair<const char*, Strings>{"f01", {"f05", "f06", "f07"}},
                                      {"f06", {"f05", "f07"}},
                                      {"f09", {"f05", "f06", "f07"}}})
      cases.push_back({view_type, gone, drawn});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, RowsGoneUnderBand, testing::ValuesIn(gone_under_band()));

// Delete, the launcher and the status bar all act on what the view reports.
TEST_P(RowsGoneUnderBand, LeaveTheSelectionAsItIsDrawn) {
  const auto& [view_type, gone, drawn] = GetParam();
  show_ten_files(view_type);
  hold_band_over_f05_to_f07();
  lose(gone);
  release_button();
  settle();
  ASSERT_THAT(drawn_selected(), testing::Eq(drawn));
  EXPECT_THAT(selected(), testing::Eq(drawn));
  EXPECT_THAT(korvan_view_get_statusbar_text(KORVAN_VIEW(view())),
              HasSubstr(format_text("%zu items selected", drawn.size())));
}

class ViewLeftUnderBand : public RubberBand,
                          public testing::WithParamInterface<std::tuple<const char*, bool>> {};
INSTANTIATE_TEST_SUITE_P(Views, ViewLeftUnderBand,
                         testing::Combine(testing::ValuesIn(views), testing::Bool()),
                         [](const auto& left) {
                           // googletest allows no punctuation in these names; a result is
                           // KorvanIconViewClosed.
                           return std::string(std::get<0>(left.param)) +
                                  (std::get<1>(left.param) ? "Closed" : "Replaced");
                         });

TEST_P(ViewLeftUnderBand, GoesQuietly) {
  const auto& [view_type, closes] = GetParam();
  show_ten_files(view_type);
  // Holds no reference, since a strong one would keep the view alive and the wait below would
  // fail.
  const Weak<GtkWidget> left(view());
  hold_band_over_f05_to_f07();
  // The detailed list takes every key during a band, so the actions stand for the keys and for
  // the window manager's close button.
  activate(closes                      ? "close"
           : GTK_IS_TREE_VIEW(items()) ? "view-as-icons"
                                       : "view-as-detailed-list");
  ASSERT_TRUE(run_until([&] { return !left; }));
  release_button();
  settle();
  EXPECT_EQ(!window, closes);
}

} // namespace
