// Paths, URIs and path lists: whatever parses is the same path again after a trip through its URI.

#include "vfs/system/korvan-vfs-util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  _korvan_vfs_path_init();
  const ScopeExit shut_down(_korvan_vfs_path_shutdown);

  RefList<KorvanVfsPath> paths = korvan_vfs_path_list_from_string(input.c_str(), nullptr);
  if (Ref<KorvanVfsPath> whole = korvan_vfs_path_new(input.c_str(), nullptr))
    paths.push_back(std::move(whole));

  for (const KorvanVfsPath* path : paths) {
    const auto again = korvan_vfs_path_new(korvan_vfs_path_dup_uri(path).c_str(), nullptr);
    g_assert_true(again && korvan_vfs_path_equal(path, again));
  }
  const std::string text = korvan_vfs_path_list_to_string(paths);
  g_assert_true(korvan_vfs_path_list_from_string(text.c_str(), nullptr).count() == paths.count());
  _korvan_vfs_uri_unescape(input.c_str(), -1, "/", nullptr);
  return 0;
}
