/*
 * Tests two stores against the files they keep on disk. The preferences tests change values
 * through the object or rewrite the settings file by hand, then check that each side follows the
 * other. The Metafile tests store and fetch values per path and open the database directly to
 * compare the raw bytes. Both rely on run_pending or run_until where saving or noticing a change
 * happens later.
 */
#include "model-and-views/model/korvan-preferences.h"
#include "support/model-test.h"

#include <fcntl.h>
#include <tdb.h>

namespace {

using namespace std::string_literals;
using Preferences = ModelTest;

constexpr const char* settings_file = ".config/Korvan/korvanrc";

// Replaces the whole file, so settings not among the given lines are absent from it.
void write_settings(const std::string& lines) {
  make_file(settings_file, "[Configuration]\n" + lines);
}

TEST_F(Preferences, AChangeIsSavedWithEverySettingAndReadBack) {
  {
    const Ref<KorvanPreferences> preferences = korvan_preferences_get();
    // 640 is what the setting falls back to, so this changes nothing and no file is written.
    korvan_preferences_set_value("last-window-width", 640);
    run_pending();
    EXPECT_FALSE(exists(settings_file));

    korvan_preferences_set_value("last-sort-order", GTK_SORT_DESCENDING);
    run_pending();
    EXPECT_THAT(content_of(settings_file), HasSubstr("\nLastSortOrder=GTK_SORT_DESCENDING\n"));
    // Still pending when the last reference goes.
    korvan_preferences_set_value("last-view", "KorvanDetailsView");
  }
  // These settings were not touched, yet they are saved along with the changed ones.
  for (const char* line : {"MouseUpMenu=FALSE", "MiscSingleClickTimeout=500", "DefaultView=void",
                           "TreeIconSize=KORVAN_ICON_SIZE_SMALLEST"})
    EXPECT_THAT(content_of(settings_file), HasSubstr("\n"s + line + "\n"));
  EXPECT_EQ(korvan_preferences_get_value("last-sort-order"), GTK_SORT_DESCENDING);
  EXPECT_EQ(get_property<std::string>(korvan_preferences_get().get(), "last-view"),
            "KorvanDetailsView");
}

TEST_F(Preferences, HandEditedTextsGiveValidValues) {
  write_settings(
      "ShowToolbar=yes\nMiscFoldersFirst=FALSE\nLastWindowWidth=abc\nMiscDateStyle=short\n");
  // The width abc is no number: a message naming the setting is expected, and the value falls back
  // to 640.
  const ExpectedLog expected("last-window-width");
  const Ref<KorvanPreferences> preferences = korvan_preferences_get();
  EXPECT_TRUE(korvan_preferences_get_value("show-toolbar"));
  EXPECT_FALSE(korvan_preferences_get_value("misc-folders-first"));
  EXPECT_EQ(korvan_preferences_get_value("last-window-width"), 640);
  EXPECT_EQ(korvan_preferences_get_value("misc-date-style"), KORVAN_DATE_STYLE_ISO);
}

TEST_F(Preferences, OutsideEditsAreFollowedAlsoAfterOurOwnSave) {
  const Ref<KorvanPreferences> preferences = korvan_preferences_get();
  const auto follows_edit = [&](int height) {
    write_settings(format_text("LastWindowHeight=%d\nShowToolbar=FALSE\n", height));
    return run_until([&] { return korvan_preferences_get_value("last-window-height") == height; });
  };
  // Both edits carry the same toolbar value, so reading them must not notify.
  const SignalCount unchanged_notified(preferences, "notify::show-toolbar");
  EXPECT_TRUE(follows_edit(111));
  korvan_preferences_set_value("last-window-width", 777);
  run_pending();
  EXPECT_TRUE(follows_edit(222));

  run_pending();
  // The second edit has no width line. The value set earlier stays in memory, and following the
  // edit does not write it back to the file.
  EXPECT_EQ(korvan_preferences_get_value("last-window-width"), 777);
  EXPECT_THAT(content_of(settings_file), Not(HasSubstr("777")));
  EXPECT_EQ(unchanged_notified(), 0);
}

class Metafile : public ModelTest {
protected:
  static constexpr auto view_type = KORVAN_METAFILE_KEY_VIEW_TYPE;
  static constexpr auto own = KORVAN_METAFILE_SCOPE_PATH;

  static void store(const char* path, KorvanMetafileKey key, const char* value,
                    KorvanMetafileScope scope = own) {
    korvan_metafile_store(korvan_metafile_get_default().get(), path_of(path).get(), key, value,
                          "default", scope);
  }

