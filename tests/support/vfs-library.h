// korvan-vfs for the length of a test or a benchmark, and short ways to its paths and records.
#pragma once

#include "support/sandbox.h"
#include "vfs/info/korvan-vfs-info.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "vfs/system/korvan-vfs-internal-command.h"

// The tools run in the real executable, so this process needs only their names.
inline void register_tools() {
  korvan_vfs_set_self_exe(sorbanel_executable().c_str());
  korvan_vfs_internal_commands_init({{"sorbanel_vfs_mime_cleaner_1", nullptr},
                                     {"sorbanel_sendto_email", nullptr},
                                     {"sorbanel_vfs_pixbuf_thumbnailer_1", nullptr},
                                     {"sorbanel_vfs_font_thumbnailer_1", nullptr}});
}

struct VfsLibrary {
  VfsLibrary() {
    register_tools();
    korvan_vfs_init();
  }

  VfsLibrary(const VfsLibrary&) = delete;
  VfsLibrary& operator=(const VfsLibrary&) = delete;
  ~VfsLibrary() { korvan_vfs_shutdown(); }
};

// A name is a URI, an absolute file name, or relative to the home.
inline Ref<KorvanVfsPath> path_of(const std::string& name) {
  if (Ref<KorvanVfsPath> path = korvan_vfs_path_new(name.c_str(), nullptr))
    return path;
  return _korvan_vfs_path_new_relative(korvan_vfs_path_get_for_home().get(), name);
}

inline RefList<KorvanVfsPath> paths_of(const Strings& names) {
  RefList<KorvanVfsPath> paths;
  for (const std::string& name : names)
    paths.push_back(path_of(name));
  return paths;
}

// The full record, or null.
inline Ref<KorvanVfsInfo> info_of(const std::string& name) {
  return korvan_vfs_info_new_for_path(path_of(name).get(), nullptr);
}

// The reverse of path_of(): relative where the path lies below the home.
inline std::string name_of(const KorvanVfsPath* path) {
  if (korvan_vfs_path_is_trash(path))
    return korvan_vfs_path_dup_uri(path);
  const std::string home = korvan_vfs_path_dup_string(korvan_vfs_path_get_for_home().get()) + "/";
  const std::string name = korvan_vfs_path_dup_string(path);
  return name.starts_with(home) ? name.substr(home.size()) : name;
}

inline Strings names_of(ListView<KorvanVfsPath> paths) {
  Strings names;
  for (const KorvanVfsPath* path : paths)
    names.push_back(name_of(path));
  return names;
}
