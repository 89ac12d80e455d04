#include "vfs/apps/korvan-vfs-mime-application.h"

#include "base/kit.h"
#include "vfs/apps/desktop-entries.h"

#include <cstring>

struct KorvanVfsMimeApplication::State : StateOf<KorvanVfsMimeApplication> {
  using StateOf::StateOf;

  RefList<KorvanVfsMimeAction> actions;
  std::string desktop_id;
  Strings mime_types;
};

namespace {

using Flags = KorvanVfsMimeHandlerFlags;

bool is_valid_name(const char* name) {
  return name && g_utf8_validate(name, -1, nullptr);
}

Flags flag_if(bool condition, Flags flag) {
  return condition ? flag : Flags{};
}

Flags flags_of_command(const char* command) {
  return flag_if(strstr(command, "%F") || strstr(command, "%U"),
                 KORVAN_VFS_MIME_HANDLER_SUPPORTS_MULTI) |
         flag_if(strstr(command, "%u") || strstr(command, "%U"),
                 KORVAN_VFS_MIME_HANDLER_SUPPORTS_URIS);
}

Flags flags_of_keys(const ZelkRc* entry) {
  const auto is_set = [&](const char* key) { return zelk_rc_read_bool_entry(entry, key, false); };
  return flag_if(is_set("Terminal"), KORVAN_VFS_MIME_HANDLER_REQUIRES_TERMINAL) |
         flag_if(is_set("Hidden") || is_set("NoDisplay"), KORVAN_VFS_MIME_HANDLER_HIDDEN) |
         flag_if(is_set("StartupNotify") || is_set("X-KDE-StartupNotify"),
                 KORVAN_VFS_MIME_HANDLER_SUPPORTS_STARTUP_NOTIFY);
}

std::string with_file_code(const char* command) {
  const bool takes_files = flags_of_command(command) != Flags{} || strstr(command, "%f");
  return std::string(command) + (takes_files ? "" : " %f");
}

Strings openable_types(const char* list) {
  Strings types;
  for (const std::string_view type : split(or_empty(list), ';'))
    if (!type.empty() && type != "x-directory/gnome-default-handler" && !type.starts_with("print/"))
      types.emplace_back(type);
  return types;
}

// Leaves the entry in another group.
RefList<KorvanVfsMimeAction> read_actions(ZelkRc* entry, const char* default_icon,
                                          Flags inherited) {
  RefList<KorvanVfsMimeAction> actions;
  for (const std::string_view id :
       split(zelk_rc_read_entry_untranslated(entry, "Actions", ""), ';')) {
    const std::string group = "Desktop Action " + std::string(id);
    if (!zelk_rc_has_group(entry, group.c_str()))
      continue;
    zelk_rc_set_group(entry, group.c_str());
    const char* name = zelk_rc_read_entry(entry, "Name", nullptr);
    const char* command = zelk_rc_read_entry_untranslated(entry, "Exec", nullptr);
    const char* icon = zelk_rc_read_entry_untranslated(entry, "Icon", default_icon);
    if (command && is_valid_name(name))
      actions.push_back(
          _korvan_vfs_mime_action_new(command, name, icon, inherited | flags_of_command(command)));
  }
  return actions;
}

Ref<KorvanVfsMimeApplication> create(const KorvanVfsVirtualDesktopEntry& description,
                                     const char* desktop_id, Flags flags) {
  if (!description.command || !is_valid_name(description.name))
    return nullptr;
  auto application = adopt(
      new_object<KorvanVfsMimeApplication>(korvan_vfs_mime_application_get_type(), "command",
                                           with_file_code(description.command).c_str(), "flags",
                                           flags | flags_of_command(description.command), "icon",
                                           description.icon, "name", description.name));
  application->state->desktop_id = desktop_id;
  application->state->mime_types = openable_types(description.mime_types);
  return application;
}

Ref<KorvanVfsMimeApplication> load(const char* path, const char* desktop_id) {
  const Owned<ZelkRc> file = open_desktop_entry(path);
  ZelkRc* entry = file.get();
  if (!entry)
    return nullptr;
  if (const OptionalText program = desktop_entry_missing_program(entry)) {
    g_warning(
        "Desktop file \"%s\" points to inexistent executable name \"%s\". Desktop file ignored.",
        path, program->c_str());
    return nullptr;
  }

  const KorvanVfsVirtualDesktopEntry description{
      .name = zelk_rc_read_entry(entry, "Name", nullptr),
      .icon = zelk_rc_read_entry_untranslated(entry, "Icon", nullptr),
      .command = desktop_entry_command(entry),
      .mime_types = zelk_rc_read_entry_untranslated(entry, "MimeType", nullptr),
  };
  const Flags flags = flags_of_keys(entry);
  auto application = create(description, desktop_id, flags);
  if (application)
    application->state->actions = read_actions(
        entry, description.icon, without(flags, KORVAN_VFS_MIME_HANDLER_SUPPORTS_STARTUP_NOTIFY));
  return application;
}

const std::string& id_of(gconstpointer application) {
  return state_of<KorvanVfsMimeApplication::State>(application).desktop_id;
}

} // namespace

GType korvan_vfs_mime_application_get_type() {
  static const GType type = register_type<KorvanVfsMimeApplication>(
      "KorvanVfsMimeApplication", korvan_vfs_mime_handler_get_type());
  return type;
}

Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_application_new_from_desktop_id(const char* desktop_id) {
  g_return_val_if_fail(desktop_id != nullptr, nullptr);
  const OptionalText path = find_desktop_entry(desktop_id);
  return path ? korvan_vfs_mime_application_new_from_file(path->c_str(), desktop_id) : nullptr;
}

Ref<KorvanVfsMimeApplication> korvan_vfs_mime_application_new_from_file(const char* path,
                                                                        const char* desktop_id) {
  return korvan_vfs_mime_application_new_from_file_virtual(path, desktop_id, nullptr);
}

Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_application_new_from_file_virtual(const char* path, const char* desktop_id,
                                                  const KorvanVfsVirtualDesktopEntry* mdf) {
  g_return_val_if_fail((!path) || g_path_is_absolute(path), nullptr);
  g_return_val_if_fail(desktop_id != nullptr && *desktop_id != '\0', nullptr);
  g_return_val_if_fail(path || mdf, nullptr);
  return path ? load(path, desktop_id) : create(*mdf, desktop_id, Flags{});
}

RefList<KorvanVfsMimeAction>
korvan_vfs_mime_application_get_actions(const KorvanVfsMimeApplication* mime_application) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(mime_application),
                       RefList<KorvanVfsMimeAction>());
  return mime_application->state->actions;
}

const char*
korvan_vfs_mime_application_get_desktop_id(const KorvanVfsMimeApplication* mime_application) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(mime_application), nullptr);
  return id_of(mime_application).c_str();
}

const Strings&
korvan_vfs_mime_application_get_mime_types(const KorvanVfsMimeApplication* mime_application) {
  static const Strings none;
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(mime_application), none);
  return mime_application->state->mime_types;
}

bool korvan_vfs_mime_application_is_usercreated(const KorvanVfsMimeApplication* mime_application) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(mime_application), false);
  return id_of(mime_application).find(usercreated_mark) != std::string::npos;
}

guint korvan_vfs_mime_application_hash(gconstpointer mime_application) {
  return g_str_hash(id_of(mime_application).c_str());
}

gboolean korvan_vfs_mime_application_equal(gconstpointer a, gconstpointer b) {
  return id_of(a) == id_of(b);
}
