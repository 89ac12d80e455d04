#include "vfs/paths/korvan-vfs-path.h"

#include "base/error.h"
#include "base/i18n.h"
#include "base/object.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/system/korvan-vfs-util.h"

#include <atomic>
#include <cerrno>

// The name follows in the same allocation, ended by a zero since it can hold none. A folder holds
// one of these for each of its files, so there is no room to spare.
struct KorvanVfsPath {
  KorvanVfsPath* parent;
  // Of the whole chain.
  guint32 hash;
  // The number of ancestors.
  unsigned depth : 31;
  unsigned in_trash : 1;
  std::atomic<int> ref_count = 1;
  std::atomic<guint8> type_hint = KORVAN_VFS_FILE_TYPE_UNKNOWN;

  char* name_storage() { return reinterpret_cast<char*>(this + 1); }
  std::string_view name() const { return reinterpret_cast<const char*>(this + 1); }
};

namespace {

constexpr unsigned hash_factor = 31;
constexpr std::string_view trash_prefix = "trash:";

// The root, and every folder from there down to the home. All paths share these nodes.
std::vector<KorvanVfsPath*>& home_chain() {
  static auto& chain = *new std::vector<KorvanVfsPath*>;
  return chain;
}

KorvanVfsPath* trash_root = nullptr;

KorvanVfsPath* new_node(KorvanVfsPath* parent, std::string_view name) {
  auto* node = new (g_malloc(sizeof(KorvanVfsPath) + name.size() + 1)) KorvanVfsPath{
      .parent = parent ? korvan_vfs_path_ref(parent) : nullptr,
      .hash = guint32((parent ? parent->hash * hash_factor : 0) + TextHash{}(name)),
      .depth = parent ? parent->depth + 1U : 0U,
      .in_trash = parent && parent->in_trash,
  };
  node->name_storage()[name.copy(node->name_storage(), name.size())] = '\0';
  return node;
}

Ref<KorvanVfsPath> parse_trash_uri(std::string_view rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const std::string file_uri = std::string("file:/").append(rest);
  const Owned<char> relative(g_filename_from_uri(file_uri.c_str(), nullptr, nullptr));
  return relative ? _korvan_vfs_path_new_relative(trash_root, relative.get()) : nullptr;
}

Ref<KorvanVfsPath> parse(const char* identifier) {
  KorvanVfsPath* root = home_chain().front();
  if (*identifier == '/')
    return _korvan_vfs_path_new_relative(root, korvan_vfs_canonicalize_filename(identifier));
  if (const Owned<char> filename{g_filename_from_uri(identifier, nullptr, nullptr)})
    return _korvan_vfs_path_new_relative(root, filename.get());
  if (std::string_view(identifier).starts_with(trash_prefix))
    return parse_trash_uri(identifier + trash_prefix.size());
  return nullptr;
}

} // namespace

void _korvan_vfs_path_init() {
  std::vector<KorvanVfsPath*>& chain = home_chain();
  chain.push_back(new_node(nullptr, "/"));
  for (const std::string_view name : split(g_get_home_dir(), '/'))
    if (!name.empty())
      chain.push_back(new_node(chain.back(), name));

  trash_root = new_node(nullptr, "/");
  trash_root->in_trash = true;
  trash_root->hash += KORVAN_VFS_PATH_SCHEME_TRASH;
}

void _korvan_vfs_path_shutdown() {
  // The nodes are counted like any other, so a path that is still held stays valid.
  for (KorvanVfsPath* node : std::exchange(home_chain(), {}))
    korvan_vfs_path_unref(node);
  korvan_vfs_path_unref(std::exchange(trash_root, nullptr));
}

GType korvan_vfs_path_get_type() {
  static const GType type = register_counted_type<KorvanVfsPath>("KorvanVfsPath");
  return type;
}

KorvanVfsPath* korvan_vfs_path_ref(KorvanVfsPath* path) {
  path->ref_count.fetch_add(1, std::memory_order_relaxed);
  return path;
}

void korvan_vfs_path_unref(KorvanVfsPath* path) {
  while (path && path->ref_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    KorvanVfsPath* parent = path->parent;
    g_free(std::exchange(path, parent));
  }
}

Ref<KorvanVfsPath> korvan_vfs_path_new(const char* identifier, GError** error) {
  g_return_val_if_fail(identifier != nullptr, nullptr);
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);

  Ref<KorvanVfsPath> path = parse(identifier);
  if (!path)
    g_set_error(error, G_CONVERT_ERROR, G_CONVERT_ERROR_BAD_URI, _("The URI \"%s\" is invalid"),
                take_text(g_utf8_make_valid(identifier, -1)).c_str());
  return path;
}

