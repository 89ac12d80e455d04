/*
 * Adds the built-in plug-ins and the application object to what start_model() sets up, and finds
 * files and renamers for tests. builtin_renamer() needs start_with_plugins() first, since it takes
 * the first provider without checking that there is one.
 */
#include "support/plugins.h"

#include "model-and-views/application/korvan-application.h"
#include "plugins/builtin-plugins.h"

#include <filesystem>

void start_with_plugins() {
  start_model();
  register_builtin_plugins();

  // The reference is released into a static and never dropped, so the application lives as long as
  // the process.
  static KorvanApplication* const application = korvan_application_get().release();
  // Otherwise the last window to close would quit a main loop that nobody has started.
  korvan_application_set_daemon(application, true);
}

Ref<KorvanFile> listed_file(std::string_view path) {
  const std::string name = path.starts_with('/') ? std::string(path) : in_home(path);
  const Ref<KorvanVfsPath> vfs_path = korvan_vfs_path_new(name.c_str(), nullptr);
  // symlink_status() does not follow links, so a link to a regular file gets no hint.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(name)))
    _korvan_vfs_path_set_type_hint(vfs_path, KORVAN_VFS_FILE_TYPE_REGULAR);
  return korvan_file_get_for_path(vfs_path);
}

Ref<KorvanxRenamer> builtin_renamer(const char* kind) {
  const auto providers =
      list_providers<KorvanxRenamerProvider>(korvanx_renamer_provider_get_type());
  // "Number" looks for the type KorvanZubNumberRenamer; an unknown kind gives null.
  for (KorvanxRenamer* renamer : korvanx_renamer_provider_get_renamers(providers.front()))
    if (G_OBJECT_TYPE_NAME(renamer) == format_text("KorvanZub%sRenamer", kind))
      return share(renamer);
  return nullptr;
}
