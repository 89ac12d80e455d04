/*
 * Opens the properties dialog on files in the test's home folder and checks both what it shows and
 * what it does to them. The fixture holds the shown file and a weak pointer to its dialog, and the
 * tests find the rows by their titles to read or operate them. Changes pass between disk and
 * dialog while the main loop runs, so the tests poll with run_until instead of looking once. Where
 * a change raises a question, a DialogAnswer is set up beforehand to reply to it.
 */
#include "model-and-views/model/korvan-preferences.h"
#include "support/controls.h"
#include "support/display.h"
#include "support/pictures.h"
#include "support/plugins.h"
#include "support/test.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mask drops the file type, so the result compares directly with a chmod value such as 0640.
mode_t mode_of(std::string_view path) {
  struct stat status {};
  stat(in_home(path).c_str(), &status);
  return status.st_mode & 07777;
}

// Polls because the dialog changes the mode in the background; false means that the mode did not
// arrive within five seconds.
bool gets_mode(std::string_view path, mode_t mode) {
  return run_until([&] { return mode_of(path) == mode; }, 5s);
}

class PropertiesDialog : public testing::Test {
protected:
  void SetUp() override {
    become_unprivileged();
    start_with_plugins();
  }

  // A job that still waits for the main loop would keep the process from ending.
  void TearDown() override { _korvan_vfs_job_shutdown(); }

  void open(std::string_view path) { open(listed_file(path).get()); }

  void open(KorvanFile* shown_file) {
    // A second call replaces both members but does not itself close the dialog of the first, so
    // the helpers below read only the latest one.
    file = share(shown_file);
    dialog = korvan_show_properties_dialog(nullptr, file);
    settle();
  }

  // Empty for a row that is hidden.
  std::string fact(const char* title) const {
    GtkWidget* value = control(dialog, title);
    return gtk_widget_get_visible(value) ? shown_text(value) : "";
  }

  // A table lists its children from the last to the first.
  GtkWidget* group_access() const { return control(dialog, "Access:", 0); }
  GtkWidget* owner_access() const { return control(dialog, "Access:", 1); }

  Ref<KorvanFile> file;
  // Turns null once the dialog is destroyed, which is how the tests see that it has closed.
  Weak<GtkWidget> dialog;
};

TEST_F(PropertiesDialog, ShowsTheFactsThatApply) {
  // The two sizes lie on either side of a limit: 1024 is given in bytes alone, while 1025 also
  // gets a rounded unit.
  open(make_file("a.txt", std::string(1024, 'x')));
  EXPECT_EQ(fact("Size:"), "1024 Bytes");
  // The joined text is empty only if none of the four rows shows anything.
  EXPECT_EQ(fact("Link Target:") + fact("Free Space:") + fact("Deleted:") + fact("Volume:"), "");
  make_file("a.txt", std::string(1025, 'x'));
  EXPECT_TRUE(run_until([this] { return fact("Size:") == "1.0 kB (1025 Bytes)"; }, 5s));

  const std::string simple_date = fact("Modified:");
  korvan_preferences_set_value("misc-date-style", KORVAN_DATE_STYLE_ISO);
  EXPECT_NE(fact("Modified:"), simple_date);

  open(make_link("link", "a.txt"));
  EXPECT_THAT(fact("Kind:"), testing::StartsWith("link to "));
  EXPECT_EQ(fact("Link Target:"), "a.txt");
  open(make_link("dangling", "nowhere"));
  EXPECT_EQ(fact("Kind:"), "broken link");

  make_file("folder/sub/b", "b");
  open("folder");
  EXPECT_TRUE(run_until(
      [this] { return fact("Size:").find(" items, totalling ") != std::string::npos; }, 5s));
  EXPECT_NE(fact("Free Space:"), "");
  EXPECT_FALSE(gtk_widget_get_visible(control(dialog, "Open With:")));
}

