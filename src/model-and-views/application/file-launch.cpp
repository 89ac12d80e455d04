// korvan_file_launch(), which lives here because it opens windows and dialogs.
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "vfs/apps/korvan-vfs-mime-handler.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"

// Returns false only when the default handler failed. A file with no default application counts as
// handled, since the chooser dialog takes over from there.
bool korvan_file_launch(KorvanFile* file, gpointer parent, GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  GdkScreen* screen = korvan_util_parse_parent(parent);
  if (korvan_file_is_directory(file)) {
    korvan_application_open_folder(korvan_application_get().get(), file, screen);
    return true;
  }

  // A reference of our own keeps the info valid through the launch, whatever the file does with
  // its own.
  const Ref<KorvanVfsInfo> info = share(korvan_file_ensure_info(file));
  const DefaultExecResult result =
      korvan_vfs_mime_handler_default_exec(korvan_file_dup_uri(file).c_str(), info, screen, error);
  if (result == DefaultExecResult::no_application)
    korvan_show_chooser_dialog(parent, file, true);
  return result != DefaultExecResult::failed;
}
