#include "model-and-views/model/list-model/file-order.h"

#include "model-and-views/model/name-order.h"

#include <cstring>

namespace {

template <typename T> int compare_values(T a, T b) {
  return (a > b) - (a < b);
}

int compare_types(KorvanVfsMimeInfo* a, KorvanVfsMimeInfo* b, auto text_of) {
  if (a == b)
    return 0;
  return g_ascii_strcasecmp(a ? text_of(a) : "", b ? text_of(b) : "");
}

// Zero for the columns that go by the name alone.
int compare_attribute(KorvanColumn column, const KorvanVfsInfo* a, const KorvanVfsInfo* b) {
  switch (column) {
  case KORVAN_COLUMN_DATE_ACCESSED: return compare_values(a->atime, b->atime);
  case KORVAN_COLUMN_DATE_MODIFIED: return compare_values(a->mtime, b->mtime);
  case KORVAN_COLUMN_GROUP: return compare_values(a->gid, b->gid);
  case KORVAN_COLUMN_OWNER: return compare_values(a->uid, b->uid);
  case KORVAN_COLUMN_PERMISSIONS: return compare_values<unsigned>(a->mode, b->mode);
  case KORVAN_COLUMN_SIZE: return compare_values(a->size, b->size);
  case KORVAN_COLUMN_MIME_TYPE:
    return compare_types(a->mime_info, b->mime_info, korvan_vfs_mime_info_get_name);
  case KORVAN_COLUMN_TYPE:
    return compare_types(a->mime_info, b->mime_info, korvan_vfs_mime_info_get_comment);
  default: return 0;
  }
}

} // namespace

KorvanVfsInfo* FileOrder::key_of(KorvanFile* file) const {
  switch (column) {
  case KORVAN_COLUMN_NAME:
  case KORVAN_COLUMN_FILE_NAME:
  case KORVAN_COLUMN_MIME_TYPE:
  case KORVAN_COLUMN_TYPE:
  case KORVAN_COLUMN_NONE: return korvan_file_get_info(file);
  default: return korvan_file_ensure_status(file);
  }
}

int FileOrder::compare(const KorvanVfsInfo* a, const KorvanVfsInfo* b) const {
  if (folders_first && is_folder(a) != is_folder(b))
    return is_folder(a) ? -1 : 1;
  return descending ? -compare_column(a, b) : compare_column(a, b);
}

int FileOrder::compare_types(KorvanVfsMimeInfo* a, KorvanVfsMimeInfo* b) const {
  return column == KORVAN_COLUMN_MIME_TYPE
             ? ::compare_types(a, b, korvan_vfs_mime_info_get_name)
             : ::compare_types(a, b, korvan_vfs_mime_info_get_comment);
}

int FileOrder::compare_by_name(const char* a, const char* b) const {
  const int order = compare_names(a, b, case_sensitive);
  return descending ? -order : order;
}

int FileOrder::compare_column(const KorvanVfsInfo* a, const KorvanVfsInfo* b) const {
  if (is_natural())
    return 0;
  if (column == KORVAN_COLUMN_FILE_NAME) {
    const char* name_a = korvan_vfs_path_get_name(a->path);
    const char* name_b = korvan_vfs_path_get_name(b->path);
    return case_sensitive ? std::strcmp(name_a, name_b) : g_ascii_strcasecmp(name_a, name_b);
  }
  if (const int order = compare_attribute(column, a, b))
    return order;
  return compare_names(a->display_name, b->display_name, case_sensitive);
}
