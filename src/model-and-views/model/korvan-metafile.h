// KorvanMetafile: the database of what the file system cannot hold, such as emblems.
#pragma once

#include "base/flags.h"
#include "base/object.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <functional>
#include <string>
#include <string_view>

// Stored in the database as one byte.
enum KorvanMetafileKey {
  KORVAN_METAFILE_KEY_EMBLEMS,
  KORVAN_METAFILE_KEY_VIEW_TYPE,
  KORVAN_METAFILE_KEY_ICON_SIZE,
  KORVAN_METAFILE_KEY_GEOMETRY,
  KORVAN_METAFILE_KEY_VIEW_FLAGS,
};

enum KorvanMetafileScope {
  KORVAN_METAFILE_SCOPE_PATH = 1 << 0,
  KORVAN_METAFILE_SCOPE_CHILDREN = 1 << 1,
  // From the grandchildren down.
  KORVAN_METAFILE_SCOPE_DESCENDANTS = 1 << 2,
};
DECLARE_FLAG_OPERATORS(KorvanMetafileScope)

struct KorvanMetafile : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanMetafile, korvan_metafile, KORVAN, METAFILE)

Ref<KorvanMetafile> korvan_metafile_get_default();

// The path's own value, or the nearest one that an ancestor hands down. Emblems are not inherited.
std::string korvan_metafile_fetch(KorvanMetafile* metafile, KorvanVfsPath* path,
                                  KorvanMetafileKey key, const char* default_value);

// A value that equals the default takes the entry out.
void korvan_metafile_store(KorvanMetafile* metafile, KorvanVfsPath* path, KorvanMetafileKey key,
                           const char* value, const char* default_value, KorvanMetafileScope scope);

// Gives the target, and everything below it, what the source and everything below it had, as a
// file that moves takes its emblems and its folder settings along. Only for a folder is there more
// than the path's own records to look for.
void korvan_metafile_move(KorvanMetafile* metafile, KorvanVfsPath* from, KorvanVfsPath* to,
                          bool folder);
// After a folder has merged into one that was there: the records of the paths below the source for
// which `moved` holds (given as what follows the source, such as "/a/b", or "" for the source
// itself) go to the same places below the target, and the target keeps all its other records.
void korvan_metafile_merge(KorvanMetafile* metafile, KorvanVfsPath* from, KorvanVfsPath* to,
                           const std::function<bool(std::string_view below)>& moved);
