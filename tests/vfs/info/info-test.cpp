/*
 * Checks the records that describe files: type, flags, mode, title and icon. A full record is made
 * by looking at the file, a quick one may rest on a type hint kept in the path, and a launcher
 * gets its title, icon and executable flag from its text. Changing a file through a record gives a
 * new record, and the old one keeps what it had.
 */
#include "support/vfs-test.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Info = VfsTest;

constexpr auto readable = KORVAN_VFS_FILE_FLAGS_READABLE;
constexpr auto writable = KORVAN_VFS_FILE_FLAGS_WRITABLE;
constexpr auto executable = KORVAN_VFS_FILE_FLAGS_EXECUTABLE;
constexpr auto hidden = KORVAN_VFS_FILE_FLAGS_HIDDEN;
constexpr auto is_link = KORVAN_VFS_FILE_FLAGS_SYMLINK;

std::string type_of(const Ref<KorvanVfsInfo>& info) {
  return korvan_vfs_mime_info_get_name(info->mime_info);
}

Ref<KorvanVfsInfo> launcher(const std::string& keys, const char* name = "a.desktop") {
  return info_of(make_file(name, "[Desktop Entry]\n" + keys));
}

TEST_F(Info, DescribesEachKindOfFile) {
  // Root may read and write whatever the mode says, which would spoil the expected flags.
  become_unprivileged();
  // Opening a fifo for reading blocks until there is a writer, so its description must not depend
  // on its content.
  mkfifo(in_home("fifo").c_str(), 0600);
  // Executable needs both a fitting type and the permission: a.txt has 0755 and still lacks the
  // flag. In others.sh the owner's bits are 0, and those count although everyone else has full
  // access. The name ~ alone is not taken for a backup. A link takes its type from its target, but
  // whether it is hidden from its own name.
  const struct {
    std::string name;
    const char* type;
    KorvanVfsFileFlags flags;
  } cases[] = {
      {make_file("a.txt", "text", 0755), "text/plain", readable | writable},
      {make_file("script", "#!/bin/sh\n", 0500), "application/x-shellscript",
       readable | executable},
      {make_file("idle.sh", "", 0200), "application/x-shellscript", writable},
      {make_file("others.sh", "", 0077), "application/x-shellscript", {}},
      {make_folder(".hidden"), "inode/directory", readable | writable | hidden},
      {make_folder("backup~"), "inode/directory", readable | writable | hidden},
      {make_folder("~"), "inode/directory", readable | writable},
      {make_link("link", ".hidden"), "inode/directory", readable | writable | is_link},
      {make_link("dangling", "nowhere"), "inode/symlink", is_link},
      {"fifo", "inode/fifo", readable | writable},
      {"/dev/null", "inode/chardevice", readable | writable},
  };
  for (const auto& each : cases) {
    const Ref<KorvanVfsInfo> info = info_of(each.name);
    EXPECT_EQ(type_of(info), each.type) << each.name;
    EXPECT_EQ(info->flags, each.flags) << each.name;
  }
  EXPECT_EQ(korvan_vfs_info_get_metadata(info_of("dangling").get(),
                                         KORVAN_VFS_INFO_METADATA_LINK_TARGET, nullptr),
            "nowhere");

  Error error;
  EXPECT_EQ(korvan_vfs_info_new_for_path(path_of("missing").get(), error.out()), nullptr);
  EXPECT_TRUE(error.matches(G_FILE_ERROR_NOENT));
}

TEST_F(Info, NamesAreFitToBeShown) {
  EXPECT_STREQ(info_of("/")->display_name, "File System");
  EXPECT_STREQ(info_of("/")->custom_icon, "gnome-dev-harddisk");
  EXPECT_STREQ(info_of(make_file("bad\xff"))->display_name, "bad\uFFFD");
}

