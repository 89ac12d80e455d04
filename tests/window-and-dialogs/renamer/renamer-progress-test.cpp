#include "support/controls.h"
#include "support/plugins.h"
#include "support/test.h"
#include "window-and-dialogs/renamer/korvan-renamer-progress.h"

namespace {

class RenamerProgress : public testing::Test {
protected:
  void SetUp() override {
    start_with_plugins();
    progress = sink(KORVAN_RENAMER_PROGRESS(korvan_renamer_progress_new()));
    for (const char* name : {"2", "3", "4", "taken"})
      make_file(join_path("in", name), name);
  }

  // Returns what the error dialog said.
  std::string run(std::initializer_list<std::pair<const char*, const char*>> renames,
                  const char* button) const {
    RenamerPairs pairs;
    for (const auto& [from, to] : renames)
      pairs.push_back({listed_file(join_path("in", from)), to});
    const DialogAnswer answer([button](GtkDialog* dialog) { push(control(dialog, button)); });
    korvan_renamer_progress_run(progress, pairs);
    return answer.texts();
  }

  std::string bar_text() const {
    const char* text =
        gtk_progress_bar_get_text(GTK_PROGRESS_BAR(gtk_bin_get_child(GTK_BIN(progress.get()))));
    return text ? text : "";
  }

