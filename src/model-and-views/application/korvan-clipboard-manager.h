// KorvanClipboardManager: cut, copy and paste of files through a display's clipboard.
//
// The property "can-paste" and the signal "changed" follow the clipboard's contents.
#pragma once

#include "model-and-views/application/korvan-application.h"

struct KorvanClipboardManager;

struct KorvanClipboardManagerClass : GObjectClass {
  void (*changed)(KorvanClipboardManager* manager);
};

struct KorvanClipboardManager : GObject {
  using Class = KorvanClipboardManagerClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanClipboardManager, korvan_clipboard_manager, KORVAN, CLIPBOARD_MANAGER)

Ref<KorvanClipboardManager> korvan_clipboard_manager_get_for_display(GdkDisplay* display);

bool korvan_clipboard_manager_get_can_paste(KorvanClipboardManager* manager);
// Cheap enough to ask for every painted item.
bool korvan_clipboard_manager_has_cutted_file(KorvanClipboardManager* manager,
                                              const KorvanFile* file);

void korvan_clipboard_manager_copy_files(KorvanClipboardManager* manager,
                                         ListView<KorvanFile> files);
void korvan_clipboard_manager_cut_files(KorvanClipboardManager* manager,
                                        ListView<KorvanFile> files);

// Returns at once; the operation starts when the clipboard's owner has answered. With `link` it
// makes symbolic links instead of copying or moving.
void korvan_clipboard_manager_paste_files(KorvanClipboardManager* manager, KorvanVfsPath* folder,
                                          GtkWidget* widget, NewFilesHandler new_files = {},
                                          bool link = false);
