/*
 * Keys a name by the device and inode of its parent folder plus its last component, so /a/x and
 * /b/x are the same name when /b is a link to /a.
 */
#include "vfs/jobs/made-names.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"

#include <sys/stat.h>

void MadeNames::add(KorvanVfsPath* path) {
  if (auto key = key_of(path))
    names_.insert(std::move(*key));
}

bool MadeNames::contains(KorvanVfsPath* path) const {
  // While nothing has been made, this saves the stat() of the folder. A path without a key counts
  // as not made.
  const auto key = empty() ? std::nullopt : key_of(path);
  return key && names_.contains(*key);
}

std::optional<MadeNames::Key> MadeNames::key_of(KorvanVfsPath* path) {
  const OptionalText file = _korvan_vfs_io_real_file(path, nullptr);
  struct stat folder {};
  // stat() follows links in the folder's path, but the last component is never looked up, so a
  // link is known by its own name and not by its target.
  if (!file || stat(take_text(g_path_get_dirname(file->c_str())).c_str(), &folder) != 0)
    return std::nullopt;
  return Key{{folder.st_dev, folder.st_ino}, take_text(g_path_get_basename(file->c_str()))};
}
