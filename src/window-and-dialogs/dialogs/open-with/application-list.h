// ApplicationList: the tree of applications in the "Open With" dialog.
#pragma once

#include "base/signal.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-model.h"

// It lives in the state of the dialog that holds its widget.
class ApplicationList {
public:
  struct Handlers {
    std::function<void()> loaded;
    std::function<void()> selection_changed;
    std::function<void()> activated;
    std::function<void()> removed;
  };

  explicit ApplicationList(Handlers handlers);
  ApplicationList(const ApplicationList&) = delete;
  ApplicationList& operator=(const ApplicationList&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }

  // Null empties the list, and cancels its loading.
  void show_type(KorvanVfsMimeInfo* mime_info);
  bool loading() const { return model_ && korvan_chooser_model_get_loading(model_); }

  Ref<KorvanVfsMimeApplication> selected() const;
  void unselect() const { gtk_tree_selection_unselect_all(selection()); }

private:
  GtkTreeSelection* selection() const { return gtk_tree_view_get_selection(view_); }
  bool has_application(GtkTreePath* path) const;
  void finish_loading() const;
  void activate(GtkTreePath* path) const;
  bool press(GdkEventButton* event) const;
  bool pop_up_menu(guint button, guint32 time) const;
  void remove_selected() const;

  Handlers handlers_;
  Ref<GtkTreeView> view_;
  Ref<KorvanChooserModel> model_;
  Connection on_loaded_;
};
