#include "extensions/korvanx-file-info.h"

#include "base/kit.h"

namespace {

struct {
  guint changed;
  guint renamed;
} signals;

guint new_file_signal(const char* name, size_t class_handler) {
  return g_signal_new(name, korvanx_file_info_get_type(), G_SIGNAL_RUN_FIRST, class_handler,
                      nullptr, nullptr, g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, 0);
}

void declare(KorvanxFileInfoIface* iface) {
  signals.changed = new_file_signal("changed", slot_offset(iface, &iface->changed));
  signals.renamed = new_file_signal("renamed", slot_offset(iface, &iface->renamed));
}

KorvanxFileInfoIface* slots_of(KorvanxFileInfo* file_info) {
  return interface_of<KorvanxFileInfoIface>(file_info, korvanx_file_info_get_type());
}

} // namespace

GType korvanx_file_info_get_type() {
  static const GType type = register_interface("KorvanxFileInfo", {G_TYPE_OBJECT}, declare);
  return type;
}

std::string korvanx_file_info_get_name(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), "");
  return take_text(slots_of(file_info)->get_name(file_info));
}

std::string korvanx_file_info_get_uri(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), "");
  return take_text(slots_of(file_info)->get_uri(file_info));
}

OptionalText korvanx_file_info_get_parent_uri(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), std::nullopt);
  return take_optional_text(slots_of(file_info)->get_parent_uri(file_info));
}

std::string korvanx_file_info_get_uri_scheme(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), "");
  return take_text(slots_of(file_info)->get_uri_scheme(file_info));
}

OptionalText korvanx_file_info_get_mime_type(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), std::nullopt);
  return take_optional_text(slots_of(file_info)->get_mime_type(file_info));
}

bool korvanx_file_info_has_mime_type(KorvanxFileInfo* file_info, const char* mime_type) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), false);
  g_return_val_if_fail(mime_type != nullptr, false);
  return slots_of(file_info)->has_mime_type(file_info, mime_type);
}

bool korvanx_file_info_is_directory(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), false);
  return slots_of(file_info)->is_directory(file_info);
}

Ref<KorvanVfsInfo> korvanx_file_info_get_vfs_info(KorvanxFileInfo* file_info) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file_info), nullptr);
  return adopt(slots_of(file_info)->get_vfs_info(file_info));
}

void korvanx_file_info_changed(KorvanxFileInfo* file_info) {
  g_return_if_fail(KORVANX_IS_FILE_INFO(file_info));
  emit(file_info, signals.changed);
}

void korvanx_file_info_renamed(KorvanxFileInfo* file_info) {
  g_return_if_fail(KORVANX_IS_FILE_INFO(file_info));
  emit(file_info, signals.renamed);
}

GType korvanx_file_info_list_get_type() {
  static const GType type = g_boxed_type_register_static(
      "KorvanxFileInfoList",
      [](gpointer list) -> gpointer {
        return korvanx_file_info_list_copy(static_cast<GList*>(list));
      },
      [](gpointer list) { korvanx_file_info_list_free(static_cast<GList*>(list)); });
  return type;
}

GList* korvanx_file_info_list_copy(GList* file_infos) {
  return RefList<GObject>(ListView<GObject>(file_infos)).release();
}

void korvanx_file_info_list_free(GList* file_infos) {
  g_list_free_full(file_infos, g_object_unref);
}
