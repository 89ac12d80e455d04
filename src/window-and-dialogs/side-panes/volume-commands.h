// What the user can ask of a volume. A failure is shown in the error dialog, over `parent`.
#pragma once

#include "vfs/system/korvan-vfs-volume.h"
#include "widgets/kit/toolkit.h"

// Whether the volume is mounted afterwards.
bool ensure_volume_mounted(GtkWidget* parent, KorvanVfsVolume* volume);
void unmount_volume(GtkWidget* parent, KorvanVfsVolume* volume);
void eject_volume(GtkWidget* parent, KorvanVfsVolume* volume);
