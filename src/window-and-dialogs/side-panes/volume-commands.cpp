#include "window-and-dialogs/side-panes/volume-commands.h"

#include "base/kit.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

bool operate(GtkWidget* parent, KorvanVfsVolume* volume,
             bool (*operation)(KorvanVfsVolume*, GtkWidget*, GError**), const char* failure) {
  const Ref<GtkWidget> keep = share(parent);
  Error error;
  if (operation(volume, gtk_widget_get_ancestor(parent, GTK_TYPE_WINDOW), error.out()))
    return true;
  korvan_dialogs_show_error(parent, error.get(), failure, korvan_vfs_volume_get_name(volume));
  return false;
}

} // namespace

bool ensure_volume_mounted(GtkWidget* parent, KorvanVfsVolume* volume) {
  return korvan_vfs_volume_is_mounted(volume) ||
         operate(parent, volume, korvan_vfs_volume_mount, _("Failed to mount \"%s\""));
}

void unmount_volume(GtkWidget* parent, KorvanVfsVolume* volume) {
  operate(parent, volume, korvan_vfs_volume_unmount, _("Failed to unmount \"%s\""));
}

void eject_volume(GtkWidget* parent, KorvanVfsVolume* volume) {
  operate(parent, volume, korvan_vfs_volume_eject, _("Failed to eject \"%s\""));
}
