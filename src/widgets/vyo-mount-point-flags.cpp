#include "widgets/vyo-mount-point-flags.h"

GType vyo_mount_point_flags_get_type() {
  static constexpr GFlagsValue values[] = {
      {VYO_MOUNT_POINT_READ_ONLY, "VYO_MOUNT_POINT_READ_ONLY", "only"},
      {},
  };
  static const GType type = g_flags_register_static("VyoMountPointFlags", values);
  return type;
}
