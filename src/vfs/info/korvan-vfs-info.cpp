#include "vfs/info/korvan-vfs-info.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-local-info.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-vfs-util.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

namespace {

bool is_plain_ascii(std::string_view name) {
  return std::ranges::all_of(name, [](unsigned char c) { return c >= ' ' && c < 0x80; });
}

static_assert(KORVAN_VFS_FILE_TYPE_PORT < 1U << 4, "a file type is wider than its field");
static_assert(ALLPERMS < 1U << 12, "a mode is wider than its field");
static_assert(_KORVAN_VFS_FILE_FLAGS_QUICK < 1U << 6, "a flag is wider than its field");

// The fields that are copied and compared as they are, but for the narrow ones, which no
// reference can bind to.
auto plain_fields(auto& info) {
  return std::tie(info.uid, info.gid, info.size, info.atime, info.mtime, info.ctime, info.device,
                  info.inode, info.mtime_nsec, info.ctime_nsec, info.mime_info);
}

auto narrow_fields(const KorvanVfsInfo& info) {
  return std::tuple(info.type, info.mode, info.flags, info.is_guess);
}

} // namespace

namespace {

Owned<char> owned_display_name(const KorvanVfsInfo* info) {
  return Owned<char>(info->owns_display_name ? const_cast<char*>(info->display_name) : nullptr);
}

} // namespace

KorvanVfsInfo::~KorvanVfsInfo() {
  owned_display_name(this).reset();
}

GType korvan_vfs_info_get_type() {
  static const GType type = register_counted_type<KorvanVfsInfo>("KorvanVfsInfo");
  return type;
}

KorvanVfsInfo* korvan_vfs_info_ref(KorvanVfsInfo* info) {
  info->ref_count.fetch_add(1, std::memory_order_relaxed);
  return info;
}

