/*
 * Checks user-defined menu actions from their XML file to the commands they run. Two tests parse
 * and format the XML directly; the others start the plugins, write an actions file where needed,
 * and go through the menu provider, the chooser dialog or the model. What was saved is judged by
 * reading the file back from disk, and what was run by the files or recorded arguments it leaves
 * behind. An actions file is always stored before the provider or chooser is first asked for.
 */
#include "plugins/custom-actions/actions-file.h"
#include "plugins/custom-actions/korvan-wox-model.h"
#include "support/controls.h"
#include "support/display.h"
#include "support/leak-checker.h"
#include "support/plugins.h"
#include "support/test.h"
#include "util/zelk-resource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

std::string actions_path() {
  return *zelk_resource_save_location(ZELK_RESOURCE_CONFIG, "Korvan/wox.xml", false);
}

// Name and command are escaped, so they may hold quotes or ampersands. The rest goes in as it is,
// because it carries markup such as the file kinds.
std::string action_xml(const char* name, const char* command, const char* rest) {
  return take_text(g_markup_printf_escaped("<action><name>%s</name><command>%s</command>", name,
                                           command)) +
         rest + "</action>";
}

class CustomActions : public testing::Test {
protected:
  void SetUp() override {
    start_with_plugins();
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  }

  static void store(const std::string& actions) {
    make_file(actions_path(), "<actions>" + actions + "</actions>");
  }

  // Parses the file on disk, not the model in memory, so a change that was never saved does not
  // show here.
  static Strings stored_names() {
    std::vector<CustomAction> actions;
    EXPECT_TRUE(parse_actions(content_of(actions_path()), "C", actions, nullptr));
    Strings names;
    for (const CustomAction& action : actions)
      names.push_back(action.name);
    return names;
  }

  // Taking the front needs at least one provider, so the plugins must have been started.
  static KorvanxMenuProvider* provider() {
    return list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type()).front();
  }

  RefList<GtkAction> actions_for(const Strings& paths) const {
    RefList<KorvanFile> files;
    for (const std::string& path : paths)
      files.push_back(listed_file(path));
    return korvanx_menu_provider_get_file_actions(provider(), window, files.get());
  }

  Strings offered_for(const Strings& paths) const {
    Strings labels;
    for (GtkAction* action : actions_for(paths))
      labels.emplace_back(gtk_action_get_label(action));
    return labels;
  }

  // The chooser is opened by the first of the provider's preferences actions and then found by its
  // title.
  GtkWindow* open_chooser() const {
    gtk_action_activate(
        korvanx_preferences_provider_get_actions(KORVANX_PREFERENCES_PROVIDER(provider()), window)
            .front());
    return find_toplevel("Custom Actions");
  }

  // Setting the cursor also selects the row, which the chooser's buttons act on.
  static void select_row(GtkWindow* chooser, int row) {
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(find_widget(chooser, GTK_TYPE_TREE_VIEW)),
                             row_path(row).get(), nullptr, false);
  }

  GtkWidget* window = nullptr;
};

// An exact match wins once the codeset is dropped (de_DE.UTF-8 takes de_DE), then the bare
// language (de_AT takes de), then the untranslated name. Of two untranslated names the later one
// counts, so C gives late and not plain.
TEST(ActionsFile, TakesTheBestTranslation) {
  const char* document = "<actions><action><name xml:lang='fr'>fr</name><name>plain</name><name "
                         "xml:lang='de_DE'>de_DE</name><name "
                         "xml:lang='de'>de</name><name>late</name></action></actions>";
  for (const auto& [locale, expected] :
       {std::pair{"de_DE.UTF-8", "de_DE"}, {"de_AT", "de"}, {"C", "late"}}) {
    std::vector<CustomAction> actions;
    ASSERT_TRUE(parse_actions(document, locale, actions, nullptr));
    EXPECT_EQ(actions.at(0).name, expected);
  }
}

