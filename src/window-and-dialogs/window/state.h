// The inside of a KorvanWindow, shared by the files of this folder.
#pragma once

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/application/korvan-launcher.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/korvan-view.h"
#include "vfs/system/korvan-vfs-volume-manager.h"
#include "widgets/kit/actions.h"
#include "window-and-dialogs/location/korvan-history.h"
#include "window-and-dialogs/window/bookmark-menu.h"
#include "window-and-dialogs/window/korvan-window.h"

#include <array>
#include <optional>
#include <unordered_map>

// Methods are grouped by the source file that defines them. A const method promises only to leave
// the members here alone: it may still change the widgets and preferences they point to, as
// set_view_flags does with the view. Members are destroyed in the reverse of their order below, so
// moving one changes what is still there when another goes.
struct KorvanWindow::State : StateOf<KorvanWindow> {
  // korvan-window.cpp
  explicit State(KorvanWindow* window);
  static void class_init(Class* klass);
  void dispose();
  void show();
  void realize();
  void unrealize();
  bool key_press(GdkEventKey* event);
  void adopt_navigator(gpointer navigator);
  // The toggle action itself holds this setting, so there is no second copy to keep in step.
  bool shows_hidden() const { return actions.is_active("show-hidden"); }
  // The cast lets null through, so callers check the view first.
  KorvanView* folder_view() const { return KORVAN_VIEW(view); }

  template <typename T> T preference(const char* name) const {
    return get_property<T>(preferences, name);
  }

  // The value goes through a C argument list, so T must be what the property's type is read as
  // there: a const char* for a string, never a std::string.
  template <typename T> void set_preference(const char* name, T value) const {
    g_object_set(preferences, name, value, nullptr);
  }

  // actions.cpp
  void add_actions();
  void add_commands(std::initializer_list<ActionEntry> entries);
  void add_toggles(std::initializer_list<ActionEntry> entries);
  void add_file_and_edit_actions();
  void add_view_actions();
  void add_view_toggles();
  void add_go_actions();
  void add_help_actions();
  void add_view_type_actions();
  void add_trash_action();
  std::function<void()> emitter_of(const char* signal) const;
  void open_new_window() const;
  void show_preferences() const;

  // menus.cpp
  void build_menus();
  void watch_menu_item(GtkWidget* item);
  guint menu_tooltip_context() const;
  void show_menu_tooltip(GtkWidget* item) const;
  void merge_extension_actions();

  // navigation.cpp
  void open_folder(KorvanFile* folder) const;
  void open_place(KorvanVfsPath* path, const char* failure) const;
  void open_parent(bool in_same_window) const;
  bool go_up() const;
  bool go_back() const;
  void show_user_folder_actions() const;
  bool open_user_folder(GUserDirectory which) const;
  void open_templates() const;
  void open_location(const char* initial_text);
  void run_location_dialog(const char* initial_text);
  void leave_volume(KorvanVfsVolume* volume) const;

  // folder.cpp
  void set_current_directory(KorvanFile* folder);
  void leave_folder();
  void enter_folder();
  void follow_ancestors();
  void update_title() const;
  void go_to_surviving_ancestor();
  // Empty when the folder has no value of its own, which sends callers to a default. In
  // wanted_view_type that is the "default-view" preference.
  OptionalText folder_setting(KorvanMetafileKey key) const;
  std::optional<int> folder_number(KorvanMetafileKey key) const;
  // Empty when nothing was saved. The view's type then decides in connect_view, so zero flags and
  // no flags are different answers.
  std::optional<int> saved_view_flags() const;
  void apply_folder_settings();
  void save_folder_settings(KorvanMetafileScope scope) const;

  // view.cpp
  GtkRadioAction* view_type_radio() const;
  std::string wanted_view_type();
  void replace_view();
  void connect_view();
  void share_selection(GtkWidget* source) const;
  void bind_selection_to(GtkWidget* component) const;
  void bind_statusbar() const;
  void update_loading_cursor() const;
  Ref<KorvanFile> first_visible_file() const;
  void scroll_to_top(KorvanFile* file) const;
  int view_flags() const;
  void set_view_flags(int flags) const;
  void update_view_flag_toggles() const;
  void toggle_view_flag(const char* toggle, int flag) const;
  void set_zoom_level(KorvanZoomLevel level);
  // Returns false and changes nothing when the step would leave the range of zoom levels.
  bool zoom_by(int steps);
  bool zoom_in() { return zoom_by(1); }
  bool zoom_out() { return zoom_by(-1); }
  bool reset_zoom() const;
  bool reload() const;

  // layout.cpp
  void build_frame();
  void build_furniture();
  void rebuild_location_selectors();
  GtkWidget* new_location_selector(GType type);
  void show_side_pane(GType type);
  void toggle_side_pane_type(GType type);
  bool toggle_side_pane();
  void show_statusbar(bool visible);

  // geometry.cpp
  void fill_screen() const;
  void restore_geometry() const;
  std::string geometry_text() const;
  bool configure(GdkEventConfigure* event);
  void remember_size() const;

  // Fixed for the life of the window. The desktop is always shown as icons and never changes the
  // "last-view" preference.
  const bool is_desktop;
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanxProviderFactory> provider_factory = korvanx_provider_factory_get_default();
  Ref<KorvanIconFactory> icon_factory = korvan_icon_factory_get_default();
  Ref<KorvanVfsVolumeManager> volume_manager = korvan_vfs_volume_manager_get_default();
  Ref<KorvanClipboardManager> clipboard;
  Connection on_clipboard_changed;

  Actions actions{"KorvanWindow"};
  // Declared after the actions and before the merged menus, so at the end the menus go first, then
  // this reference, then the actions.
  Ref<GtkUIManager> ui_manager = adopt(gtk_ui_manager_new());
  MergedUi menus;
  MergedUi extension_menus;
  // A Source ends with its owner, so an idle call that is still pending can't reach a State that
  // is gone.
  Source extensions_idle;
  std::optional<BookmarkMenu> bookmark_menu;
  std::unordered_map<GtkWidget*, Connections> menu_item_handlers;
  Ref<KorvanHistory> history;
  Ref<KorvanLauncher> launcher;
  // To what may outlive the window.
  Connections connections;

  // These three plain pointers hold no reference and are not cleared when their widget goes.
  GtkWidget* table = nullptr;
  GtkWidget* paned = nullptr;
  GtkWidget* view_box = nullptr;
  // The parts from here on can be missing or be replaced while the window lives. A Weak pointer
  // turns null with its widget, so each use has to test it first.
  Weak<GtkWidget> throbber;
  Weak<GtkWidget> view;
  Weak<GtkWidget> side_pane;
  Weak<GtkWidget> statusbar;
  // Either slot may be empty, and share_selection skips those that are.
  std::array<Weak<GtkWidget>, 2> location_selectors;
  // The starting value is no real type, so it can't be mistaken for a pane.
  GType hidden_side_pane = G_TYPE_INVALID;

  // Null until the first folder is set, which is why replace_view tests it before asking for a
  // listing.
  Ref<KorvanFile> current_directory;
  Connections on_current_directory;
  // For each folder that was left, the file that was at the top.
  std::unordered_map<Ref<KorvanFile>, Ref<KorvanFile>, ByIdentity, ByIdentity> scroll_memory;
  // To be changed through set_zoom_level, which also updates the two zoom actions and announces
  // the property. A direct write would leave both behind.
  KorvanZoomLevel zoom_level = KORVAN_ZOOM_LEVEL_NORMAL;
  // From then on the window's view says nothing about the user's general taste.
  bool has_used_folder_view_type = false;
  Source geometry_timer;
};
