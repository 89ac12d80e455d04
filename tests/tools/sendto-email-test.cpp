/*
 * Drives the tool that mails files through its command line and its dialogs, with a recording
 * script as the mail program. A test writes files, starts the tool, and then reads the mailto:
 * address that the script was given. Tests that answer a dialog use Process, so that they can
 * press keys while the tool runs; the others wait in run_command(). For packed files, the path of
 * the archive comes from that address.
 */
#include "run-tool.h"
#include "support/desktop.h"

namespace {

std::string folder_of(const std::string& path) {
  return take_text(g_path_get_dirname(path.c_str()));
}

class SendToEmail : public testing::Test {
protected:
  SendToEmail() {
    start_window_manager();
    // The toolkit loses a few bytes over the progress dialog's icon, with no frame to suppress by.
    g_setenv("LSAN_OPTIONS", "detect_leaks=0", true);
    // The name has to be that of the recording script below, which the tool then finds through
    // PATH.
    make_file(".config/zelk4/helpers.rc", "MailReader=mailer\n");
  }

  ~SendToEmail() override {
    // The path is empty unless archive_content() has run. The folder of an empty path is ".",
    // which remove_tree() would take for the home itself.
    if (!archive.empty())
      remove_tree(folder_of(archive));
  }

  static Strings send(const Strings& files) { return tool_command("sorbanel-sendto-email", files); }

  // Message dialogs have no title to wait for.
  static void answer(const char* keys, const char* screenshot_name) {
    ASSERT_TRUE(run_until([] { return bool(focused_window()); }));
    screenshot(screenshot_name);
    press_keys(keys);
  }

  std::string message() {
    // Allows for a mailer that notes its arguments only after the tool has ended. If none comes,
    // at() throws instead of reading past the end.
    EXPECT_TRUE(run_until([&] { return !mailer.runs().empty(); }));
    return mailer.runs().at(0).at(0);
  }

  Strings archive_content() {
    // What follows the prefix is used as a file name without decoding, so this suits a single
    // attachment whose path needs no escapes. It is kept in the member for the destructor to clean
    // up.
    archive = message().substr(std::string_view("mailto:?attach=file://").size());
    const std::string listing = run_command({"unzip", "-Z1", archive}).output;
    const auto lines = split(trimmed(listing), '\n');
    return {lines.begin(), lines.end()};
  }

  static void stand_in_for_zip(const std::string& script) {
    // Takes the place of the real zip, as the sandbox's "bin" leads PATH, and notes its working
    // folder so that a test can check that the folder is gone afterwards.
    make_file(in_sandbox("bin/zip"), "#!/bin/sh\npwd > ~/zip-folder\n" + script, 0755);
  }

  static std::string zip_folder() { return std::string(trimmed(content_of("zip-folder"))); }

