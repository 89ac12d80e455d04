#include "window-and-dialogs/window/korvan-trash-action.h"

#include "base/kit.h"
#include "model-and-views/model/watched-file.h"

struct KorvanTrashAction::State : StateOf<KorvanTrashAction> {
  using StateOf::StateOf;

  void follow_trash() {
    trash = WatchedFile(korvan_file_get_for_path(korvan_vfs_path_get_for_trash().get()).get());
    if (!trash)
      return;
    on_changed = connect_signal(trash, "changed", [this] { update_icon(); });
    update_icon();
  }

  void update_icon() const {
    gtk_action_set_stock_id(self, korvan_file_get_size(trash) > 0 ? "korvan-trash-full"
                                                                  : "korvan-trash-empty");
  }

  WatchedFile trash;
  Connection on_changed;
};

GType korvan_trash_action_get_type() {
  static const GType type = register_type<KorvanTrashAction>("KorvanTrashAction", GTK_TYPE_ACTION);
  return type;
}

Ref<GtkAction> korvan_trash_action_new() {
  Ref<KorvanTrashAction> action = adopt(new_object<KorvanTrashAction>(
      korvan_trash_action_get_type(), "name", "open-trash", "label", _("T_rash"), "tooltip",
      _("Display the contents of the trash can"), "stock-id", "korvan-trash-full"));
  action->state->follow_trash();
  return action;
}
