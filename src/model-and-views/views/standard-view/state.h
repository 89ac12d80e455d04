// The inside of KorvanStandardView, shared by the files of this folder.
#pragma once

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-list-model.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/korvan-view.h"
#include "model-and-views/views/korvan-standard-view.h"
#include "model-and-views/views/standard-view/drag-source.h"
#include "model-and-views/views/standard-view/drop-target.h"
#include "model-and-views/views/standard-view/pending-popup.h"
#include "model-and-views/views/standard-view/selection.h"
#include "widgets/vyo-compat.h"

// Holds the private data and the behaviour of one view. Members are initialised in the order they
// are declared, before the constructor's body runs, so the model and the preferences exist by the
// time the body passes them on to `self`. Moving a member changes that order, and the order of
// destruction with it.
struct KorvanStandardView::State : StateOf<KorvanStandardView> {
  // The arguments of scroll_to_file(), with a reference that keeps the file alive while the
  // request waits.
  struct ScrollRequest {
    Ref<KorvanFile> file;
    bool select;
    bool use_align;
    float row_align;
    float column_align;
  };

  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanxProviderFactory> providers = korvanx_provider_factory_get_default();
  Ref<KorvanListModel> model = korvan_list_model_new();
  // The constructor creates the three renderers and also stores them in the public struct, where
  // subclasses reach them.
  Ref<GtkCellRenderer> icon_renderer;
  Ref<GtkCellRenderer> name_renderer;
  Ref<GtkCellRenderer> meta_renderer;
  // Connections to the item widget, made by connect_input() and dropped by dispose().
  Connections handlers;
  // Set as the first step of dispose(), ahead of everything that is torn down there.
  bool disposed = false;

  // From realize to unrealize.
  Ref<KorvanClipboardManager> clipboard;
  Ref<KorvanIconFactory> icon_factory;
  // Cleared before the two objects above are released.
  Connections screen_handlers;

  Actions actions{"KorvanStandardView"};
  // Null until the view is given one, and again after dispose(). Menus and history steps do
  // nothing without it.
  Ref<GtkUIManager> ui_manager;
  // Belongs to the current ui_manager and has to be removed before that is replaced.
  MergedUi menus;
  // Null while no extension items are merged, which is how remove_extension_actions() knows that
  // there is nothing to do.
  Ref<GtkActionGroup> extension_actions;
  MergedUi extension_menus;
  // While the folder menu is up, the actions behave as if nothing were selected.
  bool folder_menu_open = false;

  // The callback runs after each reading, also when the files are the same as before. `differs`
  // tells the two cases apart.
  Selection selection{self, [this](bool differs) { selection_read(differs); }};
  OptionalText statusbar_text;
  Source statusbar_notification;
  int statusbar_priority = G_PRIORITY_HIGH_IDLE;

  bool loading = false;
  Connection on_loading;
  std::optional<ScrollRequest> pending_scroll;
  RefList<KorvanVfsPath> pending_new_files;
  // Only the handler that was given this number may still select its files.
  unsigned new_files_ticket = 0;

  // While it is empty, get_zoom_level() answers with the normal level.
  std::optional<KorvanZoomLevel> zoom_level;
  int view_flags = KORVAN_VIEW_FLAGS_DEFAULT;

  DragSource drag_source{self};
  DropTarget drop_target{self, [this] { return new_files_handler(); }};
  // Its callbacks hold `this`, so dispose() cancels it.
  PendingPopup pending_popup;

  GtkWidget* widget() const { return as<GtkWidget>(); }
  // Null until the subclass has added its item widget. Code that can run earlier has to test it.
  GtkWidget* child() const { return gtk_bin_get_child(as<GtkBin>()); }
  // The class of the actual object, so a call through it reaches the subclass's own functions for
  // its item widget.
  Class& items() const { return *class_of(self); }

  // korvan-standard-view.cpp
  static void class_init(Class* klass);
  explicit State(KorvanStandardView* view);
  void create_renderers();
  // Second half of the construction, for all that needs the item widget.
  void constructed();
  void dispose();
  void realize();
  void unrealize();
  void grab_focus() const;
  bool expose(GdkEventExpose* event) const;

  // folder.cpp
  void connect_model();
  void remember_sorting();
  KorvanFile* current_directory() const;
  void set_current_directory(KorvanFile* directory);
  void folder_changed();
  void report_folder_error();
  bool get_loading() const { return loading; }
  void set_loading(bool now_loading);
  void reload();
  bool get_show_hidden() const;
  void set_show_hidden(bool show_hidden) const;
  const char* get_statusbar_text();
  void contents_changed(int priority = G_PRIORITY_HIGH_IDLE);
  void row_changed(GtkTreePath* path);
  bool get_visible_range(Ref<KorvanFile>* first, Ref<KorvanFile>* last) const;
  void scroll_to_file(KorvanFile* file, bool select, bool use_align, float row_align,
                      float column_align);
  // The list still belongs to the selection, and the next reading replaces it. Whoever needs it
  // for longer takes a copy, as ask_extensions() does.
  GList* get_selected_files() { return selection.files().get(); }
  // An empty list clears the selection.
  void set_selected_files(GList* files) { selection.select_files(files); }
  void selection_read(bool differs);
  NewFilesHandler new_files_handler();
  void select_new_files(ListView<KorvanVfsPath> paths);

  // actions.cpp
  void add_actions();
  // Has to run again whenever folder_menu_open changes. pop_up_menu() does so before the menu and
  // after it.
  void update_actions();
  void update_action_texts(size_t count) const;
  void show_trash_actions(bool in_trash) const;

  // commands.cpp
  void create_folder();
  void create_empty_file();
  void create_from_template(KorvanVfsInfo* info);
  Ref<KorvanVfsPath> ask_for_new_path(KorvanVfsMimeInfo* type, const char* name,
                                      const char* title) const;
  void show_properties();
  void bookmark_folders();
  void cut();
  void copy();
  void paste(bool as_links);
  void paste_into_folder();
  void delete_files();
  void restore_files();
  void duplicate(bool as_links);
  void rename();
  void select_all() const;
  void select_by_pattern();

  // menus.cpp
  GtkUIManager* get_ui_manager() const { return ui_manager; }
  void set_ui_manager(GtkUIManager* manager);
  // Button 0 stands for a menu opened without a held button. Returns after the menu has closed.
  void pop_up_menu(guint button, guint32 time, bool force_folder_menu);
  RefList<GtkAction> ask_extensions(bool for_folder);
  // Needs a ui_manager as soon as anything is offered. pop_up_menu() has tested for one by then.
  void merge_extension_actions(const std::string& menu, ListView<GtkAction> offered);
  void remove_extension_actions();
  void queue_popup(GdkEventButton* event);

  // appearance.cpp
  KorvanZoomLevel get_zoom_level() const { return zoom_level.value_or(KORVAN_ZOOM_LEVEL_NORMAL); }
  void set_zoom_level(KorvanZoomLevel level);
  void reset_zoom_level();
  void set_view_flags(int flags);
  void apply_view_flags() const;
  void follow_shared_thumbnails();

  // input.cpp
  static void add_key_signals(Class* klass);
  void connect_input();
  // As in the other event handlers here, the result tells whether the event has been dealt with.
  bool scroll(const GdkEventScroll* event);
  bool go_through_history(bool back) const;
  bool press_key(const GdkEventKey* event) const;
  bool delete_by_key() const;
};
