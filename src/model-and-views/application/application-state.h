// The inside of KorvanApplication.
#pragma once

#include "base/signal.h"
#include "base/source.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-preferences.h"
#include "vfs/jobs/korvan-vfs-job.h"
#include "vfs/system/korvan-vfs-volume-manager.h"

#include <list>

struct KorvanApplication::State : StateOf<KorvanApplication> {
  explicit State(KorvanApplication* application);
  static void class_init(Class* klass);
  void dispose();

  void set_daemon(bool value);
  void take_window(GtkWindow* window);
  void forget_window(GtkWindow* window);
  void show_progress_dialogs() const;

  struct TakenWindow {
    GtkWindow* window;
    Connection on_destroy;
  };

  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanVfsVolumeManager> volume_manager = korvan_vfs_volume_manager_get_default();
  // Newest first.
  std::list<TakenWindow> windows;
  bool daemon = false;
  Source show_dialogs_timer;
};

// How an operation presents itself in its progress dialog.
struct OperationLook {
  const char* icon_name;
  const char* title;
};

using JobStarter = std::function<Ref<KorvanVfsJob>(GError** error)>;

// Starts the job and gives it a progress dialog, which appears only if the job takes a while.
void korvan_application_launch(KorvanApplication* application, gpointer parent, OperationLook look,
                               const JobStarter& start, NewFilesHandler new_files = {});
