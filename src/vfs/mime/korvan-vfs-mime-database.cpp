/*
 * Answers which type a name, a block of data or a file has, and which applications open a type.
 * Each database object has a State with a MimeTypes, which works out types, and an
 * ApplicationRegistry that is built on it. The public functions check their arguments, pass the
 * call to one of the two, and return counted references, lists or a success flag. A hook on the
 * icon theme's signal makes the types forget their icon names when a theme changes.
 */
#include "vfs/mime/korvan-vfs-mime-database.h"

#include "base/kit.h"
#include "vfs/apps/application-registry.h"
#include "vfs/mime/mime-types.h"
#include "vfs/system/extra-resource.h"

#include <cstring>

// The class comes from g_type_class_ref(), so it has to be given back by an unref and not deleted.
template <> struct Deleter<GtkIconThemeClass> : FreedBy<g_type_class_unref> {};

// The order of the members matters. The registry is constructed from the types, so they come
// first, and the hook comes last because it needs the address of the types and a signal that the
// held class has registered.
struct KorvanVfsMimeDatabase::State : StateOf<KorvanVfsMimeDatabase> {
  using StateOf::StateOf;
  // Runs before the members are destroyed, so no theme change can reach the types once they begin
  // to go.
  ~State() { g_signal_remove_emission_hook(theme_changed, theme_hook); }

  // Called for a change of any icon theme object, since an emission hook belongs to the signal and
  // not to one instance.
  static gboolean on_theme_changed(GSignalInvocationHint*, guint, const GValue*, gpointer types) {
    static_cast<MimeTypes*>(types)->forget_icon_names();
    // GLib removes an emission hook that returns false, and later theme changes would then leave
    // stale icon names.
    return true;
  }

  MimeTypes types{extra_resource_dirs(ZELK_RESOURCE_DATA)};
  ApplicationRegistry applications{types};

  // A class has its signals only once somebody holds it.
  const Owned<GtkIconThemeClass> theme_class{
      GTK_ICON_THEME_CLASS(g_type_class_ref(GTK_TYPE_ICON_THEME))};
  const guint theme_changed = g_signal_lookup("changed", GTK_TYPE_ICON_THEME);
  const gulong theme_hook =
      g_signal_add_emission_hook(theme_changed, 0, on_theme_changed, &types, nullptr);
};

GType korvan_vfs_mime_database_get_type() {
  static const GType type =
      register_type<KorvanVfsMimeDatabase>("KorvanVfsMimeDatabase", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanVfsMimeDatabase> korvan_vfs_mime_database_get_default() {
  return shared_instance<KorvanVfsMimeDatabase>(korvan_vfs_mime_database_get_type());
}

Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info(KorvanVfsMimeDatabase* database,
                                                         const char* mime_type) {
  // A failed check logs a critical message and returns null at once. It marks a mistake of the
  // caller, not a type that was not found.
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  g_return_val_if_fail(mime_type != nullptr, nullptr);
  return share(database->state->types.named(mime_type));
}

Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_name(KorvanVfsMimeDatabase* database,
                                                                  const char* name) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  g_return_val_if_fail(g_utf8_validate(name, -1, nullptr), nullptr);
  // The name is a single path component: "notes.txt" passes, "docs/notes.txt" gives null.
  g_return_val_if_fail(strchr(name, '/') == nullptr, nullptr);
  g_return_val_if_fail(*name != '\0', nullptr);
  return share(database->state->types.for_name(name));
}

Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_data(KorvanVfsMimeDatabase* database,
                                                                  gconstpointer data,
                                                                  gsize length) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  // The length travels with the bytes, so the data may hold NULs and needs no terminator.
  return share(database->state->types.for_data({static_cast<const char*>(data), length}));
}

Ref<KorvanVfsMimeInfo>
korvan_vfs_mime_database_get_info_for_file_po(KorvanVfsMimeDatabase* database, const char* path,
                                              const char* name, bool quick) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  g_return_val_if_fail(path != nullptr && *path != '\0', nullptr);
  g_return_val_if_fail(name == nullptr || g_utf8_validate(name, -1, nullptr), nullptr);

  // Without a name, the last part of the path stands in: "/tmp/a.txt" gives "a.txt". GLib returns
  // it as valid UTF-8, which is also asked of a given name, and own_name keeps it alive until the
  // function returns.
  const Owned<char> own_name(name ? nullptr : g_filename_display_basename(path));
  if (own_name)
    name = own_name.get();
  MimeTypes& types = database->state->types;
  return share(quick ? types.quickly_for_name(name) : types.for_file(path, name));
}

Ref<KorvanVfsMimeInfo> korvan_vfs_mime_database_get_info_for_file(KorvanVfsMimeDatabase* database,
                                                                  const char* path,
                                                                  const char* name) {
  return korvan_vfs_mime_database_get_info_for_file_po(database, path, name, false);
}

RefList<KorvanVfsMimeInfo>
korvan_vfs_mime_database_get_infos_for_info(KorvanVfsMimeDatabase* database,
                                            KorvanVfsMimeInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), RefList<KorvanVfsMimeInfo>());
  RefList<KorvanVfsMimeInfo> infos;
  infos.append(database->state->types.lineage(info));
  return infos;
}

RefList<KorvanVfsMimeApplication>
korvan_vfs_mime_database_get_applications(KorvanVfsMimeDatabase* database,
                                          KorvanVfsMimeInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), RefList<KorvanVfsMimeApplication>());
  return database->state->applications.all_for(info);
}

Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_database_get_default_application(KorvanVfsMimeDatabase* database,
                                                 KorvanVfsMimeInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  return database->state->applications.default_for(info);
}

bool korvan_vfs_mime_database_set_default_application(KorvanVfsMimeDatabase* database,
                                                      KorvanVfsMimeInfo* info,
                                                      KorvanVfsMimeApplication* application,
                                                      GError** error) {
  // A refusal by these checks returns false and leaves the error unset, so false alone does not
  // promise an error to read.
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), false);
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(application), false);
  return database->state->applications.set_default(info, application, error);
}

Ref<KorvanVfsMimeApplication>
korvan_vfs_mime_database_add_application(KorvanVfsMimeDatabase* database, KorvanVfsMimeInfo* info,
                                         const char* name, const char* exec, GError** error) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), nullptr);
  g_return_val_if_fail(info != nullptr, nullptr);
  g_return_val_if_fail(g_utf8_validate(name, -1, nullptr), nullptr);
  g_return_val_if_fail(exec != nullptr, nullptr);
  // The caller passes null or a pointer to a null GError, because a GError that is already set
  // must not be written over.
  g_return_val_if_fail(error == nullptr || *error == nullptr, nullptr);
  return database->state->applications.add(info, name, exec, error);
}

bool korvan_vfs_mime_database_remove_application(KorvanVfsMimeDatabase* database,
                                                 KorvanVfsMimeApplication* application,
                                                 GError** error) {
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_DATABASE(database), false);
  g_return_val_if_fail(KORVAN_VFS_IS_MIME_APPLICATION(application), false);
  return database->state->applications.remove(application, error);
}
