/*
 * Checks which applications are offered for a type, in what order, and how defaults and added
 * commands are stored. The order comes from defaults.list in the user's folder, mimeinfo.cache in
 * the sandbox and the parents of the type. The database keeps these lists loaded, so a change that
 * others make to a file may show only after the main loop has run, while changes made through the
 * database show at once.
 */
#include "fixture.h"

#include <sys/resource.h>

#include <csignal>

namespace {

class ApplicationLists : public AppsTest {
protected:
  ApplicationLists() {
    // The commands differ because entries with the same name and command are listed as one.
    for (const std::string name : {"a", "b", "c", "d"})
      install(name + ".desktop", "Exec=true " + name);
  }

  Ref<KorvanVfsMimeInfo> type(const char* name) {
    return korvan_vfs_mime_database_get_info(database, name);
  }

  Strings ids_for(const char* name) {
    Strings ids;
    for (auto* application : korvan_vfs_mime_database_get_applications(database, type(name).get()))
      ids.emplace_back(korvan_vfs_mime_application_get_desktop_id(application));
    return ids;
  }

  std::string default_for(const char* name) {
    const auto application =
        korvan_vfs_mime_database_get_default_application(database, type(name).get());
    return application ? korvan_vfs_mime_application_get_desktop_id(application) : "";
  }

  bool set_default(const char* name, const char* id) {
    const auto application = korvan_vfs_mime_application_new_from_desktop_id(id);
    return korvan_vfs_mime_database_set_default_application(database, type(name).get(), application,
                                                            error.out());
  }

  Ref<KorvanVfsMimeApplication> add(const char* name, const char* exec,
                                    const char* type_name = "application/x-up") {
    return korvan_vfs_mime_database_add_application(database, type(type_name).get(), name, exec,
                                                    error.out());
  }

