// PathBarMenu: the path bar's actions, and the context menu of its buttons.
#pragma once

#include "model-and-views/model/korvan-file.h"
#include "widgets/kit/actions.h"

class PathBarMenu {
public:
  // The bar is a KorvanNavigator.
  PathBarMenu(GtkWidget* bar, std::function<void()> go_down);

  GtkUIManager* ui_manager() const { return ui_.manager(); }
  void set_ui_manager(GtkUIManager* manager) { ui_.move_to(manager); }

  // Returns when the menu has closed.
  void run(KorvanFile* folder, const GdkEventButton* press);

private:
  void update_actions() const;

  GtkWidget* bar_;
  Actions actions_{"KorvanLocationButtons"};
  ComponentUi ui_;
  // The one whose menu is open.
  Ref<KorvanFile> folder_;
};
