/*
 * Puts rc text into a file in the test's home, opens it through the simple or the layered
 * interface, and compares either the values read or the bytes written back. Changes stay in memory
 * until the object is flushed or released, so the write tests release it before they look at the
 * file. Lookups go by the current group, which has to be selected first.
 */
#include "support/test.h"
#include "util/zelk-rc-simple.h"

#include <sys/resource.h>

#include <csignal>

namespace {

Owned<ZelkRc> open_text(std::string_view text, bool readonly = true) {
  return zelk_rc_simple_open(make_file("test.rc", text).c_str(), readonly);
}

std::string read(const Owned<ZelkRc>& rc, const char* key) {
  return zelk_rc_read_entry(rc.get(), key, "<none>");
}

TEST(Rc, ParsesGroupsAndEntriesAndSkipsTheRest) {
  // Skipped are the comment, the header without a closing bracket, the line without an equals
  // sign, the empty key and the empty locale in t[]. The second [G] goes on with the first, which
  // is how k2 joins k.
  const auto rc = open_text("a=1\n# c=2\n [G] tail\n k = v  \r\n[broken\nnothing\n=x\nt[]=1\n"
                            "e=\\ x\\t\\q\\ \nlast=end\\\n[H]\n[G]\nk2==");

  EXPECT_THAT(zelk_rc_get_groups(rc.get()), ElementsAre("[NULL]", "G", "H"));
  EXPECT_EQ(zelk_rc_get_group(rc.get()), nullptr);
  EXPECT_EQ(read(rc, "a"), "1");
  EXPECT_EQ(zelk_rc_get_entries(rc.get(), "G"), Strings({"k", "e", "last", "k2"}));
  EXPECT_EQ(zelk_rc_get_entries(rc.get(), "missing"), std::nullopt);

  zelk_rc_set_group(rc.get(), "G");
  EXPECT_EQ(read(rc, "a"), "<none>");
  EXPECT_EQ(read(rc, "k"), "v");
  // An escaped blank survives the trimming at both ends, \t becomes a tab, and the unknown \q
  // keeps its backslash.
  EXPECT_EQ(read(rc, "e"), " x\t\\q ");
  EXPECT_EQ(read(rc, "last"), "end\\");
  EXPECT_EQ(read(rc, "k2"), "=");
}

TEST(Rc, ReadsTypedValues) {
  const auto rc = open_text("on=YES\noff=1\nn=-12px\nhuge=99999999999\nlist=a;;b\n");

  EXPECT_TRUE(zelk_rc_read_bool_entry(rc.get(), "on", false));
  EXPECT_FALSE(zelk_rc_read_bool_entry(rc.get(), "off", true));
  EXPECT_TRUE(zelk_rc_read_bool_entry(rc.get(), "missing", true));
  EXPECT_EQ(zelk_rc_read_int_entry(rc.get(), "n", 7), -12);
  // 99999999999 does not fit a 32-bit int, so the fallback is given and not a cut-off number.
  EXPECT_EQ(zelk_rc_read_int_entry(rc.get(), "huge", 7), 7);
  EXPECT_EQ(zelk_rc_read_list_entry(rc.get(), "list", ";"), Strings({"a", "", "b"}));
  EXPECT_EQ(zelk_rc_read_list_entry(rc.get(), "missing", ";"), std::nullopt);
}

TEST(Rc, ChoosesTheClosestTranslation) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE", "exact"}, {"de_DE.UTF-8", "exact"}, {"de_AT", "language"}, {"fr", "plain"}};
  for (const auto& [locale, expected] : cases) {
    ZelkRcSimple rc("", true);
    rc.locale = locale;
    // The French entry stands before the plain one it would translate and is ignored, so fr gets
    // plain.
    rc.parse("Name[fr]=too early\nName=plain\nName[de_DE]=exact\nName[de]=language\n");
    EXPECT_STREQ(zelk_rc_read_entry(&rc, "Name", nullptr), expected) << locale;
    EXPECT_STREQ(zelk_rc_read_entry_untranslated(&rc, "Name", nullptr), "plain");
  }
}

