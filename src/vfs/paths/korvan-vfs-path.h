// KorvanVfsPath: the name of a local or a trashed file, as an immutable chain of components.
//
// Paths exist between korvan_vfs_init() and korvan_vfs_shutdown(), and cross threads freely.
#pragma once

#include "base/list.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-enums.h"

enum KorvanVfsPathScheme : unsigned {
  KORVAN_VFS_PATH_SCHEME_FILE = 0,
  KORVAN_VFS_PATH_SCHEME_TRASH = 0x40000000,
};

struct KorvanVfsPath;

KorvanVfsPath* korvan_vfs_path_ref(KorvanVfsPath* path);
void korvan_vfs_path_unref(KorvanVfsPath* path);

template <>
struct RefTraits<KorvanVfsPath> : CountedBy<korvan_vfs_path_ref, korvan_vfs_path_unref> {};

GType korvan_vfs_path_get_type();

// From an absolute file name, a file: URI or a trash: URI.
Ref<KorvanVfsPath> korvan_vfs_path_new(const char* identifier, GError** error);
// The child of that name, which is neither empty nor holds a '/'.
Ref<KorvanVfsPath> korvan_vfs_path_relative(KorvanVfsPath* parent, const char* name);

Ref<KorvanVfsPath> korvan_vfs_path_get_for_root();
Ref<KorvanVfsPath> korvan_vfs_path_get_for_home();
Ref<KorvanVfsPath> korvan_vfs_path_get_for_trash();

// "/" for the root of either scheme.
const char* korvan_vfs_path_get_name(const KorvanVfsPath* path);
KorvanVfsPath* korvan_vfs_path_get_parent(const KorvanVfsPath* path);
KorvanVfsPathScheme korvan_vfs_path_get_scheme(const KorvanVfsPath* path);
bool korvan_vfs_path_is_root(const KorvanVfsPath* path);
bool korvan_vfs_path_is_home(const KorvanVfsPath* path);

inline bool korvan_vfs_path_is_local(const KorvanVfsPath* path) {
  return korvan_vfs_path_get_scheme(path) == KORVAN_VFS_PATH_SCHEME_FILE;
}

inline bool korvan_vfs_path_is_trash(const KorvanVfsPath* path) {
  return korvan_vfs_path_get_scheme(path) == KORVAN_VFS_PATH_SCHEME_TRASH;
}

// Of the scheme and the last name only. Containers do better with PathHash.
guint korvan_vfs_path_hash(const KorvanVfsPath* path);
bool korvan_vfs_path_equal(const KorvanVfsPath* a, const KorvanVfsPath* b);
// Whether `ancestor` lies above `path`. A path is not its own ancestor.
bool korvan_vfs_path_is_ancestor(const KorvanVfsPath* path, const KorvanVfsPath* ancestor);

// For containers keyed by a Ref or by a borrowed path; they can be asked with either.
struct PathHash {
  using is_transparent = void;
  size_t operator()(const KorvanVfsPath* path) const noexcept;
};

struct PathEqual {
  using is_transparent = void;
  bool operator()(const KorvanVfsPath* a, const KorvanVfsPath* b) const {
    return korvan_vfs_path_equal(a, b);
  }
};

template <typename T>
using PathMap = std::unordered_map<Ref<KorvanVfsPath>, T, PathHash, PathEqual>;
using PathSet = std::unordered_set<Ref<KorvanVfsPath>, PathHash, PathEqual>;

std::string korvan_vfs_path_dup_display_name(const KorvanVfsPath* path);
// The components joined by '/'. For a trash path this is not the real file: translate it for that.
std::string korvan_vfs_path_dup_string(const KorvanVfsPath* path);
std::string korvan_vfs_path_dup_uri(const KorvanVfsPath* path);

// These return the bytes written, the terminator included, or -1 when the buffer is too small.
gssize korvan_vfs_path_to_string(const KorvanVfsPath* path, char* buffer, gsize bufsize,
                                 GError** error);
gssize korvan_vfs_path_to_uri(const KorvanVfsPath* path, char* buffer, gsize bufsize,
                              GError** error);

// A trash path asked for in the file scheme gives the real file.
Ref<KorvanVfsPath> _korvan_vfs_path_translate(KorvanVfsPath* path, KorvanVfsPathScheme scheme,
                                              GError** error);
OptionalText _korvan_vfs_path_translate_dup_string(KorvanVfsPath* path, KorvanVfsPathScheme scheme,
                                                   GError** error);

// The boxed type of a GList that holds a reference to each of its paths.
GType korvan_vfs_path_list_get_type();

void korvan_vfs_path_list_append(RefList<KorvanVfsPath>& list, KorvanVfsPath* path);
void korvan_vfs_path_list_prepend(RefList<KorvanVfsPath>& list, KorvanVfsPath* path);
RefList<KorvanVfsPath> korvan_vfs_path_list_copy(ListView<KorvanVfsPath> list);
void korvan_vfs_path_list_free(GList* list);

// One line each: the file name, or the URI where that would not be read back as the same path.
std::string korvan_vfs_path_list_to_string(ListView<KorvanVfsPath> list);
// Empty, with an error, when any line is no path.
RefList<KorvanVfsPath> korvan_vfs_path_list_from_string(const char* text, GError** error);

Ref<KorvanVfsPath> _korvan_vfs_path_child(KorvanVfsPath* parent, std::string_view name);
// `relative_path` may have any number of components.
Ref<KorvanVfsPath> _korvan_vfs_path_new_relative(KorvanVfsPath* parent,
                                                 std::string_view relative_path);

// What the folder listing said the file is, which spares quick information a look at the disk.
KorvanVfsFileType _korvan_vfs_path_get_type_hint(const KorvanVfsPath* path);
void _korvan_vfs_path_set_type_hint(KorvanVfsPath* path, KorvanVfsFileType type);

void _korvan_vfs_path_init();
void _korvan_vfs_path_shutdown();