// Reading tidies the patterns: blanks are trimmed and the empty one between the semicolons is
// dropped. Writing uses a fixed order of elements, so directories comes before video-files
// although it was read after it, and absent texts become empty elements.
TEST(ActionsFile, WritesWhatItReads) {
  std::vector<CustomAction> actions;
  ASSERT_TRUE(parse_actions(
      "<actions><action><video-files/><patterns> *.a ;;*.b</patterns><directories/><command>a "
      "&amp;&amp; b</command></action></actions>",
      "C", actions, nullptr));
  EXPECT_EQ(format_actions(actions),
            "<?xml encoding=\"UTF-8\" "
            "version=\"1.0\"?>\n<actions><action><icon></icon><name></name><command>a &amp;&amp; "
            "b</command><description></description><patterns>*.a;*.b</patterns><directories/"
            "><video-files/></action></actions>\n");
}

TEST_F(CustomActions, AreOfferedByKindPatternAndCount) {
  // An action is offered if each selected file fits its kinds and patterns. A command with %f
  // takes a single file, so folder disappears for two; %F and %N take several.
  store(action_xml("folder", "x %f", "<directories/>") +
        action_xml("text", "x %F", "<text-files/>") +
        action_xml("png", "x %N", "<image-files/><text-files/><patterns>*.png;*.sh</patterns>") +
        action_xml("other", "x", "<other-files/>"));
  make_folder("folder");
  make_link("link", "folder");
  make_file("a.txt", "text");
  make_file("b.sh", "#!/bin/sh\n");
  make_file("c.png", "x");
  make_file("D.PNG", "x");
  make_file("e.zip", "x");

  EXPECT_THAT(offered_for({"folder"}), ElementsAre("folder"));
  EXPECT_THAT(offered_for({"link"}), ElementsAre("folder"));
  EXPECT_THAT(offered_for({"folder", "link"}), IsEmpty());
  EXPECT_THAT(offered_for({"b.sh"}), ElementsAre("text", "png"));
  // The png action drops out because a.txt matches neither pattern. For b.sh with c.png it is text
  // that drops out, as c.png is an image.
  EXPECT_THAT(offered_for({"a.txt", "b.sh"}), ElementsAre("text"));
  EXPECT_THAT(offered_for({"b.sh", "c.png"}), ElementsAre("png"));
  // Patterns are case-sensitive, so *.png does not cover D.PNG, and as an image it fits no other
  // action.
  EXPECT_THAT(offered_for({"D.PNG"}), IsEmpty());
  EXPECT_THAT(offered_for({"e.zip"}), ElementsAre("other"));

  // The trash is a folder too, yet the action for directories must not be offered on it.
  const Ref<KorvanFile> trash = korvan_file_get_for_uri("trash:///");
  EXPECT_TRUE(korvanx_menu_provider_get_folder_actions(provider(), window, KORVANX_FILE_INFO(trash))
                  .empty());
}

TEST_F(CustomActions, HandNamesOverAsData) {
  const RecordingProgram record("record");
  // Puts %n inside double and single quotes, where a careless substitution would end the quoting.
  // The command yields seven arguments: %N becomes one for each of the two files, 100%% becomes
  // 100%, and the unknown %z leaves nothing.
  store(action_xml("run", "record %f \"<%n>\" '<%n>' %N %d 100%% %z", "<text-files/>"));
  // Either substitution in this name would create a file called hit if a shell evaluated it.
  const std::string name = "$(touch hit) `touch hit` it's \"x\".txt";
  const std::string path = make_file("in/" + name, "text");
  make_file("in/b.txt", "text");

  gtk_action_activate(actions_for({path, "in/b.txt"}).front());
  ASSERT_TRUE(run_until([&] { return !record.runs().empty(); }));
  EXPECT_THAT(record.runs()[0], ElementsAre(path, "<" + name + ">", "<" + name + ">", name, "b.txt",
                                            in_home("in"), "100%"));
  EXPECT_FALSE(exists("in/hit"));
}

TEST_F(CustomActions, RunBesideAFileAndInsideAFolderEvenWithoutTheirWindow) {
  // The relative name makes the working directory visible: outer when inner is the selected file,
  // outer/inner when it is the open folder.
  store(action_xml("mark", "touch mark", "<directories/>"));
  const Ref<KorvanFile> folder = listed_file(make_folder("outer/inner"));
  const RefList<GtkAction> as_file = actions_for({"outer/inner"});
  const RefList<GtkAction> as_folder =
      korvanx_menu_provider_get_folder_actions(provider(), window, KORVANX_FILE_INFO(folder));
  // Action groups look actions up by name, so the two forms of one stored action need different
  // names.
  EXPECT_STRNE(gtk_action_get_name(as_file.front()), gtk_action_get_name(as_folder.front()));
  // The actions outlive the window they were made for and must still run without it.
  gtk_widget_destroy(window);

  gtk_action_activate(as_file.front());
  ASSERT_TRUE(run_until([] { return exists("outer/mark"); }));
  EXPECT_FALSE(exists("outer/inner/mark"));
  gtk_action_activate(as_folder.front());
  EXPECT_TRUE(run_until([] { return exists("outer/inner/mark"); }));
}

