// PathBarMenu: the path bar's actions, and the context menu of its buttons.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "widgets/kit/actions.h"

class PathBarMenu {
public:
  // The bar is a KorvanNavigator.
  PathBarMenu(GtkWidget* bar, std::function<void()> go_down);

  GtkUIManager* ui_manager() const { return manager_; }
  void set_ui_manager(GtkUIManager* manager);

  // Returns when the menu has closed.
  void run(KorvanFile* folder, const GdkEventButton* press);

private:
  void update_actions() const;
  void create_folder() const;

  GtkWidget* bar_;
  Actions actions_{"KorvanLocationButtons"};
  Ref<GtkUIManager> manager_;
  MergedUi merged_;
  // The one whose menu is open.
  Ref<KorvanFile> folder_;
};
