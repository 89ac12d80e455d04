#include "vfs/apps/korvan-vfs-mime-action.h"

GType korvan_vfs_mime_action_get_type() {
  static const GType type = g_type_register_static_simple(
      korvan_vfs_mime_handler_get_type(), "KorvanVfsMimeAction", sizeof(KorvanVfsMimeAction::Class),
      nullptr, sizeof(KorvanVfsMimeAction), nullptr, GTypeFlags(0));
  return type;
}

Ref<KorvanVfsMimeAction> _korvan_vfs_mime_action_new(const char* command, const char* name,
                                                     const char* icon,
                                                     KorvanVfsMimeHandlerFlags flags) {
  g_return_val_if_fail(g_utf8_validate(name, -1, nullptr), nullptr);
  g_return_val_if_fail(command != nullptr, nullptr);
  return adopt(new_object<KorvanVfsMimeAction>(korvan_vfs_mime_action_get_type(), "command",
                                               command, "flags", flags, "icon", icon, "name",
                                               name));
}
