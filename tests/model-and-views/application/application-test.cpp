/*
 * Runs file operations through the application object and the clipboard manager, and checks the
 * outcome on the disk, in the dialogs and in the stored metadata. Operations run on after the call
 * that starts them, so the helpers wait for the progress windows to go before a test looks at the
 * result. A DialogAnswer has to exist before the operation that asks, because it replies to the
 * dialog and collects its text. The clipboard tests also play a foreign owner of the selection, to
 * see how the manager reads what others offer.
 */
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/application/korvan-dnd.h"
#include "support/browser.h"

namespace {

using testing::StartsWith;

class Application : public BrowserTest {
protected:
  // The reference is dropped at the end of this line, so the bare pointer relies on somebody else
  // keeping the application alive.
  static KorvanApplication* application() { return korvan_application_get().get(); }

  static Ref<KorvanFile> file_at(const std::string& location) {
    return korvan_file_get_for_uri(location.c_str());
  }

  static RefList<KorvanFile> files_at(const Strings& locations) {
    RefList<KorvanFile> files;
    for (const std::string& location : locations)
      files.push_back(file_at(location));
    return files;
  }

  // Every operation has a progress dialog until it has finished.
  static void finish_operations() {
    EXPECT_TRUE(run_until([] { return !korvan_application_has_windows(application()); }));
  }

  static void trash(const Strings& files) {
    // Moves ordinary files to the trash. For files that are already there, the same call deletes
    // them for good after a question.
    korvan_application_unlink_files(application(), nullptr, files_at(files));
    finish_operations();
  }

  static Strings names_in_trash() {
    // Reads the folder on the disk, not the application's view of the trash, so a stale model
    // cannot hide a mistake.
    return names_in(join_path(g_get_user_data_dir(), "Trash/files"));
  }
};

TEST_F(Application, DeletingFromTheTrashAsksAndOnlyThenLosesTheFile) {
  trash({make_file("one"), make_file("two"), make_file("three")});
  {
    // The inner blocks end each answer before the next one begins, so that two of them do not
    // compete for a dialog.
    const DialogAnswer refusal(GTK_RESPONSE_CANCEL);
    trash({"trash:///0-one", "trash:///0-two"});
    EXPECT_THAT(refusal.texts(), HasSubstr("permanently\ndelete the 2 selected files?"));
  }
  {
    const DialogAnswer consent(GTK_RESPONSE_YES);
    trash({"trash:///0-one"});
    EXPECT_THAT(consent.texts(), HasSubstr("permanently delete \"one\"?"));
  }
  // The refusal covered one and two, the consent only one. So two must still be here beside three,
  // which was not touched.
  EXPECT_THAT(names_in_trash(), ElementsAre("three", "two"));

  const DialogAnswer consent(GTK_RESPONSE_YES);
  korvan_application_empty_trash(application(), nullptr);
  finish_operations();
  EXPECT_THAT(names_in_trash(), IsEmpty());
}

TEST_F(Application, RestoringIsAllOrNothingWhenAFolderIsMissing) {
  // The folder of one still exists while that of two is removed below. One could go back at once,
  // but has to wait for the answer about the other.
  trash({make_file("one"), make_file("gone/deep/two")});
  remove_tree("gone");
  const auto restore = [](int response) {
    const DialogAnswer answer(response);
    korvan_application_restore_files(application(), nullptr,
                                     files_at({"trash:///0-one", "trash:///0-two"}));
    finish_operations();
    EXPECT_THAT(answer.texts(), HasSubstr("Create the folder \"deep\"?"));
  };

  restore(GTK_RESPONSE_CANCEL);
  // A restore that handled the files one by one would have brought back one by now.
  EXPECT_THAT(names_in_trash(), ElementsAre("one", "two"));
  restore(GTK_RESPONSE_YES);
  EXPECT_TRUE(exists("one") && exists("gone/deep/two"));
}

TEST_F(Application, ABrokenTrashRecordRestoresNothingAndNamesTheRecord) {
  // An entry in the trash is a pair: the data in files/entry and its origin in
  // info/entry.trashinfo. The test writes both by hand to get a record with an unusable path.
  const std::string record = join_path(g_get_user_data_dir(), "Trash/info/entry.trashinfo");
  make_file(join_path(g_get_user_data_dir(), "Trash/files/entry"), "text");
  for (const char* path : {"../x", ""}) {
    make_file(record, format_text("[Trash Info]\nPath=%s\n", path));
    const DialogAnswer answer(GTK_RESPONSE_CLOSE);
    korvan_application_restore_files(application(), nullptr, files_at({"trash:///0-entry"}));
    finish_operations();
    EXPECT_THAT(answer.texts(), HasSubstr("The trash record \"" + record + "\""));
    // The record has to be rejected before any destination is considered, so no question about
    // replacing a file may appear.
    EXPECT_THAT(answer.texts(), Not(HasSubstr("replace")));
    EXPECT_THAT(names_in_trash(), ElementsAre("entry"));
    // The path ../x must not be followed to a place outside the home folder.
    EXPECT_FALSE(exists(in_sandbox("x")));
  }
}

TEST_F(Application, WhatLeavesTheTrashGetsItsOldNameBack) {
  // Both files had the same name, so the second is stored as report$1. The content checked at the
  // end shows that this is the one taken out.
  trash({make_file("report", "first")});
  trash({make_file("report", "second")});

  Strings reported;
  // The target is a folder and carries no name for the file. The callback has to report
  // out/report, without the suffix that the trash added.
  korvan_application_move_into(
      application(), nullptr, korvan_file_list_to_path_list(files_at({"trash:///0-report$1"})),
      korvan_file_get_path(folder_at("out").get()), [&](ListView<KorvanVfsPath> paths) {
        reported.push_back(korvan_vfs_path_dup_string(paths.front()));
      });
  finish_operations();
  EXPECT_THAT(reported, ElementsAre(in_home("out/report")));
  EXPECT_EQ(content_of("out/report"), "second");
}

TEST_F(Application, ARootCannotBeCopiedAndOneBadNameOpensNothing) {
  {
    const DialogAnswer error(GTK_RESPONSE_CLOSE);
    korvan_application_copy_into(application(), nullptr,
                                 korvan_file_list_to_path_list(files_at({"/"})),
                                 korvan_vfs_path_get_for_home().get());
    EXPECT_THAT(error.texts(), HasSubstr("Failed to launch operation.\nInvalid argument."));
  }
  const DialogAnswer dialog(GTK_RESPONSE_CLOSE);
  Error error;
  // The dot names a folder that could be opened, but it comes along with a missing one. The whole
  // list has to fail before a window appears for the first.
  EXPECT_FALSE(korvan_application_process_filenames(application(), in_home().c_str(),
                                                    {".", "missing"}, nullptr, error.out()));
  EXPECT_THAT(error.message(), StartsWith("Failed to open \"missing\": "));
  EXPECT_FALSE(korvan_application_has_windows(application()));
}

class Clipboard : public Application {
protected:
  void SetUp() override {
    // The base class goes first, as the manager is asked for on the display that the test
    // environment provides.
    Application::SetUp();
    manager = korvan_clipboard_manager_get_for_display(gdk_display_get_default());
  }

