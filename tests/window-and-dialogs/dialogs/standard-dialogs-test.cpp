/*
 * Runs the program's common dialogs for questions, errors, renaming, creating and progress, and
 * checks their texts, defaults and results. Most of them block until they are answered, so a test
 * first sets up a DialogAnswer, which replies with a response or runs a function on the open
 * dialog, and then makes the call. The texts that the answer collected can be checked afterwards.
 * The progress dialog does not block and is found among the open windows instead.
 */
#include "model-and-views/application/application-state.h"
#include "support/browser.h"
#include "support/vfs-library.h"
#include "vfs/jobs/korvan-vfs-simple-job.h"
#include "vfs/korvan-vfs.h"
#include "window-and-dialogs/dialogs/korvan-create-dialog.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/remaining-time.h"

namespace {

using testing::StartsWith;
using StandardDialogs = BrowserTest;

GtkEntry* entry_in(GtkDialog* dialog) {
  return GTK_ENTRY(find_widget(dialog, GTK_TYPE_ENTRY));
}

// The offsets count characters, which gtk_editable_get_chars expects as well; the string it
// returns is newly allocated and goes to take_text.
std::string selection_in(GtkDialog* dialog) {
  GtkEditable* entry = GTK_EDITABLE(entry_in(dialog));
  int start = 0;
  int end = 0;
  gtk_editable_get_selection_bounds(entry, &start, &end);
  return take_text(gtk_editable_get_chars(entry, start, end));
}

// Activates whatever widget is the default, so the result of the dialog also proves which button
// that is.
void press_return(GtkDialog* dialog) {
  gtk_window_activate_default(GTK_WINDOW(dialog));
}

TEST_F(StandardDialogs, AJobsTextsAreSplitInTwo) {
  // The text is split at the first colon or, without one, at the blank line. "Failed:
  // Why.\n\nSkip?" therefore gives the heading "Failed." and keeps its blank line in the second
  // part. A byte that is not UTF-8 is shown as U+FFFD.
  for (const auto& [question, texts] :
       {std::pair{"Failed: Why.\n\nSkip?", "Failed.\nWhy.\n\nSkip?\n"},
        {"It exists.\n\nOverwrite?", "It exists.\nOverwrite?\n"},
        {"100% \xff", "100% \uFFFD\n"}}) {
    // Closing the window counts as cancelling, even though the call offers only "yes".
    const DialogAnswer closing(GTK_RESPONSE_DELETE_EVENT);
    EXPECT_EQ(korvan_dialogs_show_job_ask(nullptr, question, KORVAN_VFS_JOB_RESPONSE_YES),
              KORVAN_VFS_JOB_RESPONSE_CANCEL);
    // Compares the beginning only, because the collected texts go on with the labels of the
    // buttons.
    EXPECT_THAT(closing.texts(), StartsWith(texts));
  }
  // Only the first colon splits, and a full stop is added where none stands: "One: two: three"
  // ends in "three.", while "two." stays as it is. With nothing before the colon the message is
  // left whole.
  for (const auto& [message, texts] : {std::pair{"One: two: three", "One.\ntwo: three.\n"},
                                       {"One: two.", "One.\ntwo.\n"},
                                       {": odd", ": odd\n"}}) {
    const DialogAnswer closing(GTK_RESPONSE_CANCEL);
    korvan_dialogs_show_job_error(nullptr,
                                  own(g_error_new_literal(G_FILE_ERROR, 0, message)).get());
    EXPECT_THAT(closing.texts(), StartsWith(texts));
  }
}

TEST_F(StandardDialogs, AQuestionOffersItsChoicesWithYesAsTheDefault) {
  const DialogAnswer answer(press_return);
  // 31 sets the five lowest bits, in line with the five labels expected below; Retry is not among
  // them.
  EXPECT_EQ(korvan_dialogs_show_job_ask(nullptr, "Well?", KorvanVfsJobResponse(31)),
            KORVAN_VFS_JOB_RESPONSE_YES);
  EXPECT_THAT(
      split(answer.texts(), '\n'),
      testing::AllOf(testing::IsSupersetOf({"Cancel", "No to all", "No", "Yes to all", "Yes"}),
                     Not(Contains("Retry"))));
}

TEST_F(StandardDialogs, TheReplaceQuestionShowsTheOldFileBeforeTheNewOne) {
  const auto info = [](const std::string& file) {
    return korvan_vfs_info_new_for_path(korvan_vfs_path_new(file.c_str(), nullptr).get(), nullptr);
  };
  const DialogAnswer answer([](GtkDialog* dialog) {
    screenshot("replace-dialog");
    press_return(dialog);
  });
  // The new file goes first and the existing one second. Their sizes, 5 and 3 bytes, tell them
  // apart in the texts.
  EXPECT_EQ(korvan_dialogs_show_job_ask_replace(nullptr, info(make_file("new.txt", "12345")).get(),
                                                info(make_file("old.txt", "123")).get()),
            KORVAN_VFS_JOB_RESPONSE_YES);
  EXPECT_THAT(answer.texts(), HasSubstr("already contains a file \"old.txt\"."));
  // A table lists its cells from the last to the first.
  EXPECT_THAT(answer.texts(), testing::ContainsRegex("Size: 3 B\n[^\n]*\nDo you want"));
}

// The job read both files before it asked, and another program may have changed one since.
TEST_F(StandardDialogs, TheReplaceQuestionLeavesAFileWithWhatItHoldsNow) {
  const std::string name = make_file("old.txt", "123");
  const Ref<KorvanFile> shown = korvan_file_get_for_uri(name.c_str());
  korvan_file_ensure_info(shown);
  // Keeps the state from before the change, 3 bytes, as the job would have read it. The dialog has
  // to show this, but must not write it back into the file object, which knows of 8 bytes by then.
  const Ref<KorvanVfsInfo> asked = info_of(name);
  make_file("old.txt", "12345678");
  korvan_file_reload(shown);

  const DialogAnswer answer(press_return);
  korvan_dialogs_show_job_ask_replace(nullptr, info_of(make_file("new.txt", "12345")).get(), asked);
  EXPECT_THAT(answer.texts(), HasSubstr("Size: 3 B"));
  EXPECT_EQ(korvan_file_get_info(shown)->size, 8);
}

TEST_F(StandardDialogs, RenamingPreselectsTheStemAndReportsAClash) {
  make_file("taken", "kept");
  const Ref<KorvanFile> file = korvan_file_get_for_uri(make_file("grüße.tar.gz").c_str());
  // Lives outside the lambda because the error dialog comes up only after the handler of the
  // rename dialog has returned.
  std::optional<DialogAnswer> complaint;
  const auto rename_to = [&](const char* name) {
    const DialogAnswer answer([&](GtkDialog* dialog) {
      EXPECT_EQ(selection_in(dialog), "grüße.tar");
      gtk_entry_set_text(entry_in(dialog), name);
      gtk_dialog_response(dialog, GTK_RESPONSE_OK);
      // An error is expected only for a name that another file has. Keeping the old name fails
      // quietly, so no answer may be left waiting for a dialog that never comes.
      if (exists(name) && name != std::string_view("grüße.tar.gz"))
        complaint.emplace(GTK_RESPONSE_CLOSE);
    });
    return korvan_dialogs_show_rename_file(nullptr, file);
  };

  EXPECT_FALSE(rename_to("grüße.tar.gz"));
  EXPECT_FALSE(rename_to("taken"));
  EXPECT_THAT(complaint->texts(), HasSubstr("Failed to rename \"grüße.tar.gz\"."));
  EXPECT_TRUE(rename_to("free"));
  EXPECT_TRUE(exists("free"));
}

TEST_F(StandardDialogs, CreatingNeedsAPlainName) {
  const DialogAnswer answer([](GtkDialog* dialog) {
    screenshot("create-dialog");
    EXPECT_EQ(selection_in(dialog), "New Text");
    GtkWidget* create = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_OK);
    // An empty name and one with a slash must disable the button; the valid name comes last, so
    // that Return can then accept it.
    for (const auto& [name, valid] : {std::pair{"", false}, {"a/b", false}, {"notes", true}}) {
      gtk_entry_set_text(entry_in(dialog), name);
      EXPECT_EQ(gtk_widget_get_sensitive(create), valid) << name;
    }
    press_return(dialog);
  });
  EXPECT_EQ(korvan_show_create_dialog(nullptr, _korvan_vfs_well_known_types().directory,
                                      "New Text.txt", "Create"),
            "notes");
}

