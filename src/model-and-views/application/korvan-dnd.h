// Asking what to do with dropped files, and doing it.
#pragma once

#include "model-and-views/application/korvan-application.h"

// Runs a menu of the actions. The result is 0 if it was cancelled or an extension's action ran.
GdkDragAction korvan_dnd_ask(GtkWidget* widget, KorvanFile* folder, ListView<KorvanVfsPath> paths,
                             guint time, GdkDragAction actions);

// Copies, moves or links into a folder, or runs an executable with the paths as its arguments.
bool korvan_dnd_perform(GtkWidget* widget, KorvanFile* target, ListView<KorvanVfsPath> paths,
                        GdkDragAction action, NewFilesHandler new_files = {});
