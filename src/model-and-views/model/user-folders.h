// The user's special folders, such as Desktop and Music.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <string>

// In English.
const char* user_folder_name(GUserDirectory which);
// In the language in which the folders were created, which need not be the session's.
std::string user_folder_label(GUserDirectory which);
// As configured, or else below the home folder under its English name. It may not exist.
std::string user_folder_path(GUserDirectory which);

// The same as a path; one that is configured wrongly also falls back to the home folder's.
inline Ref<KorvanVfsPath> user_folder(GUserDirectory which) {
  if (Ref<KorvanVfsPath> path = korvan_vfs_path_new(user_folder_path(which).c_str(), nullptr))
    return path;
  return korvan_vfs_path_relative(korvan_vfs_path_get_for_home().get(), user_folder_name(which));
}
