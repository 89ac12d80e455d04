/*
 * Stores an application as the default for a file's type and announces the change on success, or
 * shows the error and returns false.
 */
#include "window-and-dialogs/dialogs/open-with/default-application.h"

#include "base/kit.h"
#include "extensions/korvanx-file-info.h"
#include "model-and-views/model/korvan-file.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

bool change_default_application(GtkWidget* parent, KorvanFile* file,
                                KorvanVfsMimeApplication* application) {
  Error error;
  if (!korvan_vfs_mime_database_set_default_application(
          korvan_vfs_mime_database_get_default().get(), korvan_file_get_mime_info(file),
          application, error.out())) {
    korvan_dialogs_show_error(parent, error.get(),
                              _("Failed to set default application for \"%s\""),
                              korvan_file_get_display_name(file));
    return false;
  }
  // Sent only after the database has accepted the change, so that listeners which look the default
  // up again find the new one.
  korvanx_file_info_changed(KORVANX_FILE_INFO(file));
  return true;
}
