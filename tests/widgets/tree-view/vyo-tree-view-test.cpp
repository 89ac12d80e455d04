#include "widgets/vyo-tree-view.h"

#include "support/display.h"
#include "support/test.h"
#include "widgets/kit/scoped-widget.h"

namespace {

using Rows = std::vector<int>;

class TreeView : public testing::Test {
protected:
  TreeView() {
    start_window_manager();
    const Ref<GtkListStore> store = adopt(gtk_list_store_new(1, G_TYPE_STRING));
    for (int row = 0; row < 6; ++row)
      gtk_list_store_insert_with_values(store, nullptr, row, 0, format_text("%d", row).c_str(), -1);

    view = new_object<GtkTreeView>(vyo_tree_view_get_type(), "model", store.get(), "rubber-banding",
                                   TRUE, "visible", TRUE);
    gtk_tree_view_insert_column_with_attributes(view, 0, "Name", gtk_cell_renderer_text_new(),
                                                "text", 0, nullptr);
    gtk_tree_selection_set_mode(tree_selection(), GTK_SELECTION_MULTIPLE);
    const GtkTargetEntry target = target_entry("text/plain", 0);
    gtk_drag_source_set(GTK_WIDGET(view), GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    on_signal(view, "drag-begin", [this] { dragged.push_back(selection()); });
    on_signal(view, "row-activated",
              [this](GtkTreePath* path) { activated.push_back(row_of(path)); });

    window.emplace(new_object<GtkWidget>(GTK_TYPE_WINDOW, "child", view, "default-width", 200,
                                         "default-height", 300));
    show_window(window->get());
  }

  GtkTreeSelection* tree_selection() const { return gtk_tree_view_get_selection(view); }

  void select(int first, int last) const {
    gtk_tree_selection_unselect_all(tree_selection());
    gtk_tree_selection_select_range(tree_selection(), row_path(first).get(), row_path(last).get());
  }

  Rows selection() const {
    Rows rows;
    for (GtkTreePath* path :
         OwnedList<GtkTreePath>(gtk_tree_selection_get_selected_rows(tree_selection(), nullptr)))
      rows.push_back(row_of(path));
    return rows;
  }

  // The rows by the number that they had at the start.
  Rows selected_originals() const {
    Rows rows;
    gtk_tree_selection_selected_foreach(
        tree_selection(),
        [](GtkTreeModel* model, GtkTreePath*, GtkTreeIter* iter, gpointer data) {
          g_autofree char* text = nullptr;
          gtk_tree_model_get(model, iter, 0, &text, -1);
          static_cast<Rows*>(data)->push_back(std::stoi(text));
        },
        &rows);
    return rows;
  }

  // Rows past the last one are empty space.
  GdkPoint spot(int row, int x = 50) const {
    GdkRectangle first;
    gtk_tree_view_get_background_area(view, row_path(0).get(), nullptr, &first);
    return on_screen(gtk_tree_view_get_bin_window(view), x, row * first.height + first.height / 2);
  }

  GtkTreeView* view;
  Rows activated;
  std::vector<Rows> dragged;
  std::optional<ScopedWidget> window;
};

TEST_F(TreeView, APressOnTheSelectionKeepsItUntilTheRelease) {
  const auto allow = [](GtkTreeSelection*, GtkTreeModel*, GtkTreePath*, gboolean, gpointer) {
    return gboolean(true);
  };
  for (const int row : {2, 3}) {
    select(1, 3);
    move_pointer(spot(row));
    press_button();
    settle();
    EXPECT_THAT(selection(), ElementsAre(1, 2, 3));
    release_button();
    settle();
    EXPECT_THAT(selection(), ElementsAre(row));
    gtk_tree_selection_set_select_function(tree_selection(), allow, nullptr, nullptr);
  }
  click(spot(9));
  EXPECT_THAT(selection(), IsEmpty());
}

TEST_F(TreeView, DragsTheSelectionAndDrawsARubberBandElsewhere) {
  select(0, 1);
  drag(spot(3), spot(5, 120));
  EXPECT_THAT(selection(), ElementsAre(3, 4, 5));
  EXPECT_THAT(dragged, IsEmpty());

  drag(spot(4), spot(0, 120));
  EXPECT_THAT(dragged, ElementsAre(Rows{3, 4, 5}));
  EXPECT_TRUE(run_until([&] { return gtk_tree_view_get_rubber_banding(view); }));
}

TEST_F(TreeView, ARubberBandMayLeapBelowTheLastRow) {
  move_pointer(spot(5));
  press_button();
  move_pointer({spot(5).x, spot(5).y + 100});
  release_button();
  EXPECT_THAT(selection(), ElementsAre(5));
}

struct BandAndGoneRows {
  int from, to, first_gone, last_gone;
};

void PrintTo(const BandAndGoneRows& rows, std::ostream* out) {
  *out << "a band from row " << rows.from << " to " << rows.to << " over rows " << rows.first_gone
       << " to " << rows.last_gone << " that go";
}

class RowsGoingUnderABand : public TreeView, public testing::WithParamInterface<BandAndGoneRows> {};
INSTANTIATE_TEST_SUITE_P(TreeView, RowsGoingUnderABand,
                         testing::Values(BandAndGoneRows{0, 4, 4, 5}, BandAndGoneRows{1, 4, 1, 1},
                                         BandAndGoneRows{4, 1, 1, 4}, BandAndGoneRows{2, 5, 0, 5},
                                         BandAndGoneRows{3, 5, 0, 1}));

// The toolkit's band holds on to its first and last rows, which a deletion may free. Who hears of
// the selection is told of the rows that stay.
TEST_P(RowsGoingUnderABand, EndTheBandFirst) {
  const auto [from, to, first_gone, last_gone] = GetParam();
  move_pointer(spot(from));
  press_button();
  move_pointer(spot(to, 120));
  ASSERT_TRUE(gtk_tree_view_is_rubber_banding_active(view));
  std::optional<Rows> announced;
  on_signal(tree_selection(), "changed", [&] { announced = selected_originals(); });

  GtkTreeModel* rows = gtk_tree_view_get_model(view);
  for (int row = last_gone; row >= first_gone; --row) {
    GtkTreeIter iter;
    gtk_tree_model_iter_nth_child(rows, &iter, nullptr, row);
    gtk_list_store_remove(GTK_LIST_STORE(rows), &iter);
  }
  EXPECT_FALSE(gtk_tree_view_is_rubber_banding_active(view));
  Rows stayed;
  for (int row = std::min(from, to); row <= std::max(from, to); ++row)
    if (row < first_gone || row > last_gone)
      stayed.push_back(row);
  EXPECT_EQ(announced, stayed);
  move_pointer(spot(from, 100));
  move_pointer(spot(to, 80));
  gtk_tree_view_set_model(view, nullptr);
  release_button();
}

TEST_F(TreeView, WhoeverAnswersADoubleClickCanChangeTheSelection) {
  Rows chosen;
  on_signal(view, "row-activated", [&] {
    select(4, 5);
    chosen = selection();
  });
  double_click(spot(1));
  EXPECT_THAT(chosen, ElementsAre(4, 5));
}

TEST_F(TreeView, ASingleClickActivatesOnce) {
  vyo_tree_view_set_single_click(VYO_TREE_VIEW(view), true);
  click(spot(1));
  click(spot(2), 1, "ctrl");
  double_click(spot(4));
  drag(spot(0), spot(2, 120));
  EXPECT_THAT(activated, ElementsAre(1, 4));
}

TEST_F(TreeView, RestingOnARowSelectsItInSingleClickMode) {
  g_object_set(view, "single-click", TRUE, "single-click-timeout", 10, nullptr);
  const auto rest_on = [&](int row, const Rows& expected) {
    move_pointer(spot(row));
    EXPECT_TRUE(run_until([&] { return selection() == expected; })) << row;
  };
  select(3, 4);
  rest_on(1, {1});
  xdotool({"keydown", "shift"});
  rest_on(3, {1, 2, 3});
  xdotool({"keyup", "shift", "keydown", "ctrl"});
  rest_on(5, {1, 2, 3, 5});
  rest_on(2, {1, 3, 5});
}

} // namespace
