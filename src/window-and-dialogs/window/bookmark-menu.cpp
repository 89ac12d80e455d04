/*
 * Keeps a window's bookmark menu items in step with the shortcuts model. Signals from the model
 * lead to update(), which compares the bookmarks with the last ones shown and, if they differ,
 * clears everything and builds it anew. For each bookmark there is an action, a menu item and, for
 * the first thirty, a key on the main digits and on the keypad. The action carries its bookmark as
 * attached data, which the context menu reads back to find the row to remove or rename.
 */
#include "window-and-dialogs/window/bookmark-menu.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/tree-rows.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <array>

namespace {

constexpr const char* bookmark_key = "korvan-window-bookmark";

// The digits 1 to 9 and 0 serve ten bookmarks with each of these.
constexpr unsigned digit_count = 10;
// The order matters: bookmarks 1 to 10 use Control, 11 to 20 use Alt, and 21 to 30 use both.
constexpr std::array digit_modifiers{GDK_CONTROL_MASK, GDK_MOD1_MASK,
                                     GDK_CONTROL_MASK | GDK_MOD1_MASK};

// Numbers start at 1. Number 10 gives decade 0 and still uses Control, 11 gives decade 1, and 31
// gives decade 3, which is past the table and has no key.
std::optional<GdkModifierType> modifiers_for(unsigned number) {
  const size_t decade = (number - 1) / digit_count;
  if (decade >= digit_modifiers.size())
    return std::nullopt;
  return digit_modifiers[decade];
}

// The remainder picks the digit, so 10 falls on the 0 key and 23 on Control+Alt+3. Past thirty the
// text is empty, which GTK takes as no accelerator.
std::string accelerator_for(unsigned number) {
  const auto modifiers = modifiers_for(number);
  return modifiers ? take_text(gtk_accelerator_name(GDK_0 + number % digit_count, *modifiers)) : "";
}

// An action has only one accelerator, which the main digit takes, so the keypad digit is connected
// through a separate group. The closure is tied to the action's life and passes it as the first
// argument; returning TRUE marks the key as handled.
void connect_keypad(GtkAccelGroup* keypad, unsigned number, GtkAction* action) {
  const auto modifiers = modifiers_for(number);
  if (!modifiers)
    return;
  const auto activate = +[](GtkAction* target) -> gboolean {
    gtk_action_activate(target);
    return TRUE;
  };
  gtk_accel_group_connect(keypad, GDK_KP_0 + number % digit_count, *modifiers, GtkAccelFlags(0),
                          g_cclosure_new_object_swap(G_CALLBACK(activate), G_OBJECT(action)));
}

struct BookmarkRow {
  MenuBookmark bookmark;
  GtkTreeIter iter;
};

// Rows that are not mutable are left out, so they get neither a menu item nor a number. The
// iterators are good only until the model changes, so they must be used at once.
std::vector<BookmarkRow> bookmark_rows(KorvanShortcutsModel* shortcuts) {
  GtkTreeModel* model = GTK_TREE_MODEL(shortcuts);
  std::vector<BookmarkRow> rows;
  for (GtkTreeIter& iter : rows_of(model)) {
    if (!cell_value<bool>(model, &iter, KORVAN_SHORTCUTS_MODEL_COLUMN_MUTABLE))
      continue;
    const auto folder =
        cell_value<Ref<KorvanFile>>(model, &iter, KORVAN_SHORTCUTS_MODEL_COLUMN_FILE);
    rows.push_back(
        {{folder, cell_value<std::string>(model, &iter, KORVAN_SHORTCUTS_MODEL_COLUMN_NAME),
          korvan_file_dup_uri(folder)},
         iter});
  }
  return rows;
}

// Rows come and go while a menu or a dialog is open, so a bookmark is looked up when it is needed.
std::optional<GtkTreeIter> find_row(KorvanShortcutsModel* model, const MenuBookmark& bookmark) {
  for (const BookmarkRow& row : bookmark_rows(model))
    if (row.bookmark == bookmark)
      return row.iter;
  return std::nullopt;
}

void remove_bookmark(KorvanShortcutsModel* model, const MenuBookmark& bookmark) {
  if (auto row = find_row(model, bookmark))
    korvan_shortcuts_model_remove(model,
                                  own(gtk_tree_model_get_path(GTK_TREE_MODEL(model), &*row)).get());
}

// The dialog comes before the search, since the rows may change while it is open. If no name was
// given, or no row matches the old folder, name and URI any longer, nothing is renamed.
void rename_bookmark(GtkWindow* parent, KorvanShortcutsModel* model, const MenuBookmark& bookmark) {
  const OptionalText name = korvan_dialogs_show_rename(parent, bookmark.name.c_str());
  if (auto row = find_row(model, bookmark); row && name)
    korvan_shortcuts_model_rename(model, &*row, name->c_str());
}

} // namespace

