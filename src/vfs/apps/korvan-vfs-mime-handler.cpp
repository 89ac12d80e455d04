#include "vfs/apps/korvan-vfs-mime-handler.h"

#include "base/kit.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "vfs/system/korvan-vfs-exec.h"

#include <algorithm>

struct KorvanVfsMimeHandler::State : StateOf<KorvanVfsMimeHandler> {
  using StateOf::StateOf;
  static void class_init(Class* klass);

  bool has(KorvanVfsMimeHandlerFlags flag) const { return (flags & flag) != 0; }
  void derive_binary_name();
  void drop_icon_extension();
  bool launch(GdkScreen* screen, ListView<KorvanVfsPath> paths, const Strings* environment,
              GError** error) const;

  KorvanVfsMimeHandlerFlags flags{};
  OptionalText binary_name;
  OptionalText command;
  OptionalText name;
  OptionalText icon;
};

namespace {

using State = KorvanVfsMimeHandler::State;

DefaultExecResult result_of(bool started) {
  return started ? DefaultExecResult::started : DefaultExecResult::failed;
}

} // namespace

void State::class_init(Class* klass) {
  install_properties<State>(
      klass,
      {
          {g_param_spec_string("command", _("Command"), _("The command to run the mime handler"),
                               nullptr, param_construct_only),
           &State::command, &State::derive_binary_name},
          {g_param_spec_flags("flags", _("Flags"), _("The flags for the mime handler"),
                              korvan_vfs_mime_handler_flags_get_type(), 0, param_construct_only),
           &State::flags},
          {g_param_spec_string("icon", _("Icon"), _("The icon of the mime handler"), nullptr,
                               param_construct_only),
           &State::icon, &State::drop_icon_extension},
          {g_param_spec_string("name", _("Name"), _("The name of the mime handler"), nullptr,
                               param_construct_only),
           &State::name},
      });
}

void State::derive_binary_name() {
  Owned<char*> words;
  if (command && g_shell_parse_argv(command->c_str(), nullptr, out(words), nullptr))
    binary_name = take_text(g_path_get_basename(*words));
}

void State::drop_icon_extension() {
  constexpr std::string_view extension = ".png";
  if (icon && !icon->starts_with('/') && icon->size() > extension.size() &&
      icon->ends_with(extension))
    icon->resize(icon->size() - extension.size());
}

bool State::launch(GdkScreen* screen, ListView<KorvanVfsPath> paths, const Strings* environment,
                   GError** error) const {
  const auto argv =
      korvan_vfs_exec_parse(or_empty(c_str(command)), true, paths, c_str(icon), c_str(name),
                            nullptr, has(KORVAN_VFS_MIME_HANDLER_REQUIRES_TERMINAL), error);
  return argv && korvan_vfs_exec_on_screen(
                     screen, c_str(folder_of_first(paths)), *argv, environment, G_SPAWN_SEARCH_PATH,
                     has(KORVAN_VFS_MIME_HANDLER_SUPPORTS_STARTUP_NOTIFY), c_str(icon), error);
}

GType korvan_vfs_mime_handler_get_type() {
  static const GType type =
      register_type<KorvanVfsMimeHandler>("KorvanVfsMimeHandler", G_TYPE_OBJECT);
  return type;
}

const char* korvan_vfs_mime_handler_get_command(const KorvanVfsMimeHandler* mime_handler) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_HANDLER(mime_handler), nullptr);
  return c_str(mime_handler->state->command);
}

KorvanVfsMimeHandlerFlags
korvan_vfs_mime_handler_get_flags(const KorvanVfsMimeHandler* mime_handler) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_HANDLER(mime_handler), KorvanVfsMimeHandlerFlags());
  return mime_handler->state->flags;
}

const char* korvan_vfs_mime_handler_get_name(const KorvanVfsMimeHandler* mime_handler) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_HANDLER(mime_handler), nullptr);
  return c_str(mime_handler->state->name);
}

const char* korvan_vfs_mime_handler_lookup_icon_name(const KorvanVfsMimeHandler* mime_handler,
                                                     GtkIconTheme* icon_theme) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_HANDLER(mime_handler), nullptr);
  g_return_val_if_fail(GTK_IS_ICON_THEME(icon_theme), nullptr);
  for (const char* icon :
       {c_str(mime_handler->state->icon), c_str(mime_handler->state->binary_name)})
    if (icon && (g_path_is_absolute(icon) || gtk_icon_theme_has_icon(icon_theme, icon)))
      return icon;
  return nullptr;
}

bool korvan_vfs_mime_handler_exec(const KorvanVfsMimeHandler* mime_handler, GdkScreen* screen,
                                  ListView<KorvanVfsPath> paths, GError** error) {
  return korvan_vfs_mime_handler_exec_with_env(mime_handler, screen, paths, nullptr, error);
}

bool korvan_vfs_mime_handler_exec_with_env(const KorvanVfsMimeHandler* mime_handler,
                                           GdkScreen* screen, ListView<KorvanVfsPath> paths,
                                           const Strings* environment, GError** error) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_HANDLER(mime_handler), false);
  g_return_val_if_fail(screen == nullptr || GDK_IS_SCREEN(screen), false);
  g_return_val_if_fail(error == nullptr || *error == nullptr, false);

  const State& handler = *mime_handler->state;
  if (paths.empty() || handler.has(KORVAN_VFS_MIME_HANDLER_SUPPORTS_MULTI))
    return handler.launch(screen, paths, environment, error);
  return std::all_of(paths.begin(), paths.end(), [&](KorvanVfsPath* path) {
    return handler.launch(screen, RefList<KorvanVfsPath>{path}, environment, error);
  });
}

DefaultExecResult korvan_vfs_mime_handler_default_exec(const char* uri, KorvanVfsInfo* info,
                                                       GdkScreen* screen, GError** error) {
  g_return_val_if_fail(nullptr == screen || GDK_IS_SCREEN(screen), DefaultExecResult::failed);

  const Ref<KorvanVfsPath> path = korvan_vfs_path_new(uri, error);
  if (!path)
    return DefaultExecResult::failed;
  const Ref<KorvanVfsInfo> file = info ? share(info) : korvan_vfs_info_new_for_path(path, error);
  if (!file)
    return DefaultExecResult::failed;
  if (file->flags & KORVAN_VFS_FILE_FLAGS_EXECUTABLE)
    return result_of(korvan_vfs_info_execute(file, screen, {}, nullptr, error));

  const auto database = korvan_vfs_mime_database_get_default();
  const auto application =
      korvan_vfs_mime_database_get_default_application(database, file->mime_info);
  if (!application)
    return DefaultExecResult::no_application;
  return result_of(
      korvan_vfs_mime_handler_exec(application, screen, RefList<KorvanVfsPath>{path.get()}, error));
}
