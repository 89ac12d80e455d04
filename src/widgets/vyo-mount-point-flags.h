// VyoMountPointFlags: how a file system is mounted.
#pragma once

#include <glib-object.h>

enum VyoMountPointFlags { VYO_MOUNT_POINT_READ_ONLY = 1 << 0 };
GType vyo_mount_point_flags_get_type();
