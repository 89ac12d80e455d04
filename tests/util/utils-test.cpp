/*
 * Checks small helpers: making nested folders, binding translations, choosing a localized file and
 * expanding variables. Several tests change the state of the whole process, such as the umask, the
 * locale or the environment, and then compare results that depend on it.
 */
#include "support/test.h"
#include "util/zelk-utils.h"

#include <sys/stat.h>

#include <clocale>

namespace {

mode_t mode_of(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & ALLPERMS;
}

TEST(Mkdirhier, MakesLongPathsWithUsableParentsUnderAnyUmask) {
  // Root could create folders below an unwritable parent, which would hide a wrong parent mode.
  become_unprivileged();
  std::string path = in_home("top");
  while (path.size() < 2000)
    path += "/" + std::string(100, 'x');

  const mode_t usual = umask(0277);
  EXPECT_TRUE(zelk_mkdirhier((path + "/").c_str(), 0755, nullptr));
  // umask returns the mask it replaces, so this line restores the usual one and also shows that
  // the call left 0277 in place.
  EXPECT_EQ(umask(usual), 0277U);
  // 0755 under the mask 0277 leaves 0500, in which nothing could be created. Parents therefore get
  // 0700, and the last folder keeps 0500.
  EXPECT_EQ(mode_of(in_home("top")), 0700U);
  EXPECT_EQ(mode_of(path), 0500U);
  EXPECT_TRUE(zelk_mkdirhier(path.c_str(), 0755, nullptr));
}

TEST(Mkdirhier, FailsAtAFile) {
  const std::string path = make_file("file") + "/below";
  Error error;
  EXPECT_FALSE(zelk_mkdirhier(path.c_str(), 0700, error.out()));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_NOTDIR));
  EXPECT_EQ(error.message(), "Error creating directory '" + path + "': Not a directory");
}

TEST(Translations, TheLibraryKeepsTheProgramsBinding) {
  zelk_textdomain("Sorbanel", "/opt/x/share/locale", nullptr);
  EXPECT_THAT(zelk_get_license_text(ZELK_LICENSE_TEXT_GPL), HasSubstr("GNU General Public"));
  EXPECT_STREQ(bindtextdomain("Sorbanel", nullptr), "/opt/x/share/locale");
}

TEST(Locale, ScoresByWhatIsLeftOver) {
  EXPECT_EQ(zelk_locale_match("de_DE", "de_DE"), 50U);
  EXPECT_EQ(zelk_locale_match("de@euro", "de"), 3U);
  EXPECT_EQ(zelk_locale_match("de_DE.UTF-8", "de_DE"), 2U);
  EXPECT_EQ(zelk_locale_match("de_DE", "de"), 1U);
  EXPECT_EQ(zelk_locale_match("de", "de_DE"), 0U);
  // A common beginning is not enough: what is left over must start at a separator.
  EXPECT_EQ(zelk_locale_match("den", "de"), 0U);
}

TEST(Locale, FindsTheVariantOfAFile) {
  ASSERT_NE(setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
  const std::string plain = in_home("readme");
  EXPECT_EQ(zelk_get_file_localized(plain.c_str()), plain);
  make_file("readme.C");
  make_folder("readme.C.UTF-8");
  // readme.C.UTF-8 fits the locale better but is a folder, so the file lookup falls back to
  // readme.C.
  EXPECT_EQ(zelk_get_file_localized(plain.c_str()), plain + ".C");
  EXPECT_EQ(zelk_get_dir_localized(plain.c_str()), plain + ".C.UTF-8");

  char buffer[PATH_MAX];
  const std::string templates = in_home("%F.%L") + ":" + in_home("%F.%l");
  const auto search = [&](size_t size) {
    return optional_text(
        zelk_get_path_localized(buffer, size, templates.c_str(), "readme", G_FILE_TEST_IS_REGULAR));
  };
  EXPECT_EQ(search(sizeof buffer), plain + ".C");
  EXPECT_EQ(search(8), std::nullopt);
}

TEST(Environment, ExpandsTheHomeAndKnownVariables) {
  zelk_putenv("OUTER=kept");
  zelk_setenv("OUTER", "lost", false);
  const char* const given[] = {"INNER=given", nullptr};

  // INNER comes from the given list and OUTER from the environment; an unknown name and a lone
  // dollar sign stay as written.
  EXPECT_EQ(zelk_expand_variables("~/$INNER-$OUTER $UNKNOWN$", given),
            in_home("given-kept $UNKNOWN$"));
  EXPECT_EQ(zelk_expand_variables("~root/x", nullptr), "/root/x");
  EXPECT_EQ(zelk_expand_variables("~no-such-user/x", nullptr), "~no-such-user/x");
}

} // namespace