  Ref<KorvanRenamerProgress> progress;
};

TEST_F(RenamerProgress, SkipsOrCancelsAtAFailure) {
  EXPECT_THAT(run({{"2", "a"}, {"3", "taken"}, {"4", "b"}}, "Cancel"),
              HasSubstr("Failed to rename \"3\" to \"taken\"."));
  EXPECT_THAT(names_in("in"), ElementsAre("3", "4", "a", "taken"));
  EXPECT_THAT(run({{"3", "taken"}, {"4", "b"}}, "Skip This File"), Not(HasSubstr("Revert")));
  EXPECT_THAT(names_in("in"), ElementsAre("3", "a", "b", "taken"));
  EXPECT_THAT(run({{"3", "taken"}}, "Close"), HasSubstr("exists"));
  EXPECT_EQ(content_of("in/taken"), "taken");
}

// The bar shows the start of each run while the renames are being put in order.
TEST_F(RenamerProgress, RevertsAChainInEveryRun) {
  for (int round = 0; round < 2; ++round) {
    std::string at_start;
    run_when_idle(G_PRIORITY_DEFAULT, [this, &at_start] { at_start = bar_text(); });
    run({{"2", "1"}, {"3", "2"}, {"4", "taken"}}, "Revert Changes");
    EXPECT_EQ(at_start, "1/3");
    EXPECT_THAT(names_in("in"), ElementsAre("2", "3", "4", "taken"));
    EXPECT_EQ(content_of("in/2"), "2");
  }
}

Strings contents_in(const std::string& folder) {
  Strings contents;
  for (const std::string& name : names_in(folder))
    contents.push_back(content_of(join_path(folder, name)));
  std::ranges::sort(contents);
  return contents;
}

// Two files that swap names take a turn through a free name of the folder.
TEST_F(RenamerProgress, EndsACycleThatACancelCatchesHalfway) {
  const Ref<KorvanFile> first = listed_file("in/2");
  std::string counted;
  const Connection cancel_once = connect_signal(first, "renamed", [this, &counted] {
    if (!counted.empty())
      return;
    counted = bar_text();
    korvan_renamer_progress_cancel(progress);
  });
  const DialogAnswers answers([](GtkDialog* failed) { push_first(failed, {"Cancel"}); });
  korvan_renamer_progress_run(
      progress, {{first, "3"}, {listed_file("in/3"), "2"}, {listed_file("in/4"), "b"}});
  EXPECT_EQ(answers.texts(), "");
  // The bar counts the files, not the renames.
  EXPECT_EQ(counted, "1/3");
  EXPECT_THAT(names_in("in"), ElementsAre("2", "3", "4", "taken"));
  EXPECT_EQ(content_of("in/2"), "3");
  EXPECT_EQ(content_of("in/3"), "2");
}

// Another program takes the name that the cycle freed for the next file. However the user answers,
// no file is replaced, and the one error names the free name that still holds a file.
TEST_F(RenamerProgress, LeavesNoFileUnderAFreeNameUntold) {
  for (const char* button : {"Cancel", "Revert Changes", "Skip This File"}) {
    SCOPED_TRACE(button);
    remove_tree("in");
    for (const char* name : {"2", "3"})
      make_file(join_path("in", name), name);
    const Ref<KorvanFile> first = listed_file("in/2");
    bool taken = false;
    const Connection take_its_name = connect_signal(first, "renamed", [&taken] {
      if (!std::exchange(taken, true))
        make_file("in/2", "other");
    });
    const DialogAnswers answers([button](GtkDialog* failed) {
      push_first(failed, {button, "Close"});
    });
    korvan_renamer_progress_run(progress, {{first, "3"}, {listed_file("in/3"), "2"}});

    EXPECT_THAT(contents_in("in"), ElementsAre("2", "3", "other"));
    EXPECT_EQ(content_of("in/2"), "other");
    const std::string away = korvan_vfs_path_get_name(korvan_file_get_path(first));
    EXPECT_EQ(answers.texts(),
              "Failed to rename \"3\" to \"2\".\nFile exists.\n\nCould not rename \"" + away +
                  "\" back to \"2\": File exists.\nClose\n");
  }
}

TEST_F(RenamerProgress, RevertsALaunchersTitle) {
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Title\nExec=true\n";
  make_file("in/a.desktop", entry);
  run({{"a.desktop", "Other"}, {"4", "taken"}}, "Revert Changes");
  EXPECT_EQ(content_of("in/a.desktop"), entry);
}

// "café" in Latin-1 is not UTF-8, so its display name ends in U+FFFD.
TEST_F(RenamerProgress, RenamesAndRevertsByTheNameOnDisk) {
  const std::string latin = "caf\xe9";
  const Ref<KorvanFile> file = listed_file(make_file("in/" + latin + ".TXT", "x"));
  korvan_file_ensure_info(file);
  ASSERT_STREQ(korvan_file_get_display_name(file), "caf\uFFFD.TXT");
  const auto rename = [&](const char* name, const char* button) {
    RenamerPairs pairs{{file, name}, {listed_file("in/3"), "taken"}};
    const DialogAnswer answer([button](GtkDialog* dialog) { push(control(dialog, button)); });
    korvan_renamer_progress_run(progress, pairs);
  };

  // As Uppercase makes them, of the whole name and of the suffix.
  rename("CAF\uFFFD.TXT", "Skip This File");
  EXPECT_THAT(names_in("in"), Contains("CAF\xe9.TXT"));
  rename("CAF\uFFFD.txt", "Revert Changes");
  EXPECT_THAT(names_in("in"), Contains("CAF\xe9.TXT"));
  rename("caf\uFFFD.txt", "Skip This File");
  EXPECT_THAT(names_in("in"), Contains(latin + ".txt"));
  rename("caf\uFFFD\u00e9.txt", "Revert Changes");
  EXPECT_THAT(names_in("in"), ElementsAre("2", "3", "4", latin + ".txt", "taken"));
}

// Bytes that are not UTF-8 each show as U+FFFD, but two of them that a renamer brings together
// could make a character that the preview never showed.
TEST_F(RenamerProgress, NamesAFileAsThePreviewShowedIt) {
  struct Case {
    std::string on_disk;
    const char* proposed;
    std::string renamed;
  };
  const std::string replacements = "\uFFFD\uFFFD";
  for (const Case& example : {
           Case{"\xc3Z\xa9", "\uFFFD\uFFFD", replacements},
           Case{"\xc3"
                "a\xa9\xa9",
                "\uFFFD\uFFFD", replacements},
           Case{"\xc3Z\xa9", "\uFFFDY\uFFFD", "\xc3Y\xa9"},
       }) {
    SCOPED_TRACE(example.proposed);
    const Ref<KorvanFile> file = listed_file(make_file("in/" + example.on_disk, "x"));
    korvan_file_ensure_info(file);
    const auto rename = [&](const char* button) {
      RenamerPairs pairs{{file, example.proposed}, {listed_file("in/3"), "taken"}};
      const DialogAnswer answer([button](GtkDialog* dialog) { push(control(dialog, button)); });
      korvan_renamer_progress_run(progress, pairs);
    };
    rename("Revert Changes");
    EXPECT_THAT(names_in("in"), Contains(example.on_disk));
    rename("Skip This File");
    ASSERT_THAT(names_in("in"), Contains(example.renamed));
    remove_tree("in/" + example.renamed);
  }
}

} // namespace
