/*
 * Checks how the folders of an install are derived from one known folder, and how they join the
 * search for resources. The first test calculates with given anchors, the others set or clear
 * SORBANEL_PREFIX before the folders are initialised. That order matters, because the
 * initialisation reads the variable and publishes its results in the environment.
 */
#include "support/test.h"
#include "vfs/system/extra-resource.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

namespace {

// The fixed order of prefix, locale, configuration and libexec is what the expected lists below
// rely on.
Strings folders_around(const char* anchor, KorvanVfsInstallDir anchor_kind) {
  Strings folders;
  for (const auto kind : {KORVAN_VFS_INSTALL_DIR_PREFIX, KORVAN_VFS_INSTALL_DIR_LOCALEDIR,
                          KORVAN_VFS_INSTALL_DIR_SYSCONFDIR, KORVAN_VFS_INSTALL_DIR_LIBEXECDIR})
    folders.push_back(_korvan_vfs_relocate(kind, anchor, anchor_kind));
  return folders;
}

TEST(InstallDirs, MoveWithTheirAnchor) {
  EXPECT_THAT(folders_around("/usr/bin", KORVAN_VFS_INSTALL_DIR_BINDIR),
              ElementsAre("/usr", "/usr/share/locale", "/etc", "/usr/libexec"));
  // The anchor is cleaned up first: "/opt//sb/x/../bin/" is /opt/sb/bin, so the prefix is /opt/sb.
  // The configuration folder lies beside the prefix, not in it, which gives /opt/etc here and /etc
  // for /usr.
  EXPECT_THAT(folders_around("/opt//sb/x/../bin/", KORVAN_VFS_INSTALL_DIR_BINDIR),
              ElementsAre("/opt/sb", "/opt/sb/share/locale", "/opt/etc", "/opt/sb/libexec"));
  EXPECT_THAT(folders_around("/opt/x", KORVAN_VFS_INSTALL_DIR_PREFIX),
              ElementsAre("/opt/x", "/opt/x/share/locale", "/opt/etc", "/opt/x/libexec"));
  EXPECT_THAT(folders_around("/", KORVAN_VFS_INSTALL_DIR_BINDIR),
              ElementsAre("/", "/share/locale", "/etc", "/libexec"));
}

TEST(InstallDirs, FollowTheExecutable) {
  // With the variable set, the prefix would come from there. Without it the running test program
  // decides, whatever name is passed in.
  g_unsetenv("SORBANEL_PREFIX");
  korvan_vfs_install_dirs_init("ignored", KORVAN_VFS_INSTALL_DIR_BINDIR);
  korvan_vfs_set_self_exe("ignored");

  EXPECT_EQ(g_getenv("SORBANEL_DATADIR"), in_build_tree("share"));
  EXPECT_EQ(korvan_vfs_get_self_exe(), in_build_tree("tests/vfs-system-tests"));
}

TEST(InstallDirs, ARelocatedInstallComesBetweenTheUserAndTheSystem) {
  const std::string installed = make_file("opt/share/mime/globs");
  const std::string own = make_file(join_path(g_get_user_data_dir(), "mime/globs"));
  g_setenv("SORBANEL_PREFIX", in_home("opt").c_str(), true);
  korvan_vfs_install_dirs_init("Sorbanel", KORVAN_VFS_INSTALL_DIR_BINDIR);

  EXPECT_EQ(g_getenv("SORBANEL_KORVANXDIR"), in_home("opt/lib/sorbanelx-1"));
  // The user's own file comes first and the system's last, so a user can override an install and
  // an install the system.
  EXPECT_THAT(extra_resource_lookup_all(ZELK_RESOURCE_DATA, "mime/globs"),
              ElementsAre(own, installed, "/usr/share/mime/globs"));
  // The pattern matches in several folders, but the shared relative name is reported once.
  EXPECT_THAT(extra_resource_match(ZELK_RESOURCE_DATA, "mime/glob?", false),
              ElementsAre("mime/globs"));
  EXPECT_THAT(extra_resource_dirs(ZELK_RESOURCE_CONFIG), Contains(in_home("etc/xdg")));
}

TEST(InstallDirs, AnInstallInUsrAddsNoFolders) {
  // The trailing slash must not hide that this is the system's own prefix, whose folders are in
  // the search already.
  g_setenv("SORBANEL_PREFIX", "/usr/", true);
  korvan_vfs_install_dirs_init("Sorbanel", KORVAN_VFS_INSTALL_DIR_BINDIR);
  EXPECT_EQ(extra_resource_dirs(ZELK_RESOURCE_ICONS), zelk_resource_dirs(ZELK_RESOURCE_ICONS));
}

} // namespace
