// The context menu of the folder tree, and the deleting that it shares with the Delete keys.
#pragma once

#include "model-and-views/application/korvan-application.h"
#include "window-and-dialogs/side-panes/place-rows.h"

// `on_new_folder` is asked for a handler when a folder is about to be created.
void run_tree_menu(const PlaceRows& rows, GtkTreePath* row, guint button, guint32 time,
                   const std::function<NewFilesHandler()>& on_new_folder);

// Does nothing for a volume, a root, or a folder in a parent that cannot be written to.
void delete_place(GtkWidget* view, const Place& place);
