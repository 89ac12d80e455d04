#include "window-and-dialogs/location/shortcuts-menu.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "vfs/system/korvan-vfs-volume.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/location/places.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"
#include "window-and-dialogs/side-panes/volume-commands.h"

namespace {

Ref<KorvanFile> mounted_folder(GtkWidget* parent, KorvanVfsVolume* volume) {
  if (!ensure_volume_mounted(parent, volume))
    return nullptr;
  Error error;
  KorvanVfsPath* mount_point = korvan_vfs_volume_get_mount_point(volume);
  Ref<KorvanFile> folder =
      mount_point ? korvan_file_get_for_path(mount_point, error.out()) : nullptr;
  if (!folder)
    korvan_dialogs_show_error(parent, error.get(), _("Failed to determine the mount point for %s"),
                              korvan_vfs_volume_get_name(volume));
  return folder;
}

GtkWidget* append_volume(GtkWidget* menu, KorvanVfsVolume* volume) {
  GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(menu));
  const Ref<GdkPixbuf> icon = korvan_icon_factory_load_icon(
      korvan_icon_factory_get_for_icon_theme(theme).get(),
      korvan_vfs_volume_lookup_icon_name(volume, theme), menu_icon_size(menu), false);
  return append_menu_item(menu, korvan_vfs_volume_get_name(volume), icon);
}

GtkWidget* append_folder(GtkWidget* menu, KorvanFile* folder) {
  return append_menu_item(menu, korvan_file_get_display_name(folder),
                          file_icon_for(menu, folder, menu_icon_size(menu)).get());
}

} // namespace

GtkWidget* new_shortcuts_menu(GtkWidget* parent, const std::function<void(KorvanFile*)>& open) {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_set_screen(GTK_MENU(menu), gtk_widget_get_screen(parent));

  const Ref<KorvanShortcutsModel> shortcuts = korvan_shortcuts_model_get_default();
  GtkTreeModel* model = GTK_TREE_MODEL(shortcuts.get());
  for (GtkTreeIter& row : rows_of(model)) {
    const auto file = cell_value<Ref<KorvanFile>>(model, &row, KORVAN_SHORTCUTS_MODEL_COLUMN_FILE);
    const auto volume =
        cell_value<Ref<KorvanVfsVolume>>(model, &row, KORVAN_SHORTCUTS_MODEL_COLUMN_VOLUME);
    if (!file && !volume) {
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), shown(gtk_separator_menu_item_new()));
      continue;
    }
    GtkWidget* item = volume ? append_volume(menu, volume) : append_folder(menu, file);
    on_signal(item, "activate", [=] {
      const Ref<KorvanFile> folder = volume ? mounted_folder(parent, volume) : file;
      if (folder && korvan_file_is_directory(folder))
        open(folder);
    });
  }
  return menu;
}