TEST_F(StandardDialogs, TheyGiveUpWhenTheirParentIsDestroyed) {
  const std::function<bool(GtkWidget*)> dialogs[] = {
      [](GtkWidget* parent) { return korvan_dialogs_confirm(parent, "Sure?", "", "_Yes"); },
      [](GtkWidget* parent) { return korvan_dialogs_show_rename(parent, "name").has_value(); },
      [](GtkWidget* parent) {
        return korvan_show_create_dialog(parent, nullptr, "a", "").has_value();
      },
  };
  for (const auto& run : dialogs) {
    GtkWidget* parent = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Destroys the parent while the dialog is waiting for an answer. The call has to return as if
    // refused instead of waiting on.
    const DialogAnswer answer([&](GtkDialog*) { gtk_widget_destroy(parent); });
    EXPECT_FALSE(run(parent));
  }
}

TEST_F(StandardDialogs, ASlowJobShowsItsProgressAndCanBeCancelled) {
  Ref<KorvanVfsJob> job;
  // Reports once and then stays busy until it is cancelled, so the dialog has time to appear and
  // the job ends only through the dialog.
  const auto work = [](KorvanVfsJob* self, GError**) {
    _korvan_vfs_job_info_message(self, "holiday.jpg");
    _korvan_vfs_job_percent(self, 40);
    while (!korvan_vfs_job_cancelled(self))
      g_usleep(1000);
    return true;
  };
  const Ref<KorvanApplication> application = korvan_application_get();
  korvan_application_launch(application, nullptr, {"stock_folder-copy", "Copying files..."},
                            [&](GError**) { return job = korvan_vfs_simple_job_launch(work); });
  // The dialog is held back at first, so that a quick job does not make it flash up.
  EXPECT_FALSE(find_toplevel("Copying files..."));

  GtkWindow* dialog = nullptr;
  ASSERT_TRUE(run_until([&] {
    dialog = find_toplevel("Copying files...");
    return dialog && texts_in(dialog).find("holiday.jpg") != std::string::npos;
  }));
  screenshot("progress-dialog");
  EXPECT_THAT(texts_in(dialog), HasSubstr("Copying files..."));
  EXPECT_EQ(get_property<double>(find_widget(dialog, GTK_TYPE_PROGRESS_BAR), "fraction"), 0.4);

  // Closing the dialog must cancel the job and remove the window at once, without waiting for the
  // job to end.
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  EXPECT_TRUE(korvan_vfs_job_cancelled(job));
  EXPECT_FALSE(korvan_application_has_windows(application));
}

TEST(RemainingTime, IsGivenInTheLargestFittingUnit) {
  struct Case {
    double elapsed, percent;
    const char* text;
  };
  // The time left is elapsed * (100 - percent) / percent: 3600 seconds at 10 percent leave 32400,
  // or 9 hours. A unit gives way only above 60, so 60 seconds stay seconds while 100 become 1
  // minute, rounded down. Without progress, elapsed time or remaining work there is only a space.
  for (const Case& row :
       {Case{10, 0, " "}, Case{0, 50, " "}, Case{10, 100, " "}, Case{1, 50, "(1 second remaining)"},
        Case{60, 50, "(60 seconds remaining)"}, Case{100, 50, "(1 minute remaining)"},
        Case{3600, 50, "(60 minutes remaining)"}, Case{3601, 50, "(1 hour remaining)"},
        Case{3600, 10, "(9 hours remaining)"}})
    EXPECT_EQ(remaining_time_text(row.elapsed, row.percent), row.text);
}

} // namespace
