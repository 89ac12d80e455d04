#include "vfs/korvan-vfs.h"

#include "base/i18n.h"
#include "util/zelk-utils.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/monitor/korvan-vfs-monitor.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

#include <malloc.h>
#include <sys/mman.h>

#include <memory>

namespace {

constexpr int max_idle_threads = 4;
constexpr guint idle_thread_lifetime_ms = 10000;
constexpr int largest_heap_block = 32 * 1024 * 1024;
constexpr int kept_free_memory = 3 * largest_heap_block;
constexpr int default_mapping_limit = 65536;
constexpr size_t huge_page_size = size_t{2} * 1024 * 1024;
// Any more would be given back to the system at once.
constexpr size_t huge_page_room = kept_free_memory - 2 * huge_page_size;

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

// Stretches the heap and hands the room back to it, marked so that one page fault does for
// hundreds. What is never touched costs nothing, and the start stays unmarked for those who need
// little.
void ask_for_huge_pages() {
  mallopt(M_MMAP_MAX, 0);
  const std::unique_ptr<void, FreedBy<g_free>> room(g_try_malloc(huge_page_room));
  mallopt(M_MMAP_MAX, default_mapping_limit);

  void* start = room.get();
  size_t size = huge_page_room;
  if (start && std::align(huge_page_size, huge_page_size, start, size))
    madvise(static_cast<char*>(start) + huge_page_size, size - huge_page_size, MADV_HUGEPAGE);
}

// A large folder is hundreds of thousands of small records. Fresh pages cost more than filling
// them does, so the memory of one folder is kept for the next; and freed records are merged at
// once, so that the next listing does not begin by tidying up.
void tune_heap() {
  mallopt(M_MMAP_THRESHOLD, largest_heap_block);
  mallopt(M_TRIM_THRESHOLD, kept_free_memory);
  mallopt(M_MXFAST, 0);
  ask_for_huge_pages();
}

} // namespace

void korvan_vfs_init() {
  if (init_count++ != 0)
    return;

  tune_heap();
  zelk_textdomain(GETTEXT_PACKAGE, korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_LOCALEDIR),
                  "UTF-8");
  _korvan_vfs_path_init();
  services().monitor = korvan_vfs_monitor_get_default();
  services().mime_database = korvan_vfs_mime_database_get_default();
  services().types = {
      .directory = mime_type("inode/directory"),
      .desktop = mime_type("application/x-desktop"),
      .executable = mime_type("application/x-executable"),
      .shellscript = mime_type("application/x-shellscript"),
      .octet_stream = mime_type("application/octet-stream"),
  };
  _korvan_vfs_trash_init();
  _korvan_vfs_job_init();
  g_thread_pool_set_max_unused_threads(max_idle_threads);
  g_thread_pool_set_max_idle_time(idle_thread_lifetime_ms);
}

void korvan_vfs_shutdown() {
  g_return_if_fail(init_count > 0);
  if (--init_count != 0)
    return;

  _korvan_vfs_job_shutdown();
  _korvan_vfs_trash_shutdown();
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