TEST_F(CustomActions, ReportAMissingCommand) {
  // An action without a command is still offered; the error appears only when it is activated.
  store(action_xml("Idle", "", "<directories/>"));
  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  gtk_action_activate(actions_for({make_folder("folder")}).front());
  EXPECT_THAT(error.texts(),
              HasSubstr("Failed to launch action \"Idle\".\nCommand not configured."));
}

TEST_F(CustomActions, AreCreatedOrderedAndDeletedInTheChooser) {
  store(action_xml("first", "a", "") + action_xml("second", "b", ""));
  GtkWindow* chooser = open_chooser();
  {
    // Cancelling must add nothing. The later count of three, first, second and third, would be
    // four otherwise.
    const DialogAnswer cancel(GTK_RESPONSE_CANCEL);
    push(control(chooser, "Add a new"));
  }
  {
    // Only the directories box is pushed here, so the text files and the pattern * found in the
    // saved file are what a new action starts with.
    const DialogAnswer create([](GtkDialog* editor) {
      enter_text(control(editor, "Name:"), "third");
      push(control(editor, "Directories"));
      gtk_dialog_response(editor, GTK_RESPONSE_OK);
    });
    push(control(chooser, "Add a new"));
  }
  EXPECT_THAT(content_of(actions_path()),
              HasSubstr("<patterns>*</patterns><directories/><text-files/>"));

  // Row 1 is second. Moving it up makes it row 0 and keeps it selected, so the button for moving
  // up goes insensitive.
  select_row(chooser, 1);
  push(control(chooser, "Move the currently selected action up"));
  EXPECT_THAT(stored_names(), ElementsAre("second", "first", "third"));
  EXPECT_FALSE(gtk_widget_is_sensitive(control(chooser, "Move the currently selected action up")));

  // The count is checked at the start of each pass, so the second pass proves that Cancel deleted
  // nothing. Delete then removes second, which is still the selected row.
  for (const char* button : {"Cancel", "Delete"}) {
    EXPECT_EQ(stored_names().size(), 3U);
    const DialogAnswer answer([button](GtkDialog* question) { push(control(question, button)); });
    push(control(chooser, "Delete the currently"));
  }
  EXPECT_THAT(stored_names(), ElementsAre("first", "third"));
}

TEST_F(CustomActions, KeepAnIconThatTheThemeLacks) {
  // The theme lacks this icon, so a warning is expected. Editing just the name must write the icon
  // name back unchanged instead of clearing it.
  const ExpectedLog missing("Failed to load theme icon");
  store(action_xml("old", "a", "<icon>from-another-theme</icon>"));
  GtkWindow* chooser = open_chooser();
  select_row(chooser, 0);
  const DialogAnswer edit([](GtkDialog* editor) {
    enter_text(control(editor, "Name:"), "new");
    gtk_dialog_response(editor, GTK_RESPONSE_OK);
  });
  push(control(chooser, "Edit the currently"));
  EXPECT_THAT(content_of(actions_path()),
              HasSubstr("<icon>from-another-theme</icon><name>new</name>"));
}

TEST_F(CustomActions, NeverOverwriteActionsThatWereNotRead) {
  const ExpectedLog failure("Unknown element <novel>");
  // Parsing fails at the third action, so the model holds a and b only. Saving that would wipe c
  // from the file.
  store(action_xml("a", "a", "") + action_xml("b", "b", "") + action_xml("c", "c", "<novel/>"));
  const std::string before = content_of(actions_path());
  GtkWindow* chooser = open_chooser();
  EXPECT_THAT(column_texts(korvan_wox_model_get_default().get(), KORVAN_WOX_MODEL_COLUMN_NAME),
              ElementsAre("a", "b"));

  select_row(chooser, 0);
  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  // Moving a row triggers a save, which has to be refused with an error while the file stays as it
  // was.
  push(control(chooser, "Move the currently selected action down"));
  EXPECT_THAT(error.texts(), HasSubstr("Failed to save actions to disk."));
  EXPECT_EQ(content_of(actions_path()), before);
}

