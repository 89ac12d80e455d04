#include "window-and-dialogs/location/korvan-history.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-navigator.h"
#include "window-and-dialogs/location/korvan-history-action.h"
#include "window-and-dialogs/location/places.h"

#include <deque>

namespace {

constexpr int menu_icon_pixels = 16;

struct Direction {
  Ref<GtkAction> action;
  const char* accelerator;
  // The nearest first.
  std::deque<Ref<KorvanFile>> folders = {};
};

} // namespace

struct KorvanHistory::State : StateOf<KorvanHistory> {
  explicit State(KorvanHistory* history) : StateOf(history) {
    for (Direction* way : {&back, &forward}) {
      connections += connect_signal(way->action, "activate", [this, way] { step(*way, 1); });
      connections += connect_signal(way->action, "show-menu",
                                    [this, way](GtkWidget* menu) { fill_menu(*way, menu); });
    }
  }

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {
                   {g_param_spec_object("action-group", "action-group", "action-group",
                                        GTK_TYPE_ACTION_GROUP, param_readwrite),
                    &State::action_group, &State::set_action_group},
                   {"current-directory", &State::current, &State::record},
               });
  }

  static void navigator_init(KorvanNavigatorIface* slots) {
    slots->get_current_directory = method<&State::directory>;
    slots->set_current_directory = method<&State::record>;
  }

  void dispose() {
    record(nullptr);
    set_action_group(nullptr);
  }

  KorvanFile* directory() const { return current; }

  void set_action_group(GtkActionGroup* group) {
    if (action_group == group)
      return;
    for (const Direction* way : {&back, &forward}) {
      if (action_group)
        gtk_action_group_remove_action(action_group, way->action);
      if (group)
        gtk_action_group_add_action_with_accel(group, way->action, way->accelerator);
    }
    action_group = share(group);
    notify("action-group");
  }

  void record(KorvanFile* folder) {
    if (current == folder)
      return;
    if (!forward.folders.empty() && forward.folders.front() == folder) {
      step(forward, 1);
    } else {
      forward.folders.clear();
      move_to(share(folder), back);
      update_actions();
    }
    notify("current-directory");
  }

  void move_to(Ref<KorvanFile> folder, Direction& trail) {
    if (current)
      trail.folders.push_front(current);
    current = std::move(folder);
  }

  // Folders that no longer exist are passed over and forgotten.
  void step(Direction& way, size_t count) {
    const Ref<KorvanHistory> hold = share(self);
    while (count > 0 && !way.folders.empty()) {
      Ref<KorvanFile> next = existing_folder(korvan_file_get_path(way.folders.front()));
      way.folders.pop_front();
      if (next && next != current) {
        move_to(std::move(next), &way == &back ? forward : back);
        --count;
      }
    }
    update_actions();
    if (const Ref<KorvanFile> folder = current)
      korvan_navigator_change_directory(KORVAN_NAVIGATOR(self), folder);
  }

  void update_actions() const {
    for (const Direction* way : {&back, &forward})
      gtk_action_set_sensitive(way->action, !way->folders.empty());
  }

  // Drops what a step would pass over, so that an item's position is its number of steps.
  void prune(Direction& way) const {
    std::deque<Ref<KorvanFile>> kept;
    for (KorvanFile* folder : way.folders)
      if (Ref<KorvanFile> found = existing_folder(korvan_file_get_path(folder));
          found && found != (kept.empty() ? current : kept.back()))
        kept.push_back(std::move(found));
    way.folders = std::move(kept);
  }

  void fill_menu(Direction& way, GtkWidget* menu) {
    prune(way);
    update_actions();
    size_t position = 0;
    for (KorvanFile* folder : way.folders) {
      GtkWidget* item = append_menu_item(menu, korvan_file_get_display_name(folder),
                                         file_icon_for(menu, folder, menu_icon_pixels).get());
      on_signal(item, "activate", [history = Weak(self), &way, steps = ++position] {
        if (history)
          history->state->step(way, steps);
      });
    }
  }

  Ref<KorvanFile> current;
  Ref<GtkActionGroup> action_group;
  Direction back{korvan_history_action_new(
                     "back", _("Back"), _("Go to the previous visited folder"), GTK_STOCK_GO_BACK),
                 "<alt>Left"};
  Direction forward{korvan_history_action_new("forward", _("Forward"),
                                              _("Go to the next visited folder"),
                                              GTK_STOCK_GO_FORWARD),
                    "<alt>Right"};
  Connections connections;
};

GType korvan_history_get_type() {
  static const GType type = register_type<KorvanHistory>(
      "KorvanHistory", G_TYPE_OBJECT,
      {{korvan_navigator_get_type(), KorvanHistory::State::navigator_init}});
  return type;
}

Ref<KorvanHistory> korvan_history_new(GtkActionGroup* action_group) {
  return adopt(new_object<KorvanHistory>(korvan_history_get_type(), "action-group", action_group));
}