TEST_F(PropertiesDialog, ShowsWhereATrashedFileCameFrom) {
  const std::string trash = join_path(g_get_user_data_dir(), "Trash");
  make_file(trash + "/files/a");
  make_file(trash + "/info/a.trashinfo",
            "[Trash Info]\nPath=/old/a\nDeletionDate=2020-02-03T04:05:06\n");
  open(korvan_file_get_for_uri("trash:///0-a").get());
  EXPECT_EQ(fact("Original Path:"), "/old/a");
  EXPECT_NE(fact("Deleted:"), "");
  // A file in the trash can be neither renamed nor given other permissions here.
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(control(dialog, "Name:"))));
  EXPECT_FALSE(
      gtk_widget_get_visible(find_widget(dialog, g_type_from_name("KorvanPermissionsChooser"))));
}

TEST_F(PropertiesDialog, RenamesButNeverOverAnotherFile) {
  make_file("in/taken", "precious");
  open(make_file("in/é.tar.gz"));
  GtkWidget* name = control(dialog, "Name:");
  int end = 0;
  // The bounds count characters, not bytes: "é.tar" is 5 characters although é takes two bytes,
  // and the last suffix stays outside the selection.
  gtk_editable_get_selection_bounds(GTK_EDITABLE(name), nullptr, &end);
  EXPECT_EQ(end, 5);

  enter_text(name, "b");
  gtk_widget_activate(name);
  ASSERT_TRUE(run_until([] { return find_toplevel("b - Properties") != nullptr; }, 5s));

  // Set up before the rename is tried, so that the error dialog finds its answer waiting.
  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  enter_text(name, "taken");
  gtk_widget_activate(name);
  run_pending();
  EXPECT_THAT(error.texts(), HasSubstr("Failed to rename \"b\""));
  EXPECT_EQ(shown_text(name), "b");
  EXPECT_EQ(content_of("in/taken"), "precious");
}

TEST_F(PropertiesDialog, ClosesWhenItsFileIsDeletedEvenUnderAQuestion) {
  open(make_file("a.desktop", "[Desktop Entry]\nExec=true\n"));
  remove_tree("a.desktop");
  EXPECT_TRUE(run_until([this] { return !dialog; }, 5s));

  open(make_folder("folder"));
  // Deletes the folder while the question about its contents is still open. The properties dialog
  // must be gone by the time choose returns, hence no polling afterwards.
  const DialogAnswer vanish([](GtkDialog*) { remove_tree("folder"); });
  choose(group_access(), "None");
  EXPECT_FALSE(dialog);
}

TEST_F(PropertiesDialog, ChangesAFilesAccessAndLeavesItsExecuteBits) {
  // The owner's execute bit has to survive the change of the group: 0700 becomes 0740. Only
  // unticking the box removes it, which gives 0640.
  open(make_file("run.sh", "#!/bin/sh\n", 0700));
  EXPECT_EQ(shown_text(owner_access()), "Read & Write");
  choose(group_access(), "Read only");
  EXPECT_TRUE(gets_mode("run.sh", 0740));
  push(control(dialog, "Allow this file to run as a program"));
  EXPECT_TRUE(gets_mode("run.sh", 0640));

  open(make_file("a.txt", "text"));
  EXPECT_FALSE(gtk_widget_get_visible(control(dialog, "Program:")));
  // Belongs to another user, so an unprivileged process may not change its access or group.
  open("/etc/passwd");
  EXPECT_FALSE(gtk_widget_is_sensitive(owner_access()));
  EXPECT_FALSE(gtk_widget_is_sensitive(control(dialog, "Group:")));
}

