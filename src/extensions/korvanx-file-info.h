// KorvanxFileInfo: the read-only view of one file that extensions are given.
#pragma once

#include "base/list.h"
#include "base/object.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-info.h"

// Signals: "changed" and "renamed", both without arguments.
struct KorvanxFileInfo;
DECLARE_TYPE(KorvanxFileInfo, korvanx_file_info, KORVANX, FILE_INFO)

// Texts and the record are returned for the caller to free.
struct KorvanxFileInfoIface : GTypeInterface {
  char* (*get_name)(KorvanxFileInfo* file_info);
  char* (*get_uri)(KorvanxFileInfo* file_info);
  char* (*get_parent_uri)(KorvanxFileInfo* file_info);
  char* (*get_uri_scheme)(KorvanxFileInfo* file_info);
  char* (*get_mime_type)(KorvanxFileInfo* file_info);
  gboolean (*has_mime_type)(KorvanxFileInfo* file_info, const char* mime_type);
  gboolean (*is_directory)(KorvanxFileInfo* file_info);
  KorvanVfsInfo* (*get_vfs_info)(KorvanxFileInfo* file_info);

  void (*changed)(KorvanxFileInfo* file_info);
  void (*renamed)(KorvanxFileInfo* file_info);
};

// The last component of the path, in the encoding of the file system.
std::string korvanx_file_info_get_name(KorvanxFileInfo* file_info);
std::string korvanx_file_info_get_uri(KorvanxFileInfo* file_info);
// Absent for the root.
OptionalText korvanx_file_info_get_parent_uri(KorvanxFileInfo* file_info);
// "file" or "trash".
std::string korvanx_file_info_get_uri_scheme(KorvanxFileInfo* file_info);
OptionalText korvanx_file_info_get_mime_type(KorvanxFileInfo* file_info);
// Whether the file is of that type or of one that derives from it.
bool korvanx_file_info_has_mime_type(KorvanxFileInfo* file_info, const char* mime_type);
bool korvanx_file_info_is_directory(KorvanxFileInfo* file_info);
Ref<KorvanVfsInfo> korvanx_file_info_get_vfs_info(KorvanxFileInfo* file_info);

void korvanx_file_info_changed(KorvanxFileInfo* file_info);
void korvanx_file_info_renamed(KorvanxFileInfo* file_info);

// KorvanxFileInfoList: a boxed GList that holds a reference on every element.
GType korvanx_file_info_list_get_type();
GList* korvanx_file_info_list_copy(GList* file_infos);
void korvanx_file_info_list_free(GList* file_infos);
