/*
 * Walks the application folders in a worker thread, collects at most one application for each
 * desktop id and sorts them by name. The results belong to the thread until it is joined; the two
 * atomic flags are what both sides may touch before that.
 */
#include "window-and-dialogs/dialogs/open-with/application-scan.h"

#include "base/files.h"
#include "vfs/system/extra-resource.h"

#include <sys/stat.h>

#include <algorithm>

// The thread is the last member declared, so the rest is ready when it starts.
ApplicationScan::ApplicationScan()
    : thread_(&ApplicationScan::run, this,
              extra_resource_lookup_all(ZELK_RESOURCE_DATA, "applications/")) {}

ApplicationScan::~ApplicationScan() {
  cancelled_ = true;
  if (thread_.joinable())
    thread_.join();
}

std::vector<Ref<KorvanVfsMimeApplication>> ApplicationScan::take_applications() {
  thread_.join();
  return std::move(applications_);
}

void ApplicationScan::run(const Strings& folders) {
  for (const std::string& folder : folders)
    scan(folder, "");
  std::ranges::stable_sort(applications_, {}, [](const Ref<KorvanVfsMimeApplication>& application) {
    return std::string_view(korvan_vfs_mime_handler_get_name(application));
  });
  done_ = true;
}

// The id joins the subfolders with dashes: kde/foo.desktop under a top folder becomes
// kde-foo.desktop.
void ApplicationScan::scan(const std::string& folder, const std::string& id_prefix) {
  struct stat status;
  const Owned<GDir> entries = own(g_dir_open(folder.c_str(), 0, nullptr));
  if (!entries || stat(folder.c_str(), &status) != 0 ||
      !ancestors_.emplace(status.st_dev, status.st_ino).second)
    return;

  while (const char* name = cancelled_ ? nullptr : g_dir_read_name(entries.get())) {
    const std::string path = join_path(folder, name);
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
      scan(path, id_prefix + name + '-');
    else if (path.ends_with(".desktop") && g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
      consider(path, id_prefix + name);
  }
  // Only folders on the present path stay listed, so a folder reached twice by separate routes is
  // scanned both times.
  ancestors_.erase({status.st_dev, status.st_ino});
}

// The first file accepted for an id wins. One turned down leaves the id free for a later file.
void ApplicationScan::consider(const std::string& path, const std::string& desktop_id) {
  if (desktop_ids_.contains(desktop_id))
    return;
  Ref<KorvanVfsMimeApplication> application =
      korvan_vfs_mime_application_new_from_file(path.c_str(), desktop_id.c_str());
  if (!application || korvan_vfs_mime_application_get_mime_types(application).empty() ||
      (korvan_vfs_mime_handler_get_flags(application) & KORVAN_VFS_MIME_HANDLER_HIDDEN))
    return;
  desktop_ids_.insert(desktop_id);
  applications_.push_back(std::move(application));
}
