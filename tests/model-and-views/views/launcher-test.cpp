/*
 * Checks which applications, scripts and windows the file context menu offers for a selection, and
 * what choosing them starts. The fixture hides the system's applications, so the menus show those
 * that a test installs as desktop entries. These entries run editor or viewer, two
 * RecordingPrograms; labels reads a menu, choose and activate set something off, and runs_of waits
 * for the recorded argument lists so that they can be compared.
 */
#include "model-and-views/application/korvan-application.h"
#include "support/folder-view.h"

namespace {

using Runs = std::vector<Strings>;

class Launcher : public FolderViewTest {
protected:
  Launcher() { hide_system_applications(); }

  Strings labels(const std::string& submenu = {}) const {
    GtkWidget* menu = menu_item(("/file-context-menu" + submenu).c_str());
    return menu_labels(GTK_IS_MENU(menu) ? menu : gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu)));
  }

  void choose(const std::string& submenu, std::string_view text) const {
    GtkWidget* menu = menu_item(("/file-context-menu" + submenu).c_str());
    for (GtkWidget* item :
         children_of(GTK_IS_MENU(menu) ? menu : gtk_menu_item_get_submenu(GTK_MENU_ITEM(menu))))
      if (texts_in(item) == text)
        gtk_menu_item_activate(GTK_MENU_ITEM(item));
  }

  // Returns every run recorded by then and not just count of them, so a surplus start already
  // recorded makes the comparison fail.
  static Runs runs_of(const RecordingProgram& program, size_t count = 1) {
    EXPECT_TRUE(run_until([&] { return program.runs().size() >= count; }));
    return program.runs();
  }

  static size_t window_count() {
    return korvan_application_get_windows(korvan_application_get().get()).count();
  }

  RecordingProgram editor{"editor"};
  RecordingProgram viewer{"viewer"};
};

TEST_F(Launcher, ApplicationsMoveIntoASubmenuWhenThereAreMany) {
  // %F stands for the selected files; the extra argument A, B or C tells which application ran.
  for (const std::string name : {"A", "B", "C"})
    install_application(name, "editor " + name + " %F", "text/plain;image/png;");
  install_application(
      "my_viewer", "viewer %F", "image/png;",
      "Actions=Print;\n[Desktop Action Print]\nName=Print\nExec=viewer --print %F\n");
  show({"a.txt", "b.png"});

  select({"a.txt"});
  EXPECT_THAT(labels(), testing::IsSupersetOf({"A", "B", "C", "Open With Other Application..."}));
  EXPECT_THAT(labels(), Not(Contains("Open With")));
  select({"b.png"});
  EXPECT_THAT(labels(), Not(Contains("Open With Other Application...")));
  // Three applications for the text file fit in the menu itself. The image has four: A is the
  // default behind open, and the other three go into the submenu.
  EXPECT_THAT(labels("/placeholder-launcher/open-with-menu"),
              ElementsAre("B", "C", "my_viewer", "Open With Other Application..."));

  choose("", "Print");
  EXPECT_EQ(runs_of(viewer), (Runs{{"--print", in_home("work/b.png")}}));
  activate("open");
  EXPECT_EQ(runs_of(editor), (Runs{{"A", in_home("work/b.png")}}));
}

TEST_F(Launcher, MixedDocumentsGoToTheirDefaultApplications) {
  install_application("Editor", "editor %F", "text/plain;");
  install_application("Viewer", "viewer %F", "image/png;");
  show({"a.txt", "b.png", "c.txt"});
  select({"a.txt", "b.png", "c.txt"});
  EXPECT_EQ(label("open"), "_Open With Default Applications");
  activate("open");
  // Files are grouped by application: one start of the editor with two files, not two starts.
  EXPECT_EQ(runs_of(editor), (Runs{{in_home("work/a.txt"), in_home("work/c.txt")}}));
  EXPECT_EQ(runs_of(viewer), (Runs{{in_home("work/b.png")}}));
}

