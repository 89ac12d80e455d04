// Opening: the ways in which files are opened or sent somewhere, with their questions and errors.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "vfs/apps/korvan-vfs-mime-handler.h"

// It holds all that it needs, since a dialog may outlive the selection and the window.
class Opening {
public:
  // Both the widget and the screen for new windows may be null.
  Opening(GtkWidget* widget, GdkScreen* window_screen, ListView<KorvanFile> files)
      : widget_(share(widget)), window_screen_(share(window_screen)), files_(files) {}

  // Folders go to new windows, programs run, and documents go to their default applications.
  void by_kind() const;
  void with(KorvanVfsMimeHandler* handler) const;
  void with_chosen_application() const;
  void in_new_windows() const { open_windows(files_); }

  void link_on_desktop() const;
  void copy_to(KorvanVfsVolume* volume) const;

private:
  GdkScreen* screen() const;
  void open_windows(ListView<KorvanFile> folders) const;
  void execute(ListView<KorvanFile> programs) const;
  void open_documents(ListView<KorvanFile> documents) const;
  void run(KorvanVfsMimeHandler* handler, ListView<KorvanVfsPath> paths) const;

  Ref<GtkWidget> widget_;
  Ref<GdkScreen> window_screen_;
  RefList<KorvanFile> files_;
};
