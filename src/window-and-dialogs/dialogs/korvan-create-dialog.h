// KorvanCreateDialog: asks for the name of a new file or folder.
#pragma once

#include "base/text.h"
#include "vfs/mime/korvan-vfs-mime-info.h"
#include "vfs/paths/korvan-vfs-path.h"
#include "window-and-dialogs/dialogs/korvan-abstract-dialog.h"

struct KorvanCreateDialog : KorvanAbstractDialog {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanCreateDialog, korvan_create_dialog, KORVAN, CREATE_DIALOG)

GtkWidget* korvan_create_dialog_new();

const char* korvan_create_dialog_get_filename(KorvanCreateDialog* dialog);
void korvan_create_dialog_set_filename(KorvanCreateDialog* dialog, const char* filename);
void korvan_create_dialog_set_mime_info(KorvanCreateDialog* dialog, KorvanVfsMimeInfo* mime_info);

// Runs the dialog. The name comes back in the file-name encoding; nothing means cancelled.
OptionalText korvan_show_create_dialog(GtkWidget* parent, KorvanVfsMimeInfo* mime_info,
                                       const char* filename, const char* title);

// Where a new folder is to be made inside the directory; null means cancelled.
struct KorvanFile;
Ref<KorvanVfsPath> ask_for_new_folder(GtkWidget* parent, KorvanFile* directory);