  static std::string fetch(const char* path, KorvanMetafileKey key = view_type) {
    return korvan_metafile_fetch(korvan_metafile_get_default().get(), path_of(path).get(), key,
                                 "default");
  }

  // Lends the string's own buffer without its terminator, so the string must outlive the use of
  // the result.
  static TDB_DATA data_of(std::string& text) {
    return {reinterpret_cast<unsigned char*>(text.data()), text.size()};
  }

  // The record as the file holds it, after replacing it if a new one is given.
  static OptionalText record(std::string name, OptionalText replacement = {}) {
    // Opened without O_CREAT, so the database must exist already: some store() has to come first.
    tdb_context* database =
        tdb_open(in_home(".cache/Korvan/metafile.tdb").c_str(), 0, 0, O_RDWR, 0);
    const ScopeExit close([=] { tdb_close(database); });
    if (replacement)
      tdb_store(database, data_of(name), data_of(*replacement), TDB_REPLACE);
    const TDB_DATA data = tdb_fetch(database, data_of(name));
    // tdb_fetch allocates the bytes and leaves freeing them to the caller; a null pointer means
    // there is no such record.
    const Owned<guchar> bytes(data.dptr);
    return bytes ? OptionalText(std::string(data.dptr, data.dptr + data.dsize)) : std::nullopt;
  }
};

TEST_F(Metafile, RecordsArePaddedEntriesNewestFirst) {
  // An entry is a key byte, the text and its terminator, padded to a multiple of four: 1 + 2 + 1
  // needs no padding, while abc takes 5 bytes and is filled up to 8.
  store("/data", view_type, "ab");
  EXPECT_EQ(record("/data"), "\1ab\0"s);
  store("/data", KORVAN_METAFILE_KEY_EMBLEMS, "xyz");
  store("/data", view_type, "abc");
  EXPECT_EQ(record("/data"), "\1abc\0\0\0\0\0xyz\0\0\0\0"s);

  // Storing the default removes the entry and leaves the others. When the last entry goes, so does
  // the record.
  store("/data", view_type, "default");
  EXPECT_EQ(fetch("/data", KORVAN_METAFILE_KEY_EMBLEMS), "xyz");
  store("/data", KORVAN_METAFILE_KEY_EMBLEMS, "default");
  EXPECT_EQ(record("/data"), std::nullopt);

  store("trash:///0-a", view_type, "ab");
  EXPECT_EQ(record("trash:///0-a"), "\1ab\0"s);
}

TEST_F(Metafile, SettingsAreHandedDownButEmblemsAreNot) {
  store("/data", view_type, "children", KORVAN_METAFILE_SCOPE_CHILDREN);
  store("/data", view_type, "deep", KORVAN_METAFILE_SCOPE_DESCENDANTS);
  store("/data/own", view_type, "own");
  store("/data", KORVAN_METAFILE_KEY_EMBLEMS, "emblem", own | KORVAN_METAFILE_SCOPE_CHILDREN);
  EXPECT_TRUE(record("/data/*/") && record("/data/**/"));

  // Values for children and descendants do not apply to the folder itself. Its direct children get
  // the first kind, deeper paths the second, and a path's own value wins over both.
  EXPECT_EQ(fetch("/data"), "default");
  EXPECT_EQ(fetch("/data/a"), "children");
  EXPECT_EQ(fetch("/data/own"), "own");
  EXPECT_EQ(fetch("/data/own/a/b"), "deep");
  EXPECT_EQ(fetch("/data/a", KORVAN_METAFILE_KEY_EMBLEMS), "default");
}

TEST_F(Metafile, ACorruptRecordIsAbsentUntilItIsReplaced) {
  // Creates the database that record() opens next.
  store("/other", view_type, "x");
  // The first text is 6 bytes long, not a multiple of four; the second has the right length but no
  // terminator. Storing another key then discards the broken bytes and does not add to them.
  for (const std::string& corrupt : {"\1abcd\0"s, "\1abc"s}) {
    record("/data", corrupt);
    EXPECT_EQ(fetch("/data"), "default");
    store("/data", KORVAN_METAFILE_KEY_GEOMETRY, "g");
    EXPECT_EQ(record("/data"), "\3g\0\0"s);
  }
}

TEST_F(Metafile, WithoutADatabaseEverythingIsTheDefault) {
  // A folder in the database's place makes opening fail, so the stored value is lost and fetch
  // gives the caller's default.
  make_folder(".cache/Korvan/metafile.tdb");
  const ExpectedLog expected("Failed to open metafile database in ");
  store("/data", view_type, "ab");
  EXPECT_EQ(fetch("/data"), "default");
}

} // namespace
