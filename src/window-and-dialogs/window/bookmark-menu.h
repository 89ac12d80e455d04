// BookmarkMenu: the user's bookmarks as numbered items of a window's go menu.
#pragma once

#include "base/text.h"
#include "model-and-views/model/korvan-file.h"
#include "widgets/kit/actions.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"

#include <functional>
#include <vector>

struct MenuBookmark {
  Ref<KorvanFile> folder;
  std::string name;
  std::string uri;

  bool operator==(const MenuBookmark&) const = default;
};

class BookmarkMenu {
public:
  using Opener = std::function<void(KorvanFile* folder)>;

  // The window, its UI manager and its actions outlive the menu.
  BookmarkMenu(GtkWindow* window, GtkUIManager* manager, const Actions& actions, Opener open);
  BookmarkMenu(const BookmarkMenu&) = delete;
  BookmarkMenu& operator=(const BookmarkMenu&) = delete;
  ~BookmarkMenu() { clear(); }

  void append(KorvanFile* folder) const;

  // Offers to remove or rename the action's bookmark, if it has one. The menu itself may be gone
  // by the time this returns.
  void run_context_menu(GtkAction* action, GdkEventButton* event) const;

private:
  void update();
  void clear();
  void add_item(const MenuBookmark& bookmark, unsigned number);

  GtkWindow* window_;
  GtkUIManager* manager_;
  const Actions& actions_;
  Opener open_;
  Ref<KorvanShortcutsModel> model_ = korvan_shortcuts_model_get_default();
  Connections on_model_;

  std::vector<MenuBookmark> bookmarks_;
  RefList<GtkAction> item_actions_;
  Connections on_item_actions_;
  MergedUi items_;
  Ref<GtkAccelGroup> keypad_;
};
