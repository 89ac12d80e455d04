// FileOrder: how the rows of a list model compare.
#pragma once

#include "model-and-views/model/korvan-file.h"

struct FileOrder {
  KorvanColumn column = KORVAN_COLUMN_NONE;
  bool descending = false;
  bool case_sensitive = true;
  bool folders_first = true;

  // The order of the directory's entries, in which all files of one kind compare equal.
  bool is_natural() const { return column == KORVAN_COLUMN_NONE; }
  bool is_by_type() const {
    return column == KORVAN_COLUMN_MIME_TYPE || column == KORVAN_COLUMN_TYPE;
  }

  // The file's record, with as much read from the disk as this order needs. For the type that is
  // nothing: the name gives it, and what only the content can tell comes later.
  KorvanVfsInfo* key_of(KorvanFile* file) const;

  int compare(const KorvanVfsInfo* a, const KorvanVfsInfo* b) const;
  // For the type columns: the types alone, in ascending order.
  int compare_types(KorvanVfsMimeInfo* a, KorvanVfsMimeInfo* b) const;
  // The same for two files of one kind, when the column is the name.
  int compare_by_name(const char* a, const char* b) const;

private:
  int compare_column(const KorvanVfsInfo* a, const KorvanVfsInfo* b) const;
};

inline bool is_folder(const KorvanVfsInfo* info) {
  return info->type == KORVAN_VFS_FILE_TYPE_DIRECTORY;
}
