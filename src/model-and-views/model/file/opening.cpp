// Running a file, and the applications that open it.
#include "model-and-views/model/korvan-file.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/korvan-vfs-mime-database.h"

#include <algorithm>

namespace {

using Applications = RefList<KorvanVfsMimeApplication>;

// An unknown type has no applications, so a single such file leaves a whole selection with none in
// common.
Applications applications_for(KorvanVfsMimeInfo* type) {
  if (!type)
    return {};
  return korvan_vfs_mime_database_get_applications(korvan_vfs_mime_database_get_default().get(),
                                                   type);
}

// In the order of the first list.
Applications intersection(const Applications& first, const Applications& second) {
  Applications common;
  for (KorvanVfsMimeApplication* application : first)
    if (std::find(second.begin(), second.end(), application) != second.end())
      common.push_back(application);
  return common;
}

} // namespace

// For two PNG files and a text file, the second PNG is skipped by its type, and the result is the
// PNG applications that also open text, in the PNG order.
Applications korvan_file_list_get_applications(ListView<KorvanFile> files) {
  Applications common;
  std::unordered_set<KorvanVfsMimeInfo*> seen;
  for (KorvanFile* file : files) {
    KorvanVfsMimeInfo* type = korvan_file_get_mime_info(file);
    if (!seen.insert(type).second)
      continue;
    // The first type is told by the count, not by an empty list, because an empty list also means
    // that nothing is shared.
    common =
        seen.size() == 1 ? applications_for(type) : intersection(common, applications_for(type));
    if (common.empty())
      break;
  }
  return common;
}

bool korvan_file_execute(KorvanFile* file, GdkScreen* screen, ListView<KorvanVfsPath> paths,
                         GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  // Held for the length of the call, since the file may be given another record meanwhile.
  const Ref<KorvanVfsInfo> info = share(korvan_file_ensure_info(file));
  return korvan_vfs_info_execute(info, screen, paths, nullptr, error);
}
