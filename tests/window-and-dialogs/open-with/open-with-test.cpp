/*
 * Drives the Open With dialog and the chooser button through their real widgets, with launchers
 * installed in a sandbox and a recording program that notes each start and its arguments. The
 * dialog tests mostly go through one path: ask about a file, wait for the model to load, pick a
 * row or type a command, then send the accept response. What counts afterwards is the default
 * application in the MIME database and the runs that the recorder saw. The fixture keeps the file
 * and a weak pointer to the dialog, so a helper that reads the dialog needs one that is still
 * open.
 */
#include "support/controls.h"
#include "support/folder-view.h"
#include "support/leak-checker.h"
#include "support/menus.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-button.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-model.h"

namespace {

class OpenWith : public FolderViewTest {
protected:
  OpenWith() {
    hide_system_applications();
    g_setenv("XDG_DATA_DIRS", (in_sandbox("share") + ":/usr/share").c_str(), true);
  }

  void TearDown() override {
    // The pointer is weak and turns null once a response has closed the dialog, so only a dialog
    // that a test leaves open is destroyed here, before the base fixture is torn down.
    if (dialog)
      gtk_widget_destroy(GTK_WIDGET(dialog.get()));
    FolderViewTest::TearDown();
  }

  // Opens the dialog and waits until the model has loaded, since its rows are not complete before
  // that. It also replaces the document and the dialog that the other helpers use, so a test may
  // call it again after the first dialog has closed.
  void ask_about(const std::string& name) {
    make_file("work/" + name, "text");
    document = file(name);
    korvan_show_chooser_dialog(nullptr, document, true);
    dialog = GTK_DIALOG(find_toplevel("Open With"));
    ASSERT_TRUE(run_until(
        [&] { return !korvan_chooser_model_get_loading(KORVAN_CHOOSER_MODEL(model())); }));
  }

  GtkTreeView* list() const { return GTK_TREE_VIEW(find_widget(dialog, GTK_TYPE_TREE_VIEW)); }
  GtkTreeModel* model() const { return gtk_tree_view_get_model(list()); }
  bool can_accept() const {
    return gtk_widget_is_sensitive(gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_ACCEPT));
  }

  // Reads the names under one top-level row. In these tests row 0 holds the applications for the
  // file's type and row 1 the others.
  Strings group(int index) const {
    Strings names;
    GtkTreeIter row;
    for (bool more = gtk_tree_model_iter_children(model(), &row, &rows_of(model())[index]); more;
         more = gtk_tree_model_iter_next(model(), &row))
      names.push_back(cell_value<std::string>(model(), &row, KORVAN_CHOOSER_MODEL_COLUMN_NAME));
    return names;
  }

  // Takes a path as GTK writes it: "1" is the second heading and "1:0" the first application below
  // it.
  void pick(const char* path) const {
    gtk_tree_view_set_cursor(list(), own(gtk_tree_path_new_from_string(path)).get(), nullptr,
                             false);
  }

  void type_command(const std::string& command) const {
    gtk_expander_set_expanded(GTK_EXPANDER(find_widget(dialog, GTK_TYPE_EXPANDER)), true);
    enter_text(find_widget(dialog, GTK_TYPE_ENTRY), command.c_str());
  }

  // Asks the database afresh on each call for the type of the current document, and gives an empty
  // string where the type has no default.
  std::string default_name() const {
    const Ref<KorvanVfsMimeApplication> application =
        korvan_vfs_mime_database_get_default_application(
            korvan_vfs_mime_database_get_default().get(), korvan_file_get_mime_info(document));
    return application ? korvan_vfs_mime_handler_get_name(application) : "";
  }

  RecordingProgram editor{"editor"};
  Ref<KorvanFile> document;
  Weak<GtkDialog> dialog;
};

TEST_F(OpenWith, ListsApplicationsAndOpensWithTheChosenOne) {
  install_application("Text", "editor text %f", "text/plain;");
  install_application("Zebra", "editor zebra %f", "image/png;");
  install_application("kit/Paint", "editor paint %f", "image/png;");
  install_application("Secret", "editor %f", "image/png;", "Hidden=true\n");
  // Has the same desktop file name as the user's own Zebra launcher, which comes first in the
  // search order, so the name "Shadowed" must not turn up in the list.
  make_file(in_sandbox("share/applications/Zebra.desktop"),
            "[Desktop Entry]\nName=Shadowed\nExec=editor\nMimeType=image/png;\n");
  // Names no MIME type, and the list is expected to leave such a launcher out.
  make_file(in_sandbox("share/applications/clock.desktop"),
            "[Desktop Entry]\nName=Clock\nExec=editor\n");
  // The link leads back to its own folder, so a search that follows it blindly would go round
  // through cycle/cycle and so on.
  make_link(in_sandbox("share/applications/cycle"), ".");
  // The characters < > & have a meaning in Pango markup, so the heading shows this name whole only
  // if it has been escaped.
  ask_about("<a> & b.txt");
  screenshot("open-with");
  EXPECT_THAT(texts_in(dialog), HasSubstr("Open <a> & b.txt and other files of type"));
  EXPECT_THAT(group(0), ElementsAre("Text"));
  const Strings others = group(1);
  EXPECT_TRUE(std::ranges::is_sorted(others));
  EXPECT_THAT(others, testing::IsSupersetOf({"Zebra", "kit/Paint"}));
  EXPECT_THAT(others, Not(Contains(testing::AnyOf("Text", "Secret", "Shadowed", "Clock"))));

  // A heading is no application, so accepting must be off while the cursor is on it.
  pick("1");
  EXPECT_FALSE(can_accept());
  // Turns the place in the sorted group into a row path: if kit/Paint is the second of the others,
  // the path is "1:1".
  pick(format_text("1:%td", std::ranges::find(others, "kit/Paint") - others.begin()).c_str());
  ASSERT_TRUE(can_accept());
  gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
  EXPECT_FALSE(dialog);
  // Accepting does two things: the chosen application becomes the default for the type, and it is
  // started with the file. The path has spaces and an ampersand, yet has to arrive as a single
  // argument.
  EXPECT_EQ(default_name(), "kit/Paint");
  ASSERT_TRUE(run_until([&] { return !editor.runs().empty(); }));
  EXPECT_THAT(editor.runs()[0], ElementsAre("paint", in_home("work/<a> & b.txt")));
}