  static GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

  static std::string offered(const char* target) {
    const auto data =
        own(gtk_clipboard_wait_for_contents(clipboard(), gdk_atom_intern(target, FALSE)));
    return data ? std::string(reinterpret_cast<const char*>(data->data), data->length) : "<none>";
  }

  // As another owner than the manager would.
  static void put(const char* target, const std::string& text) {
    // The text is copied because the clipboard asks for it later, after this function has
    // returned. The copy is freed by the second callback, when the content is replaced or cleared.
    // Its length is measured with strlen, so it must not contain a zero byte.
    const GtkTargetEntry entry = target_entry(target, 0);
    const auto answer = [](GtkClipboard*, GtkSelectionData* data, guint, gpointer bytes) {
      gtk_selection_data_set(data, data->target, 8, static_cast<guchar*>(bytes),
                             int(strlen(static_cast<char*>(bytes))));
    };
    gtk_clipboard_set_with_data(
        clipboard(), &entry, 1, answer, [](GtkClipboard*, gpointer bytes) { g_free(bytes); },
        g_strdup(text.c_str()));
  }

  void paste(const char* folder, bool link = false) const {
    bool done = false;
    korvan_clipboard_manager_paste_files(
        manager, korvan_file_get_path(folder_at(folder).get()), nullptr, [&](auto) { done = true; },
        link);
    // First the callback, then the progress windows. done lives on this function's stack, so the
    // callback has to arrive before it returns.
    EXPECT_TRUE(run_until([&] { return done; }));
    finish_operations();
  }

  bool can_paste_becomes(bool expected) const {
    // The manager learns of a new owner through events, so the value is awaited rather than read
    // once.
    return run_until([&] { return korvan_clipboard_manager_get_can_paste(manager) == expected; });
  }