TEST(Rc, WritesBackAllLanguagesAndNoEmptyGroup) {
  auto rc = open_text("top=1\n[G]\nName=a\nName[fr]=f\nName[de]=d\ngone=1\n[Old]\nx=1\n", false);
  // This text has to outlive the overwriting of its entry: it is compared after top has become 2.
  const char* before = zelk_rc_read_entry(rc.get(), "top", nullptr);
  zelk_rc_write_int_entry(rc.get(), "top", 2);
  zelk_rc_set_group(rc.get(), "Empty");
  zelk_rc_set_group(rc.get(), "G");
  zelk_rc_write_list_entry(rc.get(), "list", {"x", "y"}, nullptr);
  zelk_rc_delete_entry(rc.get(), "gone");
  zelk_rc_delete_group(rc.get(), "Old");
  EXPECT_STREQ(before, "1");
  rc.reset();

  // Translations come back sorted by locale, de before fr, and the group that was merely selected
  // leaves no header.
  EXPECT_EQ(content_of("test.rc"), "top=2\n\n[G]\nName=a\nName[de]=d\nName[fr]=f\nlist=x,y\n\n");
}

TEST(Rc, EveryValueSurvivesAWriteAndARead) {
  // Trimming, line splitting or unescaping would alter these values. The long one would show up as
  // a second key if lines were read in pieces of a fixed size.
  const Strings values = {
      "",     " ",       "  a b  ", "\ta\n\r", "a\\",
      "a\\ ", "\\n\\\\", "\fa \f",  " \t ",    std::string(20000, 'x') + "evil=1"};
  for (const std::string& value : values) {
    // The temporary object is released at the end of this statement, which writes the file before
    // it is opened again.
    zelk_rc_write_entry(open_text("", false).get(), "key", value.c_str());
    const auto rc = zelk_rc_simple_open(in_home("test.rc").c_str(), true);
    EXPECT_EQ(read(rc, "key"), value);
    EXPECT_EQ(zelk_rc_get_entries(rc.get(), nullptr), Strings{"key"});
  }
}

TEST(Rc, WritesNothingWhenReadOnlyOrRolledBack) {
  EXPECT_EQ(zelk_rc_simple_open(in_home("missing").c_str(), true), nullptr);
  for (const bool readonly : {true, false}) {
    auto rc = open_text("a = 1", readonly);
    zelk_rc_write_entry(rc.get(), "a", "2");
    EXPECT_EQ(zelk_rc_is_dirty(rc.get()), !readonly);
    zelk_rc_rollback(rc.get());
    rc.reset();
    EXPECT_EQ(content_of("test.rc"), "a = 1");
  }
}

TEST(Rc, AFailedFlushKeepsTheOldFileAndStaysDirty) {
  const auto rc = zelk_rc_simple_open(make_file("rc/file", "a=1\n").c_str(), false);
  zelk_rc_write_entry(rc.get(), "a", std::string(100'000, 'x').c_str());
  {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{50'000, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const ExpectedLog complaint("Unable to write to file");
    zelk_rc_flush(rc.get());
    setrlimit(RLIMIT_FSIZE, &usual);
  }
  EXPECT_TRUE(zelk_rc_is_dirty(rc.get()));
  EXPECT_EQ(content_of("rc/file"), "a=1\n");
  EXPECT_THAT(names_in("rc"), ElementsAre("file"));

  // The change is still held, so it can be written now that the limit is lifted.
  zelk_rc_flush(rc.get());
  EXPECT_FALSE(zelk_rc_is_dirty(rc.get()));
}

TEST(RcConfig, TheUsersFileLiesOverTheSystemsAndTakesTheChanges) {
  make_file("locked/App/rc", "[G]\nb=locked\n", 0);
  make_file("system/App/rc", "[S]\ns=1\n[G]\na=system\nb=system\n");
  zelk_resource_push_path(ZELK_RESOURCE_CONFIG, in_home("locked").c_str());
  zelk_resource_push_path(ZELK_RESOURCE_CONFIG, in_home("system").c_str());
  // Mode 0 does not stop root, so the locked file becomes unreadable with this step.
  become_unprivileged();
  const ExpectedLog complaint("Failed to parse file " + in_home("locked/App/rc"));

  auto rc = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, "App/rc", false);
  zelk_rc_set_group(rc.get(), "G");
  zelk_rc_write_entry(rc.get(), "b", "user");
  rc.reset();
  EXPECT_EQ(content_of(join_path(g_get_user_config_dir(), "App/rc")), "[G]\nb=user\n\n");

  rc = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, "App/rc", true);
  zelk_rc_set_group(rc.get(), "G");
  EXPECT_EQ(read(rc, "a"), "system");
  EXPECT_EQ(read(rc, "b"), "user");
  EXPECT_THAT(zelk_rc_get_groups(rc.get()), ElementsAre("[NULL]", "G", "S"));
  // The user's entries come first, then those the system adds; b is listed once.
  EXPECT_EQ(zelk_rc_get_entries(rc.get(), "G"), Strings({"b", "a"}));
}

} // namespace