TEST_F(OpenWith, BrowsedProgramIsQuotedAndItsLauncherCanBeRemoved) {
  // The space in the folder name would split the command in two if the dialog put the path in
  // unquoted.
  const std::string program = make_file("My App/run", "#!/bin/sh\nexec editor \"$@\"\n", 0755);
  ask_about("a.txt");
  EXPECT_THAT(group(0), ElementsAre("None available"));
  type_command("");
  EXPECT_FALSE(can_accept());
  {
    // The file chooser loses the buttons of a path that it is still looking up.
    const auto excused = excuse_leaks();
    // Has to exist before the button is pushed, because it answers the file chooser that the push
    // brings up.
    const DialogAnswer browsing([&](GtkDialog* chooser) { choose_file(chooser, program); });
    push(control(dialog, "Browse..."));
  }
  gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
  ASSERT_TRUE(run_until([&] { return !editor.runs().empty(); }));
  EXPECT_EQ(default_name(), "run");

  // The program added above is now the first application for the type, so "0:0" finds it. Removing
  // that row must take away the default as well.
  ask_about("a.txt");
  GtkTreeIter row;
  gtk_tree_model_get_iter_from_string(model(), &row, "0:0");
  EXPECT_TRUE(korvan_chooser_model_remove(KORVAN_CHOOSER_MODEL(model()), &row, nullptr));
  EXPECT_EQ(default_name(), "");
}

TEST_F(OpenWith, NothingRunsAfterAFailedAdd) {
  // With a plain file where the folder for launchers belongs, no launcher can be written and the
  // add fails.
  remove_tree(".local/share/applications");
  make_file(".local/share/applications", "not a folder");
  ask_about("a.txt");
  type_command("editor");
  // Destroys the file while the error is on show, so the code that handles the response has to
  // cope with a document that goes away before it returns.
  const DialogAnswer error([&](GtkDialog*) { korvan_file_destroy(document); });
  gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
  EXPECT_THAT(error.texts(), HasSubstr("Failed to add new application \"editor\""));
  // A program would start in the background, so its absence shows only after some time has been
  // given to it.
  run_for(200ms);
  EXPECT_THAT(editor.runs(), IsEmpty());
}

TEST_F(OpenWith, GoesWithItsFileEvenWhileLoading) {
  // Does not wait for the model, unlike the helper above, so the file goes while applications may
  // still be loading. The test's own reference to the file ends with this statement.
  korvan_show_chooser_dialog(nullptr, korvan_file_get_for_uri(make_file("a.txt").c_str()).get(),
                             true);
  remove_tree("a.txt");
  EXPECT_TRUE(run_until([] { return !find_toplevel("Open With"); }));
}

TEST_F(OpenWith, ButtonShowsAndChangesTheDefault) {
  install_application("A", "editor a %f", "text/plain;");
  install_application("B", "editor %f", "text/plain;");
  GtkWidget* button = shown(korvan_chooser_button_new());
  const ScopedWidget host(containing(gtk_window_new(GTK_WINDOW_TOPLEVEL), button));
  show_window(host.get());
  g_object_set(button, "file", folder_at("work").get(), nullptr);
  EXPECT_EQ(texts_in(button), "No application selected");
  make_file("work/a.txt", "text");
  g_object_set(button, "file", file("a.txt").get(), nullptr);
  EXPECT_EQ(texts_in(button), "A");

  GtkWidget* inner = find_widget(button, GTK_TYPE_BUTTON);
  const MenuAnswer answer("B");
  gtk_button_pressed(GTK_BUTTON(inner));
  EXPECT_THAT(answer.offered(), ElementsAre("A", "B", "Other Application..."));
  EXPECT_EQ(texts_in(button), "B");

  // A menu that the keyboard has opened keeps the keyboard.
  Source user;
  // Looks every 10 ms for the menu that the space key opens. Once it is up, the keys are sent and
  // the false result ends the timer, so they are sent a single time.
  user.start_timeout(10, [] {
    const bool is_open = open_popup() != nullptr;
    if (is_open)
      press_keys("Down Down Return");
    return !is_open;
  });
  gtk_widget_grab_focus(inner);
  press_keys("space");
  EXPECT_TRUE(run_until([&] { return texts_in(button) == "A"; }));
}

} // namespace
