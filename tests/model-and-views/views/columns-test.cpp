/*
 * Checks how the details view's column settings, kept as comma-separated strings in the
 * preferences, travel between storage, the column model, the editor dialog and an open view. Tests
 * write raw strings with store, act through the model, the dialog or the tree view itself, and
 * read back through stored and titles. Settings that a view is to start with are stored before
 * show is called.
 */
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-column-model.h"
#include "support/controls.h"
#include "support/folder-view.h"

namespace {

class Columns : public FolderViewTest {
protected:
  static void store(const std::string& what, const char* value) {
    g_object_set(korvan_preferences_get().get(), ("last-details-view-" + what).c_str(), value,
                 nullptr);
  }

  std::string stored(const std::string& what) const {
    return preference<std::string>(("last-details-view-" + what).c_str());
  }

  // Hidden columns stay in the tree view, so they are filtered out here to give what a user sees,
  // from left to right.
  Strings titles() const {
    Strings shown;
    for (GtkTreeViewColumn* column :
         ShallowList<GtkTreeViewColumn>(gtk_tree_view_get_columns(GTK_TREE_VIEW(items()))))
      if (gtk_tree_view_column_get_visible(column))
        shown.emplace_back(gtk_tree_view_column_get_title(column));
    return shown;
  }
};

TEST_F(Columns, DamagedSettingsAreReadAsFarAsTheyGo) {
  store("column-order", "KORVAN_COLUMN_SIZE,bogus,KORVAN_COLUMN_NAME,KORVAN_COLUMN_METAINFO");
  store("visible-columns", "KORVAN_COLUMN_FILE,KORVAN_COLUMN_SIZE");
  store("column-widths", "100,-1,80");
  const Ref<KorvanColumnModel> model = korvan_column_model_get_default();
  // Starting from 0 to 9, putting 7 first swaps it with 0, the unknown name leaves 1 where it is,
  // and putting 4 third swaps it with 2.
  EXPECT_THAT(korvan_column_model_get_column_order(model),
              ElementsAre(7, 1, 4, 3, 2, 5, 6, 0, 8, 9));
  // The negative entry reads as 50, and column 4, past the end of the stored list, as 200.
  for (const auto& [column, width] : {std::pair{0, 100}, {1, 50}, {2, 80}, {4, 200}})
    EXPECT_EQ(korvan_column_model_get_column_width(model, KorvanColumn(column)), width);

  korvan_column_model_set_column_visible(model, KORVAN_COLUMN_NAME, false);
  korvan_column_model_set_column_visible(model, KORVAN_COLUMN_NONE, true);
  // Hiding NAME has no effect, and FILE, though stored above, is not written back.
  EXPECT_EQ(stored("visible-columns"), "KORVAN_COLUMN_NAME,KORVAN_COLUMN_SIZE,KORVAN_COLUMN_NONE");
}

TEST_F(Columns, EditorChangesTheOpenView) {
  show({"a"});
  const Strings defaults = titles();
  ASSERT_THAT(defaults, ElementsAre("Name", "Size", "Type", "Date Modified"));
  const DialogAnswer editing([&](GtkDialog* editor) {
    screenshot("column-editor");
    for (const char* button : {"Move Up", "Show", "Hide"})
      EXPECT_FALSE(gtk_widget_is_sensitive(control(editor, button))) << button;
    push(control(editor, "Move Down"));
    push(control(editor, "Move Down"));
    EXPECT_THAT(titles(), ElementsAre("Size", "Type", "Name", "Date Modified"));
    EXPECT_THAT(stored("column-order"),
                testing::StartsWith("KORVAN_COLUMN_SIZE,KORVAN_COLUMN_TYPE,KORVAN_COLUMN_NAME,"));

    // Size came to the top when Name moved down, so row 0 is Size and Hide takes that out.
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(find_widget(editor, GTK_TYPE_TREE_VIEW)),
                             row_path(0).get(), nullptr, false);
    push(control(editor, "Hide"));
    EXPECT_THAT(titles(), ElementsAre("Type", "Name", "Date Modified"));
    push(control(editor, "Use Default"));
    EXPECT_EQ(titles(), defaults);

    push(control(editor, "Automatically expand columns as needed"));
    EXPECT_TRUE(gtk_tree_view_get_fixed_height_mode(GTK_TREE_VIEW(items())));
    gtk_dialog_response(editor, GTK_RESPONSE_CLOSE);
  });
  activate("setup-columns");
}

TEST_F(Columns, FixedColumnsUseAndKeepTheStoredWidths) {
  store("column-widths", "50,50,50,50,123");
  korvan_preferences_set_value("last-details-view-fixed-columns", TRUE);
  show({"a name that is a good deal longer than its column"});
  GtkTreeViewColumn* name = gtk_tree_view_get_column(GTK_TREE_VIEW(items()), 0);
  EXPECT_EQ(gtk_tree_view_column_get_width(name), 123);
  gtk_tree_view_column_set_fixed_width(name, 150);
  // The new width may be written back some time after the change, hence the wait. The index needs
  // five entries in the list, as stored above.
  EXPECT_TRUE(
      run_until([&] { return split(stored("column-widths"), ',')[KORVAN_COLUMN_NAME] == "150"; }));
}

TEST_F(Columns, DoubleClickOpensHereAndWithTheMiddleButtonInANewWindow) {
  show({"dir/inner/"});
  double_click(point_of("dir"));
  ASSERT_TRUE(run_until([&] { return location() == "work/dir"; }));
  double_click(point_of("dir/inner"), 2);
  EXPECT_TRUE(run_until(
      [] { return korvan_application_get_windows(korvan_application_get().get()).count() == 2; }));
  EXPECT_EQ(location(), "work/dir");
}

} // namespace
