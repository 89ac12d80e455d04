// The folders that the program is installed in, found from where its executable lies.
#pragma once

#include "base/text.h"

enum KorvanVfsInstallDir {
  KORVAN_VFS_INSTALL_DIR_PREFIX,
  KORVAN_VFS_INSTALL_DIR_BINDIR,
  KORVAN_VFS_INSTALL_DIR_LIBDIR,
  KORVAN_VFS_INSTALL_DIR_LIBEXECDIR,
  KORVAN_VFS_INSTALL_DIR_DATADIR,
  KORVAN_VFS_INSTALL_DIR_SYSCONFDIR,
  KORVAN_VFS_INSTALL_DIR_LOCALEDIR,
  KORVAN_VFS_INSTALL_DIR_KORVANXDIR,
};

// Exports all the folders to the environment and, outside /usr, adds the extra resource folders.
// `anchor_kind` is where the executable is installed. Only the first call does anything.
void korvan_vfs_install_dirs_init(const char* argv0, KorvanVfsInstallDir anchor_kind);
const char* korvan_vfs_get_install_dir(KorvanVfsInstallDir kind);

// The executable that runs the internal commands. Only the first call does anything.
void korvan_vfs_set_self_exe(const char* argv0);
const char* korvan_vfs_get_self_exe();
OptionalText korvan_vfs_read_self_exe();

// Where the folder of `kind` lies when the one of `anchor_kind` lies at `anchor`.
std::string _korvan_vfs_relocate(KorvanVfsInstallDir kind, std::string_view anchor,
                                 KorvanVfsInstallDir anchor_kind);
