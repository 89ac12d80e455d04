// What the window and its location selectors all do with the folders that they show.
#pragma once

#include "model-and-views/model/korvan-file.h"

// The folder at the path as the disk has it now, or null.
Ref<KorvanFile> existing_folder(KorvanVfsPath* path);

// Opens the file with its application, and shows a failure in the error dialog.
void launch_or_report(GtkWidget* parent, KorvanFile* file);

// An "Empty Trash" action belongs to the trash itself, and is of use while that holds anything.
void update_empty_trash_action(GtkAction* action, KorvanFile* folder);

// From the icon theme of the widget's screen.
Ref<GdkPixbuf> file_icon_for(GtkWidget* widget, KorvanFile* file, int size,
                             KorvanFileIconState state = KORVAN_FILE_ICON_STATE_DEFAULT);
int menu_icon_size(GtkWidget* widget);

// The item is shown and returned. The icon may be null.
GtkWidget* append_menu_item(GtkWidget* menu, const char* label, GdkPixbuf* icon);

// Answers a drag's request for "text/uri-list".
void set_dragged_file(GtkSelectionData* data, KorvanFile* file);