  RecordingProgram mailer{"mailer"};
  std::string archive;
};

TEST_F(SendToEmail, AttachesASmallFileWithoutLettingItsNameAddFields) {
  // At 204800 bytes the file still goes without a question; one byte more brings the dialog in
  // AsksAboutALargeFile. A bare "&" in the name would end the attachment and start a "bcc" field,
  // so it has to arrive as %26.
  ASSERT_EQ(run_command(send({make_file("a b&bcc=x,'y", std::string(204'800, 'x'))})).status, 0);
  EXPECT_EQ(message(), "mailto:?attach=file://" + in_home("a%20b%26bcc%3Dx%2C%27y"));
}

TEST_F(SendToEmail, AttachesArchivesAsTheyAre) {
  ASSERT_EQ(run_command(send({make_file("a.zip"), make_file("b.gz")})).status, 0);
  EXPECT_EQ(message(),
            "mailto:?attach=file://" + in_home("a.zip") + "&attach=file://" + in_home("b.gz"));
}

TEST_F(SendToEmail, AsksAboutALargeFile) {
  Process tool(send({make_file("big.txt", std::string(204'801, 'x'))}));
  answer("alt+d", "send-large-file");
  EXPECT_EQ(tool.wait(), 0);
  EXPECT_EQ(message(), "mailto:?attach=file://" + in_home("big.txt"));
}

TEST_F(SendToEmail, SendsNothingAfterACancel) {
  Process tool(send({make_file("a"), make_file("b")}));
  answer("Escape", "send-several-files");
  EXPECT_EQ(tool.wait(), 0);
  EXPECT_THAT(mailer.runs(), IsEmpty());
}

TEST_F(SendToEmail, PacksAFolderUnderItsName) {
  make_file("trip.2020/notes");
  ASSERT_EQ(run_command(send({in_home("trip.2020")})).status, 0);
  EXPECT_THAT(archive_content(), ElementsAre("trip.2020/", "trip.2020/notes"));
  // The archive's name drops what follows the dot, while the entries inside keep the folder's full
  // name.
  EXPECT_THAT(archive, testing::EndsWith("/trip.zip"));
}

TEST_F(SendToEmail, PackingNeverTouchesTheOriginals) {
  make_file("docs/inner/keep");
  // To zip, "-m" is also the option that moves files into the archive and deletes the originals,
  // and "docs.zip" is a name that an archive of this folder might take for itself.
  Process tool(
      send({make_file("docs/-m"), make_file("docs/docs.zip", "mine"), make_file("docs/a")}));
  answer("Return", "send-archive");
  ASSERT_EQ(tool.wait(), 0);
  EXPECT_THAT(archive_content(), ElementsAre("-m", "docs.zip", "a"));
  EXPECT_THAT(names_in("docs"), ElementsAre("-m", "a", "docs.zip", "inner"));
  EXPECT_EQ(content_of("docs/docs.zip"), "mine");
}

TEST_F(SendToEmail, CancellingStopsZipAndRemovesOnlyTheLinks) {
  // A shell cannot trap a signal that was ignored when it started, so env first restores the
  // defaults. "started" appears only once the trap is set, so the cancel cannot come too early.
  // The sleeps are short because the shell runs a trap only after the current command ends.
  stand_in_for_zip(
      "exec env --default-signal sh -c \"trap 'touch ~/stopped; exit' QUIT; touch ~/started; "
      "while :; do sleep 0.05; done\"");
  make_file("docs/keep");
  Process tool(send({in_home("docs")}));
  ASSERT_TRUE(wait_for_window("Compressing files..."));
  ASSERT_TRUE(run_until([] { return exists("started"); }));
  answer("Escape", "compressing");
  EXPECT_EQ(tool.wait(), 0);
  EXPECT_TRUE(run_until([] { return exists("stopped"); }));
  EXPECT_FALSE(exists(zip_folder()));
  EXPECT_TRUE(exists("docs/keep"));
  EXPECT_THAT(mailer.runs(), IsEmpty());
}

TEST_F(SendToEmail, ReportsAFailedZip) {
  stand_in_for_zip("exit 3");
  Process tool(send({make_folder("docs")}));
  // The progress window may have the focus first, so the wait passes over it to the message about
  // the failure.
  ASSERT_TRUE(run_until(
      [] { return focused_window() && !focused_window().title().starts_with("Compressing"); }));
  answer("Return", "zip-failed");
  EXPECT_EQ(tool.wait(), 1);
  EXPECT_FALSE(exists(zip_folder()));
}

TEST_F(SendToEmail, ReportsAMissingMailReader) {
  make_file(".config/zelk4/helpers.rc", "MailReader=gone\n");
  Process tool(send({make_file("a")}));
  answer("Return", "no-mail-reader");
  EXPECT_EQ(tool.wait(), 1);
}

TEST_F(SendToEmail, RefusesBadArguments) {
  EXPECT_EQ(run_command(send({})).errors, "Usage: sorbanel-sendto-email [FILES...]\n");
  // The good file in front does not save the call: one bad argument makes the tool fail.
  const Outcome root = run_command(send({make_file("a"), "/"}));
  EXPECT_EQ(root.status, 1);
  EXPECT_EQ(root.errors, "sorbanel-sendto-email: Invalid argument \"/\": File too large\n");
}

} // namespace
