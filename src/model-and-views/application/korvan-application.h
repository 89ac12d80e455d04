// KorvanApplication: holds the open windows and starts the file operations.
#pragma once

#include "base/list.h"
#include "base/object.h"
#include "base/text.h"
#include "vfs/paths/korvan-vfs-path.h"
#include "widgets/kit/toolkit.h"

#include <functional>

struct KorvanFile;
struct KorvanWindow;

struct KorvanApplication : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanApplication, korvan_application, KORVAN, APPLICATION)

Ref<KorvanApplication> korvan_application_get();

bool korvan_application_get_daemon(KorvanApplication* application);
void korvan_application_set_daemon(KorvanApplication* application, bool daemon);

// Dialogs count too.
bool korvan_application_has_windows(KorvanApplication* application);
// The browser windows only, newest first.
RefList<KorvanWindow> korvan_application_get_windows(KorvanApplication* application);
// The main loop runs until the last window that was taken has been destroyed.
void korvan_application_take_window(KorvanApplication* application, GtkWindow* window);

// A null screen is the default one. The functions that open something are defined beside the
// windows.
GtkWidget* korvan_application_open_window(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen);
// In a new window, which is returned, or in a new process if the user prefers that.
GtkWidget* korvan_application_open_folder(KorvanApplication* application, KorvanFile* directory,
                                          GdkScreen* screen);
bool korvan_application_bulk_rename(KorvanApplication* application, const char* working_directory,
                                    const Strings& filenames, bool standalone, GdkScreen* screen,
                                    const char* startup_id, GError** error);

// Opens names that are absolute, URIs or relative to the working directory. If one of them does
// not exist, none is opened.
bool korvan_application_process_filenames(KorvanApplication* application,
                                          const char* working_directory, const Strings& filenames,
                                          GdkScreen* screen, GError** error);

// Told what an operation has made, once the folders know of it. It may be empty. It is kept as
// long as the job runs, so it must hold weakly whatever could go first.
using NewFilesHandler = std::function<void(ListView<KorvanVfsPath> paths)>;

// In all operations the parent is a widget, a screen or null.
void korvan_application_copy_to(KorvanApplication* application, gpointer parent,
                                ListView<KorvanVfsPath> sources, ListView<KorvanVfsPath> targets,
                                NewFilesHandler new_files = {});
void korvan_application_copy_into(KorvanApplication* application, gpointer parent,
                                  ListView<KorvanVfsPath> sources, KorvanVfsPath* folder,
                                  NewFilesHandler new_files = {});
void korvan_application_link_into(KorvanApplication* application, gpointer parent,
                                  ListView<KorvanVfsPath> sources, KorvanVfsPath* folder,
                                  NewFilesHandler new_files = {});
void korvan_application_move_into(KorvanApplication* application, gpointer parent,
                                  ListView<KorvanVfsPath> sources, KorvanVfsPath* folder,
                                  NewFilesHandler new_files = {});
void korvan_application_creat(KorvanApplication* application, gpointer parent,
                              ListView<KorvanVfsPath> paths, NewFilesHandler new_files = {});
void korvan_application_mkdir(KorvanApplication* application, gpointer parent,
                              ListView<KorvanVfsPath> paths, NewFilesHandler new_files = {});

// Into the trash; or for good, after a question, with Shift held or for files already there.
void korvan_application_unlink_files(KorvanApplication* application, gpointer parent,
                                     ListView<KorvanFile> files);
void korvan_application_empty_trash(KorvanApplication* application, gpointer parent);
void korvan_application_restore_files(KorvanApplication* application, gpointer parent,
                                      ListView<KorvanFile> files, NewFilesHandler new_files = {});