BookmarkMenu::BookmarkMenu(GtkWindow* window, GtkUIManager* manager, const Actions& actions,
                           Opener open)
    : window_(window), manager_(manager), actions_(actions), open_(std::move(open)) {
  // The signals report only later changes, so the rows that are already there need the direct call
  // to update() below.
  for (const char* signal : {"row-changed", "row-deleted", "row-inserted", "rows-reordered"})
    on_model_ += connect_signal(model_, signal, [this] { update(); });
  update();
}

void BookmarkMenu::append(KorvanFile* folder) const {
  korvan_shortcuts_model_append(model_, RefList<KorvanFile>{folder});
}

// A row also changes when its folder's contents do, which must not disturb an open menu.
void BookmarkMenu::update() {
  std::vector<MenuBookmark> bookmarks;
  for (BookmarkRow& row : bookmark_rows(model_))
    bookmarks.push_back(std::move(row.bookmark));
  if (bookmarks == bookmarks_)
    return;

  // The old items must go while bookmarks_, item_actions_ and keypad_ still describe them; the new
  // group and numbering then start afresh.
  clear();
  bookmarks_ = std::move(bookmarks);
  items_ = MergedUi(manager_);
  keypad_ = adopt(gtk_accel_group_new());
  gtk_window_add_accel_group(window_, keypad_);
  unsigned number = 0;
  for (const MenuBookmark& bookmark : bookmarks_)
    add_item(bookmark, ++number);
}

// Undoes add_item() and can be called with nothing built, as the first update() does. Moving
// keypad_ out leaves it null, so the group is not taken off the window twice.
void BookmarkMenu::clear() {
  items_.remove();
  if (const Ref<GtkAccelGroup> keypad = std::move(keypad_))
    gtk_window_remove_accel_group(window_, keypad);
  on_item_actions_.clear();
  for (GtkAction* action : item_actions_)
    gtk_action_group_remove_action(actions_.group(), action);
  item_actions_.clear();
}

// The number keeps names apart when two bookmarks are called the same: "Work" in third place
// becomes "open-bookmark-Work-3".
void BookmarkMenu::add_item(const MenuBookmark& bookmark, unsigned number) {
  const std::string name = format_text("open-bookmark-%s-%u", bookmark.name.c_str(), number);
  const Ref<GtkAction> action = adopt(
      gtk_action_new(name.c_str(), without_mnemonic(bookmark.name.c_str()).c_str(),
                     format_text(_("Open the \"%s\" directory"), bookmark.uri.c_str()).c_str(),
                     GTK_STOCK_DIRECTORY));
  attach_data(action, bookmark_key, bookmark);
  on_item_actions_ +=
      connect_signal(action, "activate", [this, folder = bookmark.folder] { open_(folder); });
  gtk_action_group_add_action_with_accel(actions_.group(), action, accelerator_for(number).c_str());
  connect_keypad(keypad_, number, action);
  item_actions_.push_back(action);

  // Not named after the action: a '/' would split the item's path.
  items_.add("/main-menu/go-menu/placeholder-bookmarks", format_text("bookmark-%u", number).c_str(),
             name.c_str(), GTK_UI_MANAGER_MENUITEM);
}

// The handlers hold their own copies of the bookmark, the window pointer and the model, since a
// change in the model may rebuild the items while they run. Both connections end with this
// function, so the shared actions do not stay bound to this bookmark.
void BookmarkMenu::run_context_menu(GtkAction* action, GdkEventButton* event) const {
  const MenuBookmark* attached =
      action ? attached_data<MenuBookmark>(action, bookmark_key) : nullptr;
  if (!attached)
    return;

  // The menu bar is held weakly, because it may be gone by the time a handler runs.
  const auto close_menus = [bar = Weak(gtk_ui_manager_get_widget(manager_, "/main-menu"))] {
    if (bar)
      gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar.get()));
  };
  const Connection on_remove = connect_signal(actions_["remove-this-bookmark"], "activate",
                                              [&, model = model_, bookmark = *attached] {
                                                close_menus();
                                                remove_bookmark(model, bookmark);
                                              });
  const Connection on_rename =
      connect_signal(actions_["rename-this-bookmark"], "activate",
                     [&, window = window_, model = model_, bookmark = *attached] {
                       close_menus();
                       rename_bookmark(window, model, bookmark);
                     });
  korvan_gtk_menu_run(GTK_MENU(gtk_ui_manager_get_widget(manager_, "/bookmark-context-menu")),
                      window_, nullptr, nullptr, event->button, event->time);
}