Ref<KorvanVfsPath> korvan_vfs_path_relative(KorvanVfsPath* parent, const char* name) {
  g_return_val_if_fail(parent != nullptr, nullptr);
  g_return_val_if_fail(name != nullptr, nullptr);
  g_return_val_if_fail(*name != '\0', nullptr);
  g_return_val_if_fail(strchr(name, '/') == nullptr, nullptr);
  return _korvan_vfs_path_child(parent, name);
}

Ref<KorvanVfsPath> _korvan_vfs_path_child(KorvanVfsPath* parent, std::string_view name) {
  const std::vector<KorvanVfsPath*>& chain = home_chain();
  const size_t depth = parent->depth + 1;
  if (depth < chain.size() && chain[depth]->parent == parent && chain[depth]->name() == name)
    return share(chain[depth]);
  return adopt(new_node(parent, name));
}

Ref<KorvanVfsPath> _korvan_vfs_path_new_relative(KorvanVfsPath* parent,
                                                 std::string_view relative_path) {
  Ref<KorvanVfsPath> path = share(parent);
  for (const std::string_view name : split(relative_path, '/'))
    if (!name.empty())
      path = _korvan_vfs_path_child(path, name);
  return path;
}

Ref<KorvanVfsPath> korvan_vfs_path_get_for_root() {
  return share(home_chain().front());
}

Ref<KorvanVfsPath> korvan_vfs_path_get_for_home() {
  return share(home_chain().back());
}

Ref<KorvanVfsPath> korvan_vfs_path_get_for_trash() {
  return share(trash_root);
}

const char* korvan_vfs_path_get_name(const KorvanVfsPath* path) {
  return path->name().data();
}

KorvanVfsPath* korvan_vfs_path_get_parent(const KorvanVfsPath* path) {
  return path->parent;
}

KorvanVfsPathScheme korvan_vfs_path_get_scheme(const KorvanVfsPath* path) {
  return path->in_trash ? KORVAN_VFS_PATH_SCHEME_TRASH : KORVAN_VFS_PATH_SCHEME_FILE;
}

bool korvan_vfs_path_is_root(const KorvanVfsPath* path) {
  return path->parent == nullptr;
}

bool korvan_vfs_path_is_home(const KorvanVfsPath* path) {
  return path == home_chain().back();
}

guint korvan_vfs_path_hash(const KorvanVfsPath* path) {
  guint hash = korvan_vfs_path_get_scheme(path) + static_cast<signed char>(path->name().front());
  for (const char c : path->name().substr(1))
    hash = hash * hash_factor + static_cast<signed char>(c);
  return hash;
}

size_t PathHash::operator()(const KorvanVfsPath* path) const noexcept {
  return path->hash;
}

bool korvan_vfs_path_equal(const KorvanVfsPath* a, const KorvanVfsPath* b) {
  if (a->hash != b->hash || a->depth != b->depth || a->in_trash != b->in_trash)
    return false;
  for (; a != b; a = a->parent, b = b->parent)
    if (a->name() != b->name())
      return false;
  return true;
}

bool korvan_vfs_path_is_ancestor(const KorvanVfsPath* path, const KorvanVfsPath* ancestor) {
  if (path->depth <= ancestor->depth)
    return false;
  while (path->depth > ancestor->depth)
    path = path->parent;
  return korvan_vfs_path_equal(path, ancestor);
}

KorvanVfsFileType _korvan_vfs_path_get_type_hint(const KorvanVfsPath* path) {
  return KorvanVfsFileType(path->type_hint.load(std::memory_order_relaxed));
}

void _korvan_vfs_path_set_type_hint(KorvanVfsPath* path, KorvanVfsFileType type) {
  path->type_hint.store(type, std::memory_order_relaxed);
}

Ref<KorvanVfsPath> _korvan_vfs_path_translate(KorvanVfsPath* path, KorvanVfsPathScheme scheme,
                                              GError** error) {
  if (korvan_vfs_path_get_scheme(path) == scheme)
    return share(path);
  const OptionalText filename = _korvan_vfs_path_translate_dup_string(path, scheme, error);
  return filename ? korvan_vfs_path_new(filename->c_str(), error) : nullptr;
}

OptionalText _korvan_vfs_path_translate_dup_string(KorvanVfsPath* path, KorvanVfsPathScheme scheme,
                                                   GError** error) {
  if (korvan_vfs_path_get_scheme(path) == scheme)
    return korvan_vfs_path_dup_string(path);
  if (scheme == KORVAN_VFS_PATH_SCHEME_FILE)
    return _korvan_vfs_trash_translate(path, error);
  set_errno_error(error, EINVAL);
  return std::nullopt;
}
