// Paths, and lists of them, as file names and URIs.
#include "base/i18n.h"
#include "vfs/paths/korvan-vfs-path.h"

namespace {

// Besides letters, digits and "-._~".
constexpr char plain_in_uris[] = "!$&'()*+,/:=@";

gssize copy_to_buffer(const std::string& text, char* buffer, gsize bufsize, const char* too_long,
                      GError** error) {
  g_return_val_if_fail(buffer != nullptr, -1);
  g_return_val_if_fail(bufsize > 0, -1);
  g_return_val_if_fail(error == nullptr || *error == nullptr, -1);

  if (g_strlcpy(buffer, text.c_str(), bufsize) < bufsize)
    return std::ssize(text) + 1;
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NAMETOOLONG, too_long);
  return -1;
}

std::string list_entry(const KorvanVfsPath* path) {
  std::string filename = korvan_vfs_path_dup_string(path);
  // A reader of the list stops at a line break and trims the line.
  const bool survives = korvan_vfs_path_is_local(path) && !g_ascii_isspace(filename.back()) &&
                        filename.find_first_of("\n\r") == filename.npos;
  return survives ? filename : korvan_vfs_path_dup_uri(path);
}

} // namespace

std::string korvan_vfs_path_dup_display_name(const KorvanVfsPath* path) {
  return take_text(g_filename_display_name(korvan_vfs_path_get_name(path)));
}

std::string korvan_vfs_path_dup_string(const KorvanVfsPath* path) {
  g_return_val_if_fail(path != nullptr, "");

  size_t end = 0;
  for (auto* node = path; !korvan_vfs_path_is_root(node); node = korvan_vfs_path_get_parent(node))
    end += 1 + strlen(korvan_vfs_path_get_name(node));

  std::string filename(std::max<size_t>(end, 1), '/');
  for (auto* node = path; end > 0; node = korvan_vfs_path_get_parent(node)) {
    const std::string_view name = korvan_vfs_path_get_name(node);
    end -= 1 + name.copy(&filename[end - name.size()], name.size());
  }
  return filename;
}

std::string korvan_vfs_path_dup_uri(const KorvanVfsPath* path) {
  g_return_val_if_fail(path != nullptr, "");

  const std::string filename = korvan_vfs_path_dup_string(path);
  return (korvan_vfs_path_is_local(path) ? "file://" : "trash://") +
         take_text(g_uri_escape_string(filename.c_str(), plain_in_uris, false));
}

gssize korvan_vfs_path_to_string(const KorvanVfsPath* path, char* buffer, gsize bufsize,
                                 GError** error) {
  return copy_to_buffer(korvan_vfs_path_dup_string(path), buffer, bufsize,
                        _("Path too long to fit into buffer"), error);
}

gssize korvan_vfs_path_to_uri(const KorvanVfsPath* path, char* buffer, gsize bufsize,
                              GError** error) {
  return copy_to_buffer(korvan_vfs_path_dup_uri(path), buffer, bufsize,
                        _("URI too long to fit into buffer"), error);
}

GType korvan_vfs_path_list_get_type() {
  static const GType type = g_boxed_type_register_static(
      "KorvanVfsPathList",
      [](gpointer list) -> gpointer {
        return korvan_vfs_path_list_copy(static_cast<GList*>(list)).release();
      },
      [](gpointer list) { korvan_vfs_path_list_free(static_cast<GList*>(list)); });
  return type;
}

void korvan_vfs_path_list_append(RefList<KorvanVfsPath>& list, KorvanVfsPath* path) {
  list.push_back(path);
}

void korvan_vfs_path_list_prepend(RefList<KorvanVfsPath>& list, KorvanVfsPath* path) {
  list.push_front(path);
}

RefList<KorvanVfsPath> korvan_vfs_path_list_copy(ListView<KorvanVfsPath> list) {
  return RefList<KorvanVfsPath>(list);
}

void korvan_vfs_path_list_free(GList* list) {
  RefList<KorvanVfsPath>::adopt(list).clear();
}

std::string korvan_vfs_path_list_to_string(ListView<KorvanVfsPath> list) {
  std::string text;
  for (const KorvanVfsPath* path : list)
    text.append(text.empty() ? "" : "\n").append(list_entry(path));
  return text;
}

RefList<KorvanVfsPath> korvan_vfs_path_list_from_string(const char* text, GError** error) {
  RefList<KorvanVfsPath> list;
  for (const std::string_view line : split(or_empty(text), '\n')) {
    const std::string_view content = trimmed(line);
    if (line.starts_with('#') || content.empty())
      continue;
    const std::string entry(trimmed(content.substr(0, content.find('\r'))));
    Ref<KorvanVfsPath> path = korvan_vfs_path_new(entry.c_str(), error);
    if (!path)
      return {};
    list.push_back(std::move(path));
  }
  return list;
}
