/*
 * Checks which folders are searched for a resource type and what a lookup, a pattern or a save
 * location finds or creates there. The variables and the pushed paths make up the list of folders,
 * and the calls then go through that list. A slash at the end of a name asks for a folder.
 */
#include "support/test.h"
#include "util/zelk-resource.h"

namespace {

TEST(Resource, EmptyOrUnsetVariablesGiveTheDefaults) {
  // Set but empty has to count the same as unset.
  g_setenv("XDG_DATA_HOME", "", true);
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
    g_unsetenv(variable);

  EXPECT_THAT(zelk_resource_dirs(ZELK_RESOURCE_DATA),
              ElementsAre(in_home(".local/share"), "/usr/share", "/usr/local/share"));
  EXPECT_THAT(zelk_resource_dirs(ZELK_RESOURCE_CONFIG),
              ElementsAre(in_home(".config"), "/etc/xdg", "/etc/zelk4"));
}

TEST(Resource, SearchListsAreCleanedUp) {
  g_setenv("XDG_DATA_HOME", in_home("data/").c_str(), true);
  // The slash at the end goes, the relative entry is ignored and the second /opt/share is dropped.
  g_setenv("XDG_DATA_DIRS", "/opt/share/:relative:/usr/share:/opt/share", true);

  EXPECT_THAT(zelk_resource_dirs(ZELK_RESOURCE_DATA),
              ElementsAre(in_home("data"), "/opt/share", "/usr/share"));
  EXPECT_THAT(zelk_resource_dirs(ZELK_RESOURCE_ICONS),
              ElementsAre(in_home("data/icons"), in_home(".icons"), "/opt/share/icons",
                          "/usr/share/icons", "/usr/share/pixmaps", "/usr/local/share/pixmaps",
                          "/usr/share/share/pixmaps"));
  EXPECT_TRUE(exists("data"));
}

TEST(Resource, LookupsAndMatchesTellFilesFromFolders) {
  const auto type = ZELK_RESOURCE_CACHE;
  for (const char* name : {"one/thing/a.rc", "one/thing/b.txt", "two/thing", "three/thing/a.rc",
                           "three/thing/folder.rc/c"})
    make_file(name);
  for (const char* folder : {"one", "two", "three"})
    zelk_resource_push_path(type, in_home(folder).c_str());

  // one/thing is a folder, so the search for a file passes on to two.
  EXPECT_EQ(zelk_resource_lookup(type, "thing"), in_home("two/thing"));
  EXPECT_THAT(zelk_resource_lookup_all(type, "thing/"),
              ElementsAre(in_home("one/thing/"), in_home("three/thing/")));
  // Both one and three hold thing/a.rc, hence the double when duplicates are allowed; folder.rc is
  // no file.
  EXPECT_THAT(zelk_resource_match(type, "th*/*.rc", false),
              ElementsAre("thing/a.rc", "thing/a.rc"));
  EXPECT_THAT(zelk_resource_match(type, "th*/*.rc", true), ElementsAre("thing/a.rc"));
  EXPECT_THAT(zelk_resource_match(type, "thing/*/", true), ElementsAre("thing/folder.rc/"));

  zelk_resource_pop_path(type);
  // The path pushed last is popped first, and folder.rc/c was in three alone.
  EXPECT_EQ(zelk_resource_lookup(type, "thing/folder.rc/c"), std::nullopt);
}

TEST(Resource, SaveLocationsCreateOnlyTheFolders) {
  const auto type = ZELK_RESOURCE_CONFIG;
  const std::string home = zelk_resource_save_location(type, nullptr, false).value_or("");

  EXPECT_EQ(zelk_resource_save_location(type, "App/rc", false), home + "/App/rc");
  EXPECT_FALSE(exists(home + "/App"));
  EXPECT_EQ(zelk_resource_save_location(type, "App/rc", true), home + "/App/rc");
  EXPECT_EQ(zelk_resource_save_location(type, "App/sub/", true), home + "/App/sub/");
  // The file rc is not made, while the slash after sub had it made as a folder.
  EXPECT_THAT(names_in(home + "/App"), ElementsAre("sub"));

  make_file(home + "/file");
  EXPECT_EQ(zelk_resource_save_location(type, "file/rc", true), std::nullopt);
}

} // namespace
