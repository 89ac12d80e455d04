/*
 * Brings the library up on the first of its counted start-ups and takes it down on the last
 * shutdown, in reverse order. What lives in between sits in one shared Services object, which
 * start-up fills and the accessors at the end lend out as it stands, without a lock. They have
 * something to give only between those two calls.
 */
#include "vfs/korvan-vfs.h"

#include "base/i18n.h"
#include "util/zelk-utils.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/monitor/korvan-vfs-monitor.h"
#include "vfs/system/file-limit.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

#include <memory>

namespace {

constexpr int max_idle_threads = 4;
constexpr guint idle_thread_lifetime_ms = 10000;

struct Services {
  Ref<KorvanVfsMonitor> monitor;
  Ref<KorvanVfsMimeDatabase> mime_database;
  WellKnownTypes types;
};

std::atomic<int> init_count = 0;

// Never destroyed: a process may exit without a shutdown, while workers still run.
Services& services() {
  static auto& instance = *new Services;
  return instance;
}

Ref<KorvanVfsMimeInfo> mime_type(const char* name) {
  return korvan_vfs_mime_database_get_info(services().mime_database, name);
}

} // namespace

void korvan_vfs_init() {
  if (init_count++ != 0)
    return;

  _korvan_vfs_raise_file_limit();
  zelk_textdomain(GETTEXT_PACKAGE, korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_LOCALEDIR),
                  "UTF-8");
  _korvan_vfs_path_init();
  services().monitor = korvan_vfs_monitor_get_default();
  services().mime_database = korvan_vfs_mime_database_get_default();
  // Must follow the line that sets the database, as mime_type() looks each name up in it.
  services().types = {
      .directory = mime_type("inode/directory"),
      .desktop = mime_type("application/x-desktop"),
      .executable = mime_type("application/x-executable"),
      .shellscript = mime_type("application/x-shellscript"),
      .octet_stream = mime_type("application/octet-stream"),
  };
  _korvan_vfs_trash_init();
  _korvan_vfs_job_init();
  // These limits hold for every shared GLib thread pool in the process, and shutdown leaves them
  // in place.
  g_thread_pool_set_max_unused_threads(max_idle_threads);
  g_thread_pool_set_max_idle_time(idle_thread_lifetime_ms);
}

void korvan_vfs_shutdown() {
  // A shutdown without a start-up stops here, so the count can't go below zero and spoil the next
  // start-up.
  g_return_if_fail(init_count > 0);
  if (--init_count != 0)
    return;

  _korvan_vfs_job_shutdown();
  _korvan_vfs_trash_shutdown();
  // Services itself is never destroyed, so its references have to be dropped by hand.
  services().types = {};
  services().mime_database.reset();
  services().monitor.reset();
  _korvan_vfs_path_shutdown();
}

KorvanVfsMonitor* _korvan_vfs_monitor() {
  return services().monitor;
}

KorvanVfsMimeDatabase* _korvan_vfs_mime_database() {
  return services().mime_database;
}

const WellKnownTypes& _korvan_vfs_well_known_types() {
  return services().types;
}