  static constexpr const char* files_target = "x-special/gnome-copied-files";
  Ref<KorvanClipboardManager> manager;
};

TEST_F(Clipboard, OffersOnlyValidText) {
  const Strings names = {make_file("good"), make_file("bad\xff")};
  korvan_clipboard_manager_copy_files(manager, files_at(names));
  // The name with the byte 0xff is not valid UTF-8. As text it goes out as a URI with %FF in place
  // of the byte, while the target for files below keeps the path as it is.
  EXPECT_EQ(offered("UTF8_STRING"), "file://" + in_home("bad%FF") + "\n" + names[0]);
  EXPECT_EQ(offered(files_target), "copy\n" + names[1] + "\n" + names[0]);
}

TEST_F(Clipboard, OffersTheLatestFilesLastFirstWithoutThoseThatAreGone) {
  const Strings names = {make_file("a"), make_file("b"), make_file("c")};
  korvan_clipboard_manager_copy_files(manager, files_at({names[0]}));
  // Replaces the copy made just before: a appears once in the results, and the first word is now
  // cut.
  korvan_clipboard_manager_cut_files(manager, files_at(names));
  EXPECT_TRUE(korvan_clipboard_manager_has_cutted_file(manager, file_at(names[0]).get()));

  // Stands for a file that vanishes while it is on the clipboard. Of a, b and c, offered last
  // first, c and a remain.
  korvan_file_destroy(file_at(names[1]).get());
  EXPECT_EQ(offered(files_target), "cut\n" + names[2] + "\n" + names[0]);
  EXPECT_EQ(offered("UTF8_STRING"), names[2] + "\n" + names[0]);
  EXPECT_TRUE(can_paste_becomes(true));

  // Another owner takes the clipboard. The manager has to stop offering to paste, and also has to
  // forget that a was cut.
  put("UTF8_STRING", "mere text");
  EXPECT_TRUE(can_paste_becomes(false));
  EXPECT_FALSE(korvan_clipboard_manager_has_cutted_file(manager, file_at(names[0]).get()));
}

TEST_F(Clipboard, ACopyStaysAndACutIsUsedUp) {
  const std::string file = make_file("file", "text");
  // There is no leading word here, and such content counts as a copy. The word further down is in
  // capitals, so its case must not matter.
  put(files_target, file);
  paste("copied");
  // Pastes the same content a second time, which works because a copy stays on the clipboard.
  paste("linked", true);
  put(files_target, "CUT\n" + file);
  paste("moved");

  EXPECT_EQ(content_of("copied/file") + content_of("moved/file"), "texttext");
  EXPECT_TRUE(g_file_test(in_home("linked/file").c_str(), G_FILE_TEST_IS_SYMLINK));
  EXPECT_FALSE(exists("file"));

  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  // The paste of the cut file has used up the clipboard. No callback is passed this time, so the
  // test waits for the text of the error dialog.
  korvan_clipboard_manager_paste_files(manager, korvan_vfs_path_get_for_home().get(), nullptr);
  EXPECT_TRUE(run_until([&] { return !error.texts().empty(); }));
  EXPECT_THAT(error.texts(), HasSubstr("There is nothing on the clipboard to paste."));
}

TEST_F(Clipboard, MovedFilesTakeTheirEmblemsAndFolderSettingsAlong) {
  const std::string file = make_file("from/file");
  make_file("from/dir/inner");
  const auto emblems_of = [](const char* path) {
    return korvan_file_get_emblem_names(file_at(in_home(path)).get());
  };
  korvan_file_set_emblem_names(file_at(file).get(), {"emblem-important"});
  korvan_file_set_emblem_names(file_at(in_home("from/dir/inner")).get(), {"emblem-new"});
  // Stored for the folder and for its children, so inner has the setting without one of its own.
  // After the move both have to report it.
  korvan_file_set_metadata(folder_at("from/dir").get(), KORVAN_METAFILE_KEY_VIEW_TYPE,
                           "KorvanDetailsView", "void",
                           KORVAN_METAFILE_SCOPE_PATH | KORVAN_METAFILE_SCOPE_CHILDREN);
  korvan_clipboard_manager_cut_files(manager, files_at({file, in_home("from/dir")}));
  paste("to");

  EXPECT_THAT(emblems_of("to/file"), ElementsAre("emblem-important"));
  EXPECT_THAT(emblems_of("to/dir/inner"), ElementsAre("emblem-new"));
  for (const char* path : {"to/dir", "to/dir/inner"})
    EXPECT_EQ(korvan_file_get_metadata(file_at(in_home(path)).get(), KORVAN_METAFILE_KEY_VIEW_TYPE,
                                       "void"),
              "KorvanDetailsView");
  // A new file under the old name must start clean. Emblems that had been copied instead of moved
  // would show up on it.
  make_file("from/file");
  EXPECT_THAT(emblems_of("from/file"), IsEmpty());

  // What a file is called on the disk is what the metafile knows it by, after a restart too.
  const auto stored_emblems = [](const char* path) {
    // Asks the metafile by path, bypassing the file object, which might still remember the emblems
    // itself.
    const Ref<KorvanVfsPath> renamed = korvan_vfs_path_new(in_home(path).c_str(), nullptr);
    return korvan_metafile_fetch(korvan_metafile_get_default().get(), renamed,
                                 KORVAN_METAFILE_KEY_EMBLEMS, "");
  };
  ASSERT_TRUE(korvan_file_rename(file_at(in_home("to/file")).get(), "renamed", nullptr));
  EXPECT_EQ(stored_emblems("to/renamed"), "emblem-important");
  // Renaming the folder changes the path of what is inside, so the entry for inner has to move
  // along too.
  ASSERT_TRUE(korvan_file_rename(file_at(in_home("to/dir")).get(), "folder", nullptr));
  EXPECT_EQ(stored_emblems("to/folder/inner"), "emblem-new");
}

TEST_F(Clipboard, AFolderMovedOntoOneOfItsNameLeavesWhatWasThereItsEmblems) {
  make_file("from/dir/new");
  make_file("to/dir/old");
  const auto emblems_of = [](const char* path) {
    return korvan_file_get_emblem_names(file_at(in_home(path)).get());
  };
  // Both folders called dir have an emblem, and so has one file in each. After the merge new
  // brings its own and old keeps its own, while the folder stays with emblem-favorite and
  // emblem-web is lost.
  for (const auto& [path, emblem] : {std::pair{"from/dir/new", "emblem-new"},
                                     {"from/dir", "emblem-web"},
                                     {"to/dir/old", "emblem-important"},
                                     {"to/dir", "emblem-favorite"}})
    korvan_file_set_emblem_names(file_at(in_home(path)).get(), {emblem});
  korvan_clipboard_manager_cut_files(manager, files_at({in_home("from/dir")}));
  paste("to");

  ASSERT_THAT(names_in("to/dir"), ElementsAre("new", "old"));
  EXPECT_THAT(emblems_of("to/dir/new"), ElementsAre("emblem-new"));
  EXPECT_THAT(emblems_of("to/dir/old"), ElementsAre("emblem-important"));
  EXPECT_THAT(emblems_of("to/dir"), ElementsAre("emblem-favorite"));
}

TEST_F(Application, TheDropMenuOffersOnlyTheGivenActions) {
  GtkWidget* widget = GTK_WIDGET(open_window("work"));
  const auto paths = korvan_file_list_to_path_list(files_at({make_file("file")}));
  std::string items;
  Source choose;
  // Set up before the menu opens, because korvan_dnd_ask() does not return until a choice is made.
  // The function looks every 10 milliseconds for a menu that holds the grab; true keeps it going,
  // and false ends it once the first item has been activated.
  choose.start_timeout(10, [&] {
    GtkWidget* menu = gtk_grab_get_current();
    if (!GTK_IS_MENU(menu))
      return true;
    items = texts_in(menu);
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), children_of(menu).front(), TRUE);
    return false;
  });

  const Ref<KorvanFile> folder = folder_at("work");
  // Copying is not among the given actions, so the menu must begin with moving and linking and go
  // straight on to Cancel. The first item is the one chosen, so the action that comes back is the
  // move.
  const GdkDragAction action =
      korvan_dnd_ask(widget, folder, paths, GDK_CURRENT_TIME, GDK_ACTION_MOVE | GDK_ACTION_LINK);
  EXPECT_THAT(items, StartsWith("Move here\nLink here\nCancel"));
  EXPECT_TRUE(korvan_dnd_perform(widget, folder, paths, action));
  // The move runs on after the call, so both its halves are awaited: the file is in the folder and
  // gone from its old place.
  EXPECT_TRUE(run_until([] { return exists("work/file") && !exists("file"); }));
}

} // namespace
