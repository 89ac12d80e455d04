// KorvanVfsMimeHandler: something that opens files, be it an application or one of its actions.
#pragma once

#include "base/object.h"
#include "vfs/info/korvan-vfs-info.h"

#include <gtk/gtk.h>

// Properties, set at construction: "command", "flags", "icon", "name".
struct KorvanVfsMimeHandler : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsMimeHandler, korvan_vfs_mime_handler, KORVAN_VFS, MIME_HANDLER)

const char* korvan_vfs_mime_handler_get_command(const KorvanVfsMimeHandler* mime_handler);
KorvanVfsMimeHandlerFlags
korvan_vfs_mime_handler_get_flags(const KorvanVfsMimeHandler* mime_handler);
const char* korvan_vfs_mime_handler_get_name(const KorvanVfsMimeHandler* mime_handler);

// An absolute file name, a name that the theme has, or null.
const char* korvan_vfs_mime_handler_lookup_icon_name(const KorvanVfsMimeHandler* mime_handler,
                                                     GtkIconTheme* icon_theme);

// Once per path, unless the handler takes several. A null screen is the default one.
bool korvan_vfs_mime_handler_exec(const KorvanVfsMimeHandler* mime_handler, GdkScreen* screen,
                                  ListView<KorvanVfsPath> paths, GError** error);
bool korvan_vfs_mime_handler_exec_with_env(const KorvanVfsMimeHandler* mime_handler,
                                           GdkScreen* screen, ListView<KorvanVfsPath> paths,
                                           const Strings* environment, GError** error);

// Only `failed` comes with an error.
enum class DefaultExecResult { failed, started, no_application };

// Runs an executable file, and opens any other with its default application. `info` may be null.
DefaultExecResult korvan_vfs_mime_handler_default_exec(const char* uri, KorvanVfsInfo* info,
                                                       GdkScreen* screen, GError** error);