  KorvanVfsMimeDatabase* const database = _korvan_vfs_mime_database();
  const std::string defaults = user_file("defaults.list");
  Error error;
};

TEST_F(ApplicationLists, PutDefaultsFirstAndATypeBeforeItsParents) {
  install("twin.desktop", "Exec=true a");
  // The second line for x-up decides. It has leading blanks, an id that is not installed and an
  // empty one, and still makes b.desktop the default.
  make_file(defaults, "[Default Applications]\nApplication/x-up=d.desktop\n  "
                      "application/x-up=gone.desktop;;b.desktop c.desktop\n");
  make_file(in_sandbox("share/applications/mimeinfo.cache"),
            "application/octet-stream=d.desktop;\napplication/x-up=c.desktop;b.desktop;\n"
            "made/alias=a.desktop;twin.desktop;\n");
  // b is the default of the parent x-up and goes first. Then comes a, which the cache lists for
  // the child under its alias, while twin repeats the command of a and is left out. The parent
  // adds c, and application/octet-stream at the end adds d.
  EXPECT_THAT(ids_for("made/child"),
              ElementsAre("b.desktop", "a.desktop", "c.desktop", "d.desktop"));
  EXPECT_EQ(default_for("made/child"), "b.desktop");
  // made/other names no parent, so it gets d by way of application/octet-stream.
  EXPECT_EQ(default_for("made/other"), "d.desktop");
}

TEST_F(ApplicationLists, FollowFilesThatAppearOrAreReplaced) {
  // Asking first gets the lists loaded while the file is absent; the loop then makes it appear,
  // and after that replaces it.
  EXPECT_EQ(default_for("application/x-up"), "");
  for (const std::string id : {"a.desktop", "b.desktop"}) {
    ASSERT_TRUE(replace_file(defaults.c_str(), "application/x-up=" + id, nullptr));
    EXPECT_TRUE(run_until([&] { return default_for("application/x-up") == id; })) << id;
  }
}

TEST_F(ApplicationLists, SettingADefaultKeepsWhatOthersHaveJustWritten) {
  // Loads the defaults before the file exists. Setting a default from that stale copy would lose
  // the made/other line.
  EXPECT_EQ(default_for("application/x-up"), "");
  make_file(defaults, "application/x-up=a.desktop;b.desktop\nmade/other=c.desktop\n");
  ASSERT_TRUE(set_default("application/x-up", "b.desktop"));
  EXPECT_EQ(default_for("application/x-up"), "b.desktop");
  // The chosen id moves to the front and the other one stays behind it.
  EXPECT_EQ(content_of(defaults),
            "[Default Applications]\napplication/x-up=b.desktop;a.desktop\nmade/other=c.desktop\n");
}

TEST_F(ApplicationLists, AFailedWriteLeavesTheOldDefaults) {
  make_file(defaults, "application/x-up=a.desktop\n");
  const Strings before = names_in(user_file(""));
  std::signal(SIGXFSZ, SIG_IGN);
  // The group header alone takes 23 bytes with its newline, so the new file cannot be written
  // within 30.
  rlimit limit{30, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool succeeded = set_default("application/x-up", "b.desktop");
  limit.rlim_cur = RLIM_INFINITY;
  setrlimit(RLIMIT_FSIZE, &limit);

  EXPECT_FALSE(succeeded);
  EXPECT_EQ(content_of(defaults), "application/x-up=a.desktop\n");
  EXPECT_EQ(names_in(user_file("")), before);
}

TEST_F(ApplicationLists, ShowAddedAndRemovedCommandsAtOnce) {
  EXPECT_THAT(ids_for("application/x-up"), IsEmpty());
  const auto first = add("foo", "true 1");
  ASSERT_TRUE(first && add("foo", "true 2"));
  EXPECT_THAT(ids_for("application/x-up"),
              UnorderedElementsAre("foo-usercreated.desktop", "foo-usercreated-1.desktop"));
  EXPECT_EQ(content_of(user_file("foo-usercreated.desktop")),
            "[Desktop Entry]\nEncoding=UTF-8\nType=Application\nNoDisplay=true\nName=foo\n"
            "Exec=true 1\nMimeType=application/x-up\n");

  ASSERT_TRUE(korvan_vfs_mime_database_remove_application(database, first, nullptr));
  EXPECT_THAT(ids_for("application/x-up"), ElementsAre("foo-usercreated-1.desktop"));

  const auto installed = korvan_vfs_mime_application_new_from_desktop_id("a.desktop");
  // a.desktop lies in the same folder but was not made by add, so its removal is refused and the
  // file stays.
  EXPECT_FALSE(korvan_vfs_mime_database_remove_application(database, installed, error.out()));
  EXPECT_TRUE(error.matches(G_FILE_ERROR_INVAL));
  EXPECT_TRUE(exists(user_file("a.desktop")));
}

TEST_F(ApplicationLists, NamesAndTypesAreOnlyData) {
  // The newline would start an Exec line of its own if the type were written as it stands; the
  // command checked below shows that it did not.
  const auto application = add("../my app", "true", "application/x-extension-a\nExec=false");
  ASSERT_TRUE(application);
  EXPECT_STREQ(korvan_vfs_mime_handler_get_command(application), "true %f");
  const char* id = korvan_vfs_mime_application_get_desktop_id(application);
  ASSERT_TRUE(set_default("application/x-up", id) && set_default("made/other", id));
  // The slash and the blank have each become an underscore, so the entry stays in the folder.
  EXPECT_EQ(default_for("application/x-up"), ".._my_app-usercreated.desktop");

  const std::string before = content_of(defaults);
  // An equals sign or a newline in the type would change how the line is read back, so both are
  // refused and the file is left alone.
  EXPECT_FALSE(set_default("application/x-extension-a=b", id));
  EXPECT_FALSE(set_default("application/x-extension-a\ntext", id));
  EXPECT_EQ(content_of(defaults), before);
}

TEST_F(ApplicationLists, ACommandThatCannotRunLeavesNoEntry) {
  const ExpectedLog warning("inexistent");
  // The failure comes from loading the finished entry, so the file already written has to be
  // removed again.
  EXPECT_FALSE(add("gone", "gone"));
  EXPECT_THAT(error.message(), HasSubstr("Failed to load application from file"));
  EXPECT_FALSE(exists(user_file("gone-usercreated.desktop")));
}

using InstalledApplications = VfsTest;

// The window manager of the tests has an entry of its own.
TEST_F(InstalledApplications, AreFoundInTheSystemsEntries) {
  const auto manager = korvan_vfs_mime_application_new_from_desktop_id("openbox.desktop");
  ASSERT_TRUE(manager);
  EXPECT_STREQ(korvan_vfs_mime_handler_get_name(manager), "Openbox");
  EXPECT_THAT(korvan_vfs_mime_handler_get_command(manager), HasSubstr("openbox %f"));

  const auto record = korvan_vfs_info_new_for_path(
      path_of("/usr/share/applications/openbox.desktop").get(), nullptr);
  ASSERT_TRUE(record);
  EXPECT_STREQ(record->display_name, "Openbox");
  EXPECT_STREQ(record->custom_icon, "openbox");
}

} // namespace
