/*
 * Tests the model behind the rename dialog without any window, by giving it a renamer and files
 * and reading back the proposed names and conflict marks. New names are computed in pending
 * callbacks, so the helper that reads them lets those run first; a test that asks whether renaming
 * is possible needs that step before it. Each test then changes the mode, the rows or the files
 * and checks that the names are worked out again.
 */
#include "support/controls.h"
#include "support/plugins.h"
#include "support/test.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

#include <utime.h>

namespace {

class RenamerModel : public testing::Test {
protected:
  void SetUp() override {
    start_with_plugins();
    model = korvan_renamer_model_new();
  }

  // Passes the property names and values on to g_object_set, which cannot check them, so each
  // value must have the C type of its property. The leading help-url gives the call a first
  // property even when no others are passed.
  template <typename... Properties> void use(const char* kind, Properties... properties) {
    const Ref<KorvanxRenamer> renamer = builtin_renamer(kind);
    g_object_set(renamer, "help-url", nullptr, properties..., nullptr);
    korvan_renamer_model_set_renamer(model, renamer);
  }

  // Reuses a file that exists and creates one that does not, so a repeated name means the same
  // file. All names get the same position, and -1 appends.
  void add(const Strings& names, int position = -1) const {
    for (const std::string& name : names)
      korvan_renamer_model_insert(model, listed_file(exists(name) ? name : make_file(name)).get(),
                                  position);
  }

  // Names in conflict come with a '!'.
  Strings new_names() const {
    run_pending();
    Strings names = column_texts(model, KORVAN_RENAMER_MODEL_COLUMN_NEWNAME);
    for (size_t i = 0; GtkTreeIter & row : rows_of(GTK_TREE_MODEL(model.get())))
      names[i++] +=
          cell_value<bool>(GTK_TREE_MODEL(model.get()), &row, KORVAN_RENAMER_MODEL_COLUMN_CONFLICT)
              ? "!"
              : "";
    return names;
  }

  bool can_rename() const { return korvan_renamer_model_get_can_rename(model); }

  Ref<KorvanRenamerModel> model;
};

TEST_F(RenamerModel, HandsTheRenamerThePartThatTheModeNames) {
  use("Case", "mode", 1);
  // The second "e" is a file that the model already has, so five names make four rows.
  add({"a.b.c", ".d", "e", "f.", "e"});
  EXPECT_THAT(new_names(), ElementsAre("A.B.c", ".D", "E", "F."));
  korvan_renamer_model_set_mode(model, KORVAN_RENAMER_MODE_SUFFIX);
  // Only "a.b.c" has a suffix, namely "c". The others have none to hand over, so their new names
  // are empty.
  EXPECT_THAT(new_names(), ElementsAre("a.b.C", "", "", ""));
  korvan_renamer_model_set_mode(model, KORVAN_RENAMER_MODE_BOTH);
  EXPECT_THAT(new_names(), ElementsAre("A.B.C", ".D", "E", "F."));
}

TEST_F(RenamerModel, FindsConflictsWithinAFolderAndLetsGoOfThem) {
  use("Case");
  add({"Ab", "other/AB"});
  // Both files become "ab", but they lie in different folders and so do not conflict.
  EXPECT_THAT(new_names(), ElementsAre("ab", "ab"));
  EXPECT_TRUE(can_rename());

  // Now three files of one folder want the name "ab". Destroying aB still leaves two; renaming ab
  // to C, which gives "c", ends the last conflict.
  add({"ab", "aB"});
  EXPECT_THAT(new_names(), ElementsAre("ab!", "ab", "ab!", "ab!"));
  EXPECT_FALSE(can_rename());

  korvan_file_destroy(listed_file("aB").get());
  EXPECT_THAT(new_names(), ElementsAre("ab!", "ab", "ab!"));
  ASSERT_TRUE(korvan_file_rename(listed_file("ab").get(), "C", nullptr));
  EXPECT_THAT(new_names(), ElementsAre("ab", "ab", "c"));
  EXPECT_TRUE(can_rename());
}

TEST_F(RenamerModel, RenumbersAfterInsertingReorderingAndRemoving) {
  use("Number", "text", "");
  add({"a", "c", "d", "e"});
  // Lets the first numbers be computed, so that inserting b has to renumber the rows after it.
  run_pending();
  add({"b"}, 1);
  EXPECT_THAT(new_names(), ElementsAre("1a", "2b", "3c", "4d", "5e"));

  OwnedList<GtkTreePath> moved;
  for (const int row : {0, 2, 4})
    moved.adopt_back(row_path(row).release());
  // Moves a, c and e to position 2, counted before they are taken out: b stays in front of that
  // place and d behind it, which gives b, a, c, e, d.
  korvan_renamer_model_reorder(model, moved, 2);
  EXPECT_THAT(new_names(), ElementsAre("1b", "2a", "3c", "4e", "5d"));
  korvan_renamer_model_remove(model, row_path(0).get());
  EXPECT_THAT(new_names(), ElementsAre("1a", "2c", "3e", "4d"));
}

TEST_F(RenamerModel, ComputesNothingWhileFrozen) {
  use("Case");
  korvan_renamer_model_set_frozen(model, true);
  add({"A"});
  EXPECT_THAT(new_names(), ElementsAre(""));
  korvan_renamer_model_set_frozen(model, false);
  // Thawing only schedules the work, so renaming stays impossible until the pending callbacks have
  // run.
  EXPECT_FALSE(can_rename());
  EXPECT_THAT(new_names(), ElementsAre("a"));
  EXPECT_TRUE(can_rename());
  korvan_renamer_model_clear(model);
  run_pending();
  EXPECT_FALSE(can_rename());
}

TEST_F(RenamerModel, WorksFromTrueTimesAndLauncherTitles) {
  // This time falls in January 2008, far enough from New Year for the year to be the same in every
  // time zone.
  const utimbuf times{.actime = 1'200'000'000, .modtime = 1'200'000'000};
  utime(make_file("a").c_str(), &times);
  utime(
      make_file("b.desktop", "[Desktop Entry]\nType=Application\nName=Title\nExec=true\n").c_str(),
      &times);
  use("Date", "mode", 2, "format", "%Y");
  add({"a", "b.desktop"});
  // The launcher goes by the Name in its entry, so the date is put before "Title" and not before
  // "b.desktop".
  EXPECT_THAT(new_names(), ElementsAre("2008a", "2008Title"));
}

} // namespace