TEST_F(CustomActions, SaveTheUsersOwnBesideABrokenSystemFile) {
  const ExpectedLog failure("Unknown element <novel>");
  // The broken file here is the system one, which is never written to. Saving to the user's own
  // file therefore loses nothing and must succeed, unlike a save over a file that was only partly
  // read.
  const std::string system_file = make_file(in_sandbox("etc/Korvan/wox.xml"),
                                            "<actions>" + action_xml("shared", "a", "") +
                                                action_xml("odd", "b", "<novel/>") + "</actions>");
  const std::string before = content_of(system_file);
  provider();
  const Ref<KorvanWoxModel> model = korvan_wox_model_get_default();
  GtkTreeIter row;
  korvan_wox_model_append(model, &row);
  korvan_wox_model_update(model, &row, "mine", nullptr, nullptr, "b", nullptr,
                          KORVAN_WOX_TYPE_TEXT_FILES);
  Error error;
  EXPECT_TRUE(korvan_wox_model_save(model, error.out())) << error.message();
  // The action read before the error is saved along with the new one; odd, where parsing failed,
  // is not.
  EXPECT_THAT(stored_names(), ElementsAre("shared", "mine"));
  EXPECT_EQ(content_of(system_file), before);
}

// The check runs whenever the chooser or a menu shows the action, so it must never wait.
TEST_F(CustomActions, NeverOpenAnIconThatIsNotARegularFile) {
  const std::string fifo = in_home("icon.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  store(action_xml("piped", "a", ("<icon>" + fifo + "</icon>").c_str()));
  provider();

  // Whoever opens the FIFO for reading lets this writer through.
  std::atomic<bool> released = false;
  std::atomic<bool> opened_by_check = false;
  // Opening a FIFO for writing blocks until a reader appears. If the thread gets through while
  // released is still false, the icon check must have opened the pipe.
  std::thread writer([&] {
    const Descriptor end(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    opened_by_check = !released;
  });
  {
    const ExpectedLog warning("Failed to load icon file " + fifo);
    // Reading the column makes the model check the icon. A rejected icon gives an empty text and a
    // logged warning.
    EXPECT_THAT(
        column_texts(korvan_wox_model_get_default().get(), KORVAN_WOX_MODEL_COLUMN_STOCK_ID),
        ElementsAre(""));
  }
  // The flag has to be set before the reader opens, or the thread could blame the check for it.
  // O_NONBLOCK lets this open return at once, and without a reader the join would wait forever.
  released = true;
  const Descriptor reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  writer.join();
  EXPECT_FALSE(opened_by_check);
}

// Quotes, a dollar and a backquote in the path must reach the shell as data.
TEST_F(CustomActions, RunABrowsedProgramWhoseNameIsNotUtf8) {
  // The byte e9 followed by a space is not valid UTF-8. The percent sign must survive as well,
  // although it introduces placeholders in a command.
  const std::string program =
      make_file("caf\xe9 100%'$`\"/run", "#!/bin/sh\ntouch \"$1.ran\"\n", 0755);
  make_file("a.txt", "text");
  GtkWindow* chooser = open_chooser();
  {
    const DialogAnswer create([&](GtkDialog* editor) {
      enter_text(control(editor, "Name:"), "run");
      // The file chooser loses the buttons of a path that it is still looking up.
      const auto excused = excuse_leaks();
      Source browsing;
      // The file chooser opens while the push below is still running, so a timer started
      // beforehand looks for it every 10 ms and answers it once.
      browsing.start_timeout(10, [&] {
        GtkWindow* files = find_toplevel("Select an Application");
        if (!files)
          return true;
        choose_file(GTK_DIALOG(files), program);
        return false;
      });
      push(control(editor, "Browse the file system"));
      gtk_dialog_response(editor, GTK_RESPONSE_OK);
    });
    push(control(chooser, "Add a new"));
  }
  // The script names its output after its first argument, so a.txt.ran proves both that the
  // program ran and that it was given the selected file.
  gtk_action_activate(actions_for({"a.txt"}).front());
  EXPECT_TRUE(run_until([] { return exists("a.txt.ran"); }));
}

} // namespace
