/*
 * Names a fallback icon theme and appends the installed icons folder, which is therefore searched
 * after the folders already on GTK's path.
 */
#include "vfs/system/korvan-icon-theme.h"

#include "base/files.h"
#include "vfs/system/korvan-vfs-install-dirs.h"

#include <gtk/gtk.h>

void korvan_icon_theme_init() {
  g_object_set(gtk_settings_get_default(), "gtk-fallback-icon-theme", "gnome", nullptr);
  const std::string own_icons =
      join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR), "icons");
  gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), own_icons.c_str());
}
