#include "widgets/kit/actions.h"

#include "base/error.h"
#include "base/text.h"

std::string without_mnemonic(const char* name) {
  return replace_all(name, "_", "__");
}

Actions::Actions(const char* group_name) : group_(adopt(gtk_action_group_new(group_name))) {}

void Actions::add(std::initializer_list<ActionEntry> entries) {
  for (const ActionEntry& entry : entries) {
    const GtkActionEntry plain{entry.name,        entry.stock_id, entry.label,
                               entry.accelerator, entry.tooltip,  nullptr};
    gtk_action_group_add_actions(group_, &plain, 1, nullptr);
    connect_entry(entry);
  }
}

void Actions::add_toggles(std::initializer_list<ActionEntry> entries) {
  for (const ActionEntry& entry : entries) {
    const GtkToggleActionEntry toggle{entry.name,    entry.stock_id, entry.label, entry.accelerator,
                                      entry.tooltip, nullptr,        FALSE};
    gtk_action_group_add_toggle_actions(group_, &toggle, 1, nullptr);
    connect_entry(entry);
  }
}

void Actions::connect_entry(const ActionEntry& entry) {
  if (entry.activate)
    connections_ += connect_signal((*this)[entry.name], "activate", entry.activate);
}

GtkAction* Actions::operator[](const char* name) const {
  return gtk_action_group_get_action(group_, name);
}

void Actions::set_sensitive(const char* name, bool sensitive) const {
  gtk_action_set_sensitive((*this)[name], sensitive);
}

void Actions::set_visible(const char* name, bool visible) const {
  gtk_action_set_visible((*this)[name], visible);
}

bool Actions::is_active(const char* toggle_name) const {
  return gtk_toggle_action_get_active(GTK_TOGGLE_ACTION((*this)[toggle_name]));
}

void Actions::set_active(const char* toggle_name, bool active) const {
  gtk_toggle_action_set_active(GTK_TOGGLE_ACTION((*this)[toggle_name]), active);
}

MergedUi::MergedUi(GtkUIManager* manager)
    : manager_(share(manager)), id_(gtk_ui_manager_new_merge_id(manager)) {}

MergedUi::MergedUi(GtkUIManager* manager, const char* definition, const char* owner)
    : manager_(share(manager)) {
  Error error;
  id_ = gtk_ui_manager_add_ui_from_string(manager, definition, -1, error.out());
  if (id_ == 0)
    g_error("Failed to merge %s menus: %s", owner, error.message());
}

MergedUi& MergedUi::operator=(MergedUi&& other) noexcept {
  if (this != &other) {
    remove();
    manager_ = std::move(other.manager_);
    id_ = other.id_;
  }
  return *this;
}

void MergedUi::add(const char* path, const char* name, const char* action,
                   GtkUIManagerItemType type, bool at_top) const {
  gtk_ui_manager_add_ui(manager_, id_, path, name, action, type, at_top);
}

void MergedUi::remove() {
  if (const Ref<GtkUIManager> manager = std::move(manager_))
    gtk_ui_manager_remove_ui(manager, id_);
}

void ComponentUi::move_to(GtkUIManager* manager) {
  menus_.remove();
  if (manager_)
    gtk_ui_manager_remove_action_group(manager_, group_);
  manager_ = share(manager);
  if (!manager)
    return;
  gtk_ui_manager_insert_action_group(manager, group_, -1);
  menus_ = MergedUi(manager, definition_, gtk_action_group_get_name(group_));
}