TEST_F(PropertiesDialog, AsksWhetherAFoldersChangeGoesDeeper) {
  make_file("folder/a", "", 0600);
  // Sets the mode outright, so that the steps below start from 0700 whatever the umask is.
  chmod(in_home("folder").c_str(), 0700);
  open("folder");
  // Waits first, because the controls are insensitive while an earlier change is still being
  // applied. A failed ASSERT leaves only this lambda, not the test.
  const auto answer_to = [this](const char* access, int response, bool remember = false) {
    ASSERT_TRUE(run_until([this] { return gtk_widget_is_sensitive(group_access()); }));
    const DialogAnswer answer([=](GtkDialog* question) {
      if (remember)
        push(control(question, "Do not ask me again"));
      gtk_dialog_response(question, response);
    });
    choose(group_access(), access);
  };

  answer_to("Read only", GTK_RESPONSE_CANCEL);
  EXPECT_EQ(shown_text(group_access()), "None");
  // The folder gains execute together with read, 0700 to 0750, since it could not be entered
  // otherwise; the file in it gains read alone, 0600 to 0640.
  answer_to("Read only", GTK_RESPONSE_YES);
  EXPECT_TRUE(gets_mode("folder/a", 0640) && gets_mode("folder", 0750));
  answer_to("Read & Write", GTK_RESPONSE_NO, true);
  EXPECT_TRUE(gets_mode("folder", 0770));
  // No answer is set up here: the remembered "no" must apply without a question, so the folder
  // changes and the file keeps 0640.
  choose(group_access(), "None");
  EXPECT_TRUE(gets_mode("folder", 0700));
  EXPECT_EQ(mode_of("folder/a"), 0640U);
}

TEST_F(PropertiesDialog, FinishesARecursiveChangeThatOverlapsAnEarlierOne) {
  // With this many files the recursive change takes a while. The first change touches the folder
  // alone, and the second starts without waiting for it, yet must still reach each file.
  make_large_folder("folder", 2000);
  chmod(in_home("folder").c_str(), 0755);
  open("folder");
  korvan_preferences_set_value("misc-recursive-permissions", KORVAN_RECURSIVE_PERMISSIONS_NEVER);
  choose(group_access(), "None");
  korvan_preferences_set_value("misc-recursive-permissions", KORVAN_RECURSIVE_PERMISSIONS_ALWAYS);
  choose(control(dialog, "Others:"), "None");

  ASSERT_TRUE(run_until([this] { return gtk_widget_is_sensitive(group_access()); }));
  for (const std::string& name : names_in("folder"))
    ASSERT_EQ(mode_of("folder/" + name) & 07, 0U) << name;
}

TEST_F(PropertiesDialog, CorrectsAnInconsistentFolder) {
  // In 0741 the group may read the folder but not enter it, and others may enter but not read it.
  // The correction adds the missing execute bit for the group and takes the stray one from others,
  // giving 0750.
  chmod(make_folder("folder").c_str(), 0741);
  open("folder");
  GtkWidget* fix = control(dialog, "Correct folder permissions...");
  const DialogAnswer agree(GTK_RESPONSE_OK);
  push(fix);
  EXPECT_TRUE(gets_mode("folder", 0750));
  EXPECT_TRUE(run_until([fix] { return !gtk_widget_get_visible(fix); }, 5s));
}

TEST_F(PropertiesDialog, TicksEmblemsAndKeepsThoseOfOtherThemes) {
  make_file(".icons/test/index.theme",
            "[Icon Theme]\nName=test\nDirectories=e\n[e]\nSize=48\nContext=Emblems\n");
  for (const char* name : {"emblem-star", "emblem-nowrite"})
    make_file(format_text(".icons/test/e/%s.png", name),
              encoded(plain_picture({48, 48}, 0xff0000ff), "png"));
  open(make_file("a"));
  // The test theme has no such emblem, so the page has no box for it; ticking and unticking
  // another one must not drop it.
  korvan_file_set_emblem_names(file, {"emblem-foreign"});
  show_page(dialog, "Emblems");
  // Switches the theme while the page is open, so the boxes appear only after it has been rebuilt.
  g_object_set(gtk_settings_get_default(), "gtk-icon-theme-name", "test", nullptr);
  ASSERT_TRUE(run_until([this] { return texts_in(dialog).find("star") != std::string::npos; }, 5s));
  EXPECT_THAT(texts_in(dialog), Not(HasSubstr("nowrite")));

  push(control(dialog, "star"));
  EXPECT_THAT(korvan_file_get_emblem_names(file), ElementsAre("emblem-star", "emblem-foreign"));
  push(control(dialog, "star"));
  EXPECT_THAT(korvan_file_get_emblem_names(file), ElementsAre("emblem-foreign"));
}

} // namespace