TEST_F(Launcher, ARenamedFileGoesToTheApplicationOfItsNewType) {
  install_application("Editor", "editor %F", "text/plain;");
  install_application("Viewer", "viewer %F", "image/png;");
  show({"a.txt"});
  select({"a.txt"});
  EXPECT_EQ(label("open"), "Editor");
  const DialogAnswer new_name([](GtkDialog* dialog) {
    gtk_entry_set_text(GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY)), "a.png");
    gtk_dialog_response(dialog, GTK_RESPONSE_OK);
  });
  activate("rename");
  // The file keeps its content and is not selected again; the new name alone changes the type.
  EXPECT_EQ(label("open"), "Viewer");
}

TEST_F(Launcher, OnlyExecutableScriptsAreExecuted) {
  make_file("work/one", "#!/bin/sh\neditor one\n", 0755);
  make_file("work/two", "#!/bin/sh\neditor two\n", 0755);
  make_file("work/text.sh", "#!/bin/sh\neditor text\n", 0644);
  show({});
  select({"one", "two"});
  EXPECT_EQ(label("open"), "_Execute");
  activate("open");
  // Two separate processes may finish in either order.
  EXPECT_THAT(runs_of(editor, 2), UnorderedElementsAre(Strings{"one"}, Strings{"two"}));

  select({"text.sh"});
  // Without the execute bit the script is an ordinary document, and as this test installs no
  // application for it, open asks for one.
  EXPECT_EQ(label("open"), "_Open With Other Application...");
  activate("open");
  ASSERT_TRUE(find_toplevel("Open With"));
}

TEST_F(Launcher, SeveralFoldersOpenAfterAQuestion) {
  show({"a/", "b/"});
  select({"a", "b"});
  EXPECT_EQ(label("open"), "Open in 2 New Windows");
  {
    // The braces end this answer's life before the second question, which gets a different reply.
    const DialogAnswer refusal(GTK_RESPONSE_CANCEL);
    activate("open");
    EXPECT_THAT(refusal.texts(), HasSubstr("This will open 2 separate file manager windows."));
  }
  EXPECT_EQ(window_count(), 1U);
  const DialogAnswer consent(
      [](GtkDialog* dialog) { gtk_window_activate_default(GTK_WINDOW(dialog)); });
  activate("open");
  EXPECT_EQ(window_count(), 3U);
}

TEST_F(Launcher, AlwaysNewWindowTurnsTheChoiceAround) {
  korvan_preferences_set_value("always-new-window", TRUE);
  show({"dir/", "file"});
  select({"file"});
  EXPECT_THAT(labels(), Not(Contains("Open in Same Window")));
  select({"dir"});
  // With the preference on, open itself uses a new window, so the menu offers the same window as
  // the alternative.
  EXPECT_FALSE(is_offered("open-in-new-window"));
  activate("open");
  EXPECT_EQ(window_count(), 2U);
  activate("open-in-same-window");
  EXPECT_EQ(location(), "work/dir");
}

TEST_F(Launcher, SendToOffersWhatAcceptsTheSelection) {
  const auto add_handler = [](const std::string& name, const std::string& keys) {
    make_file(".local/share/Korvan/sendto/" + name + ".desktop",
              "[Desktop Entry]\nType=Application\nName=" + name + "\n" + keys);
  };
  add_handler("one", "Exec=viewer %f\n");
  add_handler("texts", "Exec=editor %F\nMimeType=text/plain;\n");
  make_folder("Desktop");
  show({"a.txt", "b.c", "c.png"});

  select({"c.png"});
  EXPECT_THAT(labels("/sendto-menu"),
              ElementsAre("Desktop (Create Link)", "one", "Mail Recipient"));
  select({"a.txt", "b.c"});
  // Two files rule out one, whose %f takes a single file. texts accepts b.c because C source is a
  // kind of text/plain.
  EXPECT_THAT(labels("/sendto-menu"),
              ElementsAre("Desktop (Create Links)", "Mail Recipient", "texts"));
  choose("/sendto-menu", "texts");
  EXPECT_EQ(runs_of(editor), (Runs{{in_home("work/a.txt"), in_home("work/b.c")}}));
  activate("sendto-desktop");
  EXPECT_TRUE(run_until([] { return names_in("Desktop").size() == 2; }));

  add_handler("later", "Exec=viewer %F\n");
  EXPECT_TRUE(run_until([&] {
    // The selection is emptied and set again in each round so that the menu is put together anew;
    // later then comes right after the desktop entry.
    select({});
    select({"c.png"});
    return labels("/sendto-menu")[1] == "later";
  }));
}

} // namespace