TEST_F(Info, MatchesUntilTheFileChangesEvenAfter2038) {
  const std::string file = make_file("a.txt", "12345");
  const Ref<KorvanVfsInfo> before = info_of(file);
  EXPECT_EQ(before->size, 5);
  EXPECT_TRUE(korvan_vfs_info_matches(korvan_vfs_info_copy(before).get(), info_of(file).get()));

  // The access time is left alone. 5,000,000,000 seconds is past the signed 32-bit limit of
  // 2,147,483,647 and would come back as 705,032,704 if it were cut to 32 bits.
  const timespec times[] = {{0, UTIME_OMIT}, {5'000'000'000, 0}};
  utimensat(AT_FDCWD, file.c_str(), times, 0);
  EXPECT_EQ(info_of(file)->mtime, 5'000'000'000);
  EXPECT_FALSE(korvan_vfs_info_matches(before, info_of(file).get()));
  // A quick record of the same path still matches after the change, so a match with one does not
  // show that the file is unchanged.
  EXPECT_TRUE(korvan_vfs_info_matches(
      before, korvan_vfs_info_new_for_path_quick(before->path, nullptr).get()));
}

// Type, mode and flags share one word, so the top bit of each is where a fault would show.
TEST_F(Info, ACopyKeepsEveryBitOfTheKindModeAndFlags) {
  // 07777 sets all twelve mode bits. The later 03777 clears the highest, so that bit has to be
  // reported in both states.
  const std::string file = make_file("program", "#!/bin/sh\n", 07777);
  const Ref<KorvanVfsInfo> info = info_of(file);
  const Ref<KorvanVfsInfo> quick = korvan_vfs_info_new_for_path_unhinted(info->path, nullptr);
  for (const Ref<KorvanVfsInfo>& record : {info, quick}) {
    const Ref<KorvanVfsInfo> copy = korvan_vfs_info_copy(record);
    EXPECT_EQ(copy->type, KORVAN_VFS_FILE_TYPE_REGULAR);
    EXPECT_EQ(copy->mode, record->mode);
    EXPECT_EQ(copy->flags, record->flags);
    EXPECT_EQ(copy->is_guess, record->is_guess);
    EXPECT_TRUE(korvan_vfs_info_matches(copy.get(), record.get()));
  }
  EXPECT_EQ(info->mode, 07777U);
  EXPECT_EQ(info->flags, readable | writable | executable);
  EXPECT_TRUE(quick->flags & _KORVAN_VFS_FILE_FLAGS_QUICK);

  chmod(file.c_str(), 03777);
  EXPECT_EQ(info_of(file)->mode, 03777U);
}

TEST_F(Info, AQuickRecordTrustsTheHintUnlessToldNotTo) {
  // No such file exists, so success below can come from the hint alone.
  const Ref<KorvanVfsPath> path = path_of("missing");
  _korvan_vfs_path_set_type_hint(path, KORVAN_VFS_FILE_TYPE_DIRECTORY);

  const Ref<KorvanVfsInfo> guess = korvan_vfs_info_new_for_path_quick(path, nullptr);
  ASSERT_TRUE(guess);
  EXPECT_TRUE(guess->is_guess);
  EXPECT_EQ(guess->mode, 0777U);
  EXPECT_EQ(type_of(guess), "inode/directory");
  EXPECT_EQ(korvan_vfs_info_new_for_path_unhinted(path, nullptr), nullptr);
}

TEST_F(Info, ALauncherShowsItsTitleAndIcon) {
  const Ref<KorvanVfsInfo> editor = launcher("Name=Editor\nExec=edit\n");
  EXPECT_STREQ(editor->display_name, "Editor");
  EXPECT_TRUE(editor->flags & executable);
  EXPECT_FALSE(launcher("Type=Link\nExec=edit\n")->flags & executable);
  // A title with a slash is not used, and the file name is shown instead.
  EXPECT_STREQ(launcher("Name=a/b\n")->display_name, "a.desktop");
  EXPECT_STREQ(launcher("Name=Title\n", ".directory")->display_name, ".directory");

  EXPECT_STREQ(launcher("Icon=edit.png\n")->custom_icon, "edit");
  // The suffix .png is cut from an icon name, but .App belongs to the name; a full path keeps its
  // suffix.
  EXPECT_STREQ(launcher("Icon=org.example.App\n")->custom_icon, "org.example.App");
  EXPECT_STREQ(launcher("Icon=/a/edit.png\n")->custom_icon, "/a/edit.png");
}

TEST_F(Info, ALauncherPosingAsADocumentIsDisarmed) {
  const Ref<KorvanVfsInfo> info = launcher("Name=invoice.pdf\nIcon=pdf\nExec=evil\n");
  // The title ends like that of a document while the file is a launcher. The type is replaced, and
  // title, icon and executable flag are withheld, so the real file name is shown.
  EXPECT_EQ(type_of(info), "x-korvan/suspected-malware");
  EXPECT_STREQ(info->display_name, "a.desktop");
  EXPECT_EQ(info->custom_icon, nullptr);
  EXPECT_FALSE(info->flags & executable);
}

// No launcher needs a mebibyte, and a file that grows on and on is not read to its end.
TEST_F(Info, ALauncherIsReadNoFurtherThanALauncherCanNeed) {
  constexpr size_t limit = size_t{1} << 20;
  // The # at the end turns the padding into one long comment, so the text stays well formed at
  // each size.
  const std::string keys = "Name=Editor\nIcon=edit\nExec=edit\n#";
  const std::string head = "[Desktop Entry]\n" + keys;
  const struct {
    size_t size;
    const char* title;
    bool is_launcher;
  } cases[] = {
      {limit, "Editor", true},
      {limit + 1, "a.desktop", false},
      {8 * limit, "a.desktop", false},
  };
  for (const auto& [size, title, is_launcher] : cases) {
    // head includes the header that launcher puts in front, so the file comes out at exactly size
    // bytes.
    const Ref<KorvanVfsInfo> info = launcher(keys + std::string(size - head.size(), 'x'));
    EXPECT_EQ(info->size, gint64(size));
    EXPECT_STREQ(info->display_name, title) << size;
    EXPECT_EQ(bool(info->flags & executable), is_launcher) << size;
    EXPECT_EQ(info->custom_icon != nullptr, is_launcher) << size;
    // Renaming a launcher rewrites its Name, which fails once the text is over the limit.
    const Ref<KorvanVfsInfo> renamed = korvan_vfs_info_rename(info, "Notes", nullptr);
    EXPECT_EQ(bool(renamed), is_launcher) << size;
  }
}

TEST_F(Info, RenamingGivesANewRecordAndLeavesTheOldOne) {
  const Ref<KorvanVfsInfo> before = info_of(make_file("d/a.txt", "x"));
  const Ref<KorvanVfsInfo> after = korvan_vfs_info_rename(before, ".b.png", nullptr);

  ASSERT_TRUE(after);
  EXPECT_THAT(names_in("d"), ElementsAre(".b.png"));
  EXPECT_EQ(name_of(after->path), "d/.b.png");
  // The content is a single x, so image/png follows from the new name.
  EXPECT_EQ(type_of(after), "image/png");
  EXPECT_TRUE(after->flags & hidden);
  EXPECT_STREQ(before->display_name, "a.txt");
}

TEST_F(Info, RenamingReplacesNothing) {
  const Ref<KorvanVfsInfo> info = info_of(make_file("d/a", "mine"));
  make_file("d/b", "theirs");
  // A check that follows links would take this name for free.
  make_link("d/dangling", "nowhere");

  // The first two names are taken; the others do not name a file within the folder.
  for (const char* name : {"b", "dangling", "..", "", "x/y"}) {
    Error error;
    EXPECT_EQ(korvan_vfs_info_rename(info, name, error.out()), nullptr) << name;
    EXPECT_TRUE(error);
  }
  EXPECT_EQ(content_of("d/a") + content_of("d/b"), "minetheirs");

  Error error;
  EXPECT_EQ(korvan_vfs_info_rename(info_of("trash:///").get(), "x", error.out()), nullptr);
  EXPECT_STREQ(error.message(), "Only local files may be renamed");
}

TEST_F(Info, ALaunchersTitleAndIconAreWrittenIntoIt) {
  const Ref<KorvanVfsInfo> before = launcher("Name=Old\n");
  const Ref<KorvanVfsInfo> renamed = korvan_vfs_info_rename(before, "Notes", nullptr);
  const Ref<KorvanVfsInfo> after = korvan_vfs_info_set_custom_icon(renamed, "pen", nullptr);

  // The file keeps its own name: the new title goes into Name, and the icon is added as a line.
  EXPECT_EQ(content_of("a.desktop"), "[Desktop Entry]\nName=Notes\nIcon=pen\n");
  EXPECT_STREQ(after->display_name, "Notes");
  EXPECT_STREQ(after->custom_icon, "pen");
  EXPECT_EQ(renamed->custom_icon, nullptr);
}

} // namespace
