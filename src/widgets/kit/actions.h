// Actions: a component's action group, declared as a table, and its share of the window's menus.
#pragma once

#include "base/signal.h"
#include "widgets/kit/toolkit.h"

#include <functional>
#include <initializer_list>

// Texts arrive translated. As in a GtkActionEntry, a null accelerator stands for the stock item's
// and "" for none.
struct ActionEntry {
  const char* name;
  const char* stock_id;
  const char* label;
  const char* accelerator = nullptr;
  const char* tooltip = nullptr;
  std::function<void()> activate = {};
};

// A name from outside as a label: its underscores are shown, and make no mnemonic.
std::string without_mnemonic(const char* name);

class Actions {
public:
  explicit Actions(const char* group_name);
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;

  void add(std::initializer_list<ActionEntry> entries);
  void add_toggles(std::initializer_list<ActionEntry> entries);

  GtkActionGroup* group() const { return group_; }
  GtkAction* operator[](const char* name) const;
  void set_sensitive(const char* name, bool sensitive) const;
  void set_visible(const char* name, bool visible) const;
  bool is_active(const char* toggle_name) const;
  void set_active(const char* toggle_name, bool active) const;

  // No callback runs after this, however long a menu holds on to the actions.
  void disconnect() { connections_.clear(); }

private:
  void connect_entry(const ActionEntry& entry);

  Ref<GtkActionGroup> group_;
  Connections connections_;
};

// Menu items merged into a UI manager, which leave it again with this object.
class MergedUi {
public:
  MergedUi() = default;
  // An empty merge, to be filled with add().
  explicit MergedUi(GtkUIManager* manager);
  // A definition that does not merge is fatal; `owner` names the type in that message.
  MergedUi(GtkUIManager* manager, const char* definition, const char* owner);
  MergedUi(MergedUi&&) noexcept = default;
  MergedUi& operator=(MergedUi&& other) noexcept;
  ~MergedUi() { remove(); }

  void add(const char* path, const char* name, const char* action, GtkUIManagerItemType type,
           bool at_top = false) const;
  void remove();
  explicit operator bool() const { return manager_ != nullptr; }

private:
  Ref<GtkUIManager> manager_;
  guint id_ = 0;
};

// The actions and the menus of a component, in whichever UI manager it has been handed.
class ComponentUi {
public:
  ComponentUi(const Actions& actions, const char* definition)
      : group_(actions.group()), definition_(definition) {}

  GtkUIManager* manager() const { return manager_; }
  // Null only takes them out of the present one.
  void move_to(GtkUIManager* manager);

private:
  GtkActionGroup* group_;
  const char* definition_;
  Ref<GtkUIManager> manager_;
  MergedUi menus_;
};
