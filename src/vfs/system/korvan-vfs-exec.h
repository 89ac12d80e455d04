// Starting programs. Wherever a program is named, an internal command may stand instead.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <gdk/gdk.h>

// A null `envp` is the environment of this process.
bool korvan_vfs_spawn_async(const char* working_directory, const Strings& argv, const Strings* envp,
                            GSpawnFlags flags, GPid* pid, GError** error);
bool korvan_vfs_spawn_async_on_screen(GdkScreen* screen, const char* working_directory,
                                      const Strings& argv, const Strings* envp, GSpawnFlags flags,
                                      GPid* pid, GError** error);
// Whether the program could be started, however it ended.
bool korvan_vfs_spawn_sync(const Strings& argv, GSpawnFlags flags);

enum KorvanVfsCommandKind {
  KORVAN_VFS_COMMAND_INTERNAL,
  KORVAN_VFS_COMMAND_BARE_NAME,
  KORVAN_VFS_COMMAND_PATH,
};

KorvanVfsCommandKind korvan_vfs_command_kind(const char* command_line);

// Runs a shell command line and waits for it: true when it exits with 0. A bare program name is
// taken from the library-executables folder, not from PATH.
bool korvan_vfs_run_command_niced(const char* command_line, int niceness);

// The argument vector of a desktop entry's Exec line. Icon, name and desktop file may be null.
std::optional<Strings> korvan_vfs_exec_parse(const char* command, bool expand_variables,
                                             ListView<KorvanVfsPath> paths, const char* icon,
                                             const char* name, const char* desktop_file,
                                             bool terminal, GError** error);

// Where a program that is given these files should work. Absent for no files.
OptionalText folder_of_first(ListView<KorvanVfsPath> paths);

// Spawns with the screen as DISPLAY. A null screen is the default one.
bool korvan_vfs_exec_on_screen(GdkScreen* screen, const char* working_directory,
                               const Strings& argv, const Strings* envp, GSpawnFlags flags,
                               bool startup_notify, const char* icon, GError** error);
