#include "window-and-dialogs/location/places.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "widgets/kit/forms.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <algorithm>

Ref<KorvanFile> existing_folder(KorvanVfsPath* path) {
  // A cached file may outlive what it stood for.
  const Ref<KorvanVfsInfo> info = korvan_vfs_info_new_for_path(path, nullptr);
  if (!info || info->type != KORVAN_VFS_FILE_TYPE_DIRECTORY)
    return nullptr;
  return korvan_file_get_for_path(path);
}

void launch_or_report(GtkWidget* parent, KorvanFile* file) {
  const Ref<GtkWidget> hold = share(parent);
  Error error;
  if (!korvan_file_launch(file, parent, error.out()))
    korvan_dialogs_show_error(parent, error.get(), _("Failed to launch \"%s\""),
                              korvan_file_get_display_name(file));
}

void update_empty_trash_action(GtkAction* action, KorvanFile* folder) {
  gtk_action_set_visible(action, korvan_file_is_trashed(folder) && korvan_file_is_root(folder));
  gtk_action_set_sensitive(action, korvan_file_get_size(folder) > 0);
}

Ref<GdkPixbuf> file_icon_for(GtkWidget* widget, KorvanFile* file, int size,
                             KorvanFileIconState state) {
  const Ref<KorvanIconFactory> factory = korvan_icon_factory_get_for_icon_theme(
      gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget)));
  return korvan_icon_factory_load_file_icon(factory, file, state, size);
}

int menu_icon_size(GtkWidget* widget) {
  int width = 16;
  int height = 16;
  gtk_icon_size_lookup_for_settings(gtk_widget_get_settings(widget), GTK_ICON_SIZE_MENU, &width,
                                    &height);
  return std::max(width, height);
}

GtkWidget* append_menu_item(GtkWidget* menu, const char* label, GdkPixbuf* icon) {
  GtkWidget* item = shown(gtk_image_menu_item_new_with_label(label));
  if (icon)
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item), gtk_image_new_from_pixbuf(icon));
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  return item;
}

void set_dragged_file(GtkSelectionData* data, KorvanFile* file) {
  const std::string text =
      korvan_vfs_path_list_to_string(RefList<KorvanVfsPath>{korvan_file_get_path(file)});
  gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                         reinterpret_cast<const guchar*>(text.data()), int(text.size()));
}
