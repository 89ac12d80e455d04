/*
 * Opens the preferences dialog and checks that its widgets and the stored preferences follow each
 * other in both directions. TearDown() closes the dialog after each test, so each one has to open
 * it first.
 */
#include "support/browser.h"
#include "window-and-dialogs/dialogs/korvan-preferences-dialog.h"

namespace {

class PreferencesDialog : public BrowserTest {
protected:
  void open(GtkWindow* parent = nullptr) {
    dialog = korvan_preferences_dialog_new(parent);
    show_window(dialog);
  }

  // Combos count in the order in which they are found in the dialog. An index past the last one
  // throws.
  GtkComboBox* combo(size_t index) const {
    return GTK_COMBO_BOX(find_widgets(dialog, GTK_TYPE_COMBO_BOX).at(index));
  }

  void TearDown() override {
    // The response must destroy the dialog, and the weak reference turns null when it does.
    gtk_dialog_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_CLOSE);
    EXPECT_FALSE(dialog);
    BrowserTest::TearDown();
  }

  Weak<GtkWidget> dialog;
};

TEST_F(PreferencesDialog, CombosStoreValuesRatherThanPositions) {
  korvan_preferences_set_value("default-view", "KorvanThumbnailsView");
  open();
  // The stored view shows as position 3, the same position that stores "void" when chosen below.
  // Opening the dialog must therefore not write its position back.
  EXPECT_EQ(gtk_combo_box_get_active(combo(0)), 3);
  EXPECT_EQ(preference<std::string>("default-view"), "KorvanThumbnailsView");
  gtk_combo_box_set_active(combo(0), 1);
  EXPECT_EQ(preference<std::string>("default-view"), "KorvanDetailsView");
  gtk_combo_box_set_active(combo(0), 3);
  EXPECT_EQ(preference<std::string>("default-view"), "void");

  gtk_combo_box_set_active(combo(2), 4);
  EXPECT_EQ(preference<int>("shortcuts-icon-size"), 64);
  // The other direction: a change of the preference moves the combo.
  korvan_preferences_set_value("tree-icon-size", KORVAN_ICON_SIZE_SMALL);
  EXPECT_EQ(gtk_combo_box_get_active(combo(3)), 2);

  gtk_combo_box_set_active(combo(4), 1);
  EXPECT_EQ(preference<int>("misc-recursive-permissions"), KORVAN_RECURSIVE_PERMISSIONS_NEVER);
  gtk_combo_box_set_active(combo(4), 2);
  EXPECT_EQ(preference<int>("misc-recursive-permissions"), KORVAN_RECURSIVE_PERMISSIONS_ALWAYS);
}

TEST_F(PreferencesDialog, TheDelayBelongsToSingleClick) {
  open();
  const auto radios = find_widgets(dialog, GTK_TYPE_RADIO_BUTTON);
  GtkWidget* scale = find_widget(dialog, GTK_TYPE_SCALE);
  EXPECT_FALSE(preference<bool>("misc-single-click"));
  EXPECT_FALSE(gtk_widget_is_sensitive(scale));

  // Found by its label, since the order of the two buttons is not fixed here.
  const bool first_is_single = texts_in(radios.at(0)).find("Single") != std::string::npos;
  gtk_button_clicked(GTK_BUTTON(radios.at(first_is_single ? 0 : 1)));
  // Single click is on by now, so the scale is usable and its value is stored.
  gtk_range_set_value(GTK_RANGE(scale), 1200);
  EXPECT_TRUE(preference<bool>("misc-single-click"));
  EXPECT_EQ(preference<int>("misc-single-click-timeout"), 1200);
  EXPECT_TRUE(gtk_widget_is_sensitive(scale));

  // Turned off from outside the dialog, which must grey out the scale as well.
  korvan_preferences_set_value("misc-single-click", false);
  EXPECT_FALSE(gtk_widget_is_sensitive(scale));
}

TEST_F(PreferencesDialog, StaysOnTheMonitorOfAParentAtItsEdge) {
  open_window("a");
  gtk_window_move(window, 1100, 700);
  int x = 0;
  // The comma drops the void result, so the condition is x >= 1100. The dialog may open only once
  // the move has taken place.
  ASSERT_TRUE(run_until([&] { return gtk_window_get_position(window, &x, nullptr), x >= 1100; }));
  open(window);
  gtk_window_get_position(GTK_WINDOW(dialog.get()), &x, nullptr);
  // The right edge of the dialog has to meet that of the screen: at 1280 pixels, a dialog 500 wide
  // belongs at about 780.
  EXPECT_NEAR(x + dialog->allocation.width, gdk_screen_width(), 4);
}

} // namespace