void korvan_vfs_info_unref(KorvanVfsInfo* info) {
  if (info->ref_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete info;
}

void korvan_vfs_info_list_free(GList* infos) {
  RefList<KorvanVfsInfo>::adopt(infos).clear();
}

Ref<KorvanVfsInfo> _korvan_vfs_info_new(KorvanVfsPath* path) {
  Ref<KorvanVfsInfo> info = adopt(new KorvanVfsInfo);
  info->path = share(path);
  info->display_name = korvan_vfs_path_get_name(path);
  if (!is_plain_ascii(info->display_name))
    _korvan_vfs_info_set_display_name(info, korvan_vfs_path_dup_display_name(path).c_str());
  return info;
}

void _korvan_vfs_info_set_display_name(KorvanVfsInfo* info, const char* display_name) {
  const Owned<char> previous = owned_display_name(info);
  info->display_name = g_strdup(display_name);
  info->owns_display_name = true;
}

Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path(KorvanVfsPath* path, GError** error) {
  return _korvan_vfs_info_new_for_path_any(path, error, false);
}

Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path_quick(KorvanVfsPath* path, GError** error) {
  return _korvan_vfs_info_new_for_path_any(path, error, true);
}

Ref<KorvanVfsInfo> korvan_vfs_info_new_for_path_unhinted(KorvanVfsPath* path, GError** error) {
  _korvan_vfs_path_set_type_hint(path, KORVAN_VFS_FILE_TYPE_UNKNOWN);
  return korvan_vfs_info_new_for_path_quick(path, error);
}

Ref<KorvanVfsInfo> _korvan_vfs_info_new_for_path_any(KorvanVfsPath* path, GError** error,
                                                     bool quick) {
  g_return_val_if_fail(path != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);

  if (korvan_vfs_path_is_trash(path))
    return _korvan_vfs_trash_get_info(path, error, quick);
  return _korvan_vfs_local_get_info(path, korvan_vfs_path_dup_string(path).c_str(), error, quick);
}

Ref<KorvanVfsInfo> korvan_vfs_info_copy(const KorvanVfsInfo* info) {
  g_return_val_if_fail(info != nullptr, nullptr);

  Ref<KorvanVfsInfo> copy = _korvan_vfs_info_new(info->path);
  plain_fields(*copy.get()) = plain_fields(*info);
  copy->type = info->type;
  copy->mode = info->mode;
  copy->flags = info->flags;
  copy->is_guess = info->is_guess;
  copy->custom_icon = info->custom_icon;
  _korvan_vfs_info_set_display_name(copy, info->display_name);
  return copy;
}

bool korvan_vfs_info_is_launcher(const KorvanVfsInfo* info) {
  return info->mime_info == _korvan_vfs_well_known_types().desktop &&
         !g_str_equal(korvan_vfs_path_get_name(info->path), ".directory");
}

bool korvan_vfs_info_matches(const KorvanVfsInfo* a, const KorvanVfsInfo* b) {
  g_return_val_if_fail(a != nullptr, false);
  g_return_val_if_fail(b != nullptr, false);

  if (!korvan_vfs_path_equal(a->path, b->path))
    return false;
  return korvan_vfs_info_is_quick(a) || korvan_vfs_info_is_quick(b) ||
         (plain_fields(*a) == plain_fields(*b) && narrow_fields(*a) == narrow_fields(*b) &&
          g_str_equal(a->display_name, b->display_name));
}

bool korvan_vfs_info_get_free_space(const KorvanVfsInfo* info, gint64* free_space) {
  g_return_val_if_fail(info != nullptr, false);

  const Ref<KorvanVfsPath> local =
      _korvan_vfs_path_translate(info->path, KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  return local && _korvan_vfs_local_get_free_space(local, free_space);
}

OptionalText korvan_vfs_info_get_metadata(const KorvanVfsInfo* info, KorvanVfsInfoMetadata metadata,
                                          GError** error) {
  g_return_val_if_fail(info != nullptr, std::nullopt);
  g_return_val_if_fail(error == nullptr || *error == nullptr, std::nullopt);

  return korvan_vfs_path_is_trash(info->path)
             ? _korvan_vfs_trash_get_metadata(info->path, metadata, error)
             : _korvan_vfs_local_get_metadata(info->path, metadata, error);
}

namespace {

bool may_take_name(const KorvanVfsInfo* info, const char* name, GError** error) {
  if (*name == '\0' || strchr(name, '/'))
    _korvan_vfs_set_error_invalid(error, _("Invalid file name"));
  else if (korvan_vfs_path_is_trash(info->path))
    _korvan_vfs_set_error_invalid(error, _("Only local files may be renamed"));
  else
    return true;
  return false;
}

} // namespace

Ref<KorvanVfsInfo> korvan_vfs_info_rename(const KorvanVfsInfo* info, const char* name,
                                          GError** error) {
  g_return_val_if_fail(info != nullptr, nullptr);
  g_return_val_if_fail(g_utf8_validate(name, -1, nullptr), nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return may_take_name(info, name, error) ? _korvan_vfs_local_rename(info, name, error) : nullptr;
}

Ref<KorvanVfsInfo> korvan_vfs_info_rename_filename(const KorvanVfsInfo* info, const char* filename,
                                                   GError** error) {
  g_return_val_if_fail(info != nullptr, nullptr);
  g_return_val_if_fail(filename != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return may_take_name(info, filename, error)
             ? _korvan_vfs_local_rename_filename(info, filename, error)
             : nullptr;
}

Ref<KorvanVfsInfo> korvan_vfs_info_set_custom_icon(const KorvanVfsInfo* info, const char* icon_name,
                                                   GError** error) {
  g_return_val_if_fail(info != nullptr, nullptr);
  g_return_val_if_fail(icon_name != nullptr, nullptr);

  const OptionalText filename =
      _korvan_vfs_path_translate_dup_string(info->path, KORVAN_VFS_PATH_SCHEME_FILE, error);
  if (!filename ||
      !_korvan_vfs_desktop_file_set_string(filename->c_str(), "Icon", icon_name, error))
    return nullptr;
  Ref<KorvanVfsInfo> changed = korvan_vfs_info_copy(info);
  changed->custom_icon = g_intern_string(icon_name);
  return changed;
}
