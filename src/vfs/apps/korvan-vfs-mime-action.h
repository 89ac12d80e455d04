// KorvanVfsMimeAction: one "Desktop Action" of an application.
#pragma once

#include "vfs/apps/korvan-vfs-mime-handler.h"

struct KorvanVfsMimeAction : KorvanVfsMimeHandler {};
DECLARE_TYPE(KorvanVfsMimeAction, korvan_vfs_mime_action, KORVAN_VFS, MIME_ACTION)

Ref<KorvanVfsMimeAction> _korvan_vfs_mime_action_new(const char* command, const char* name,
                                                     const char* icon,
                                                     KorvanVfsMimeHandlerFlags flags);
