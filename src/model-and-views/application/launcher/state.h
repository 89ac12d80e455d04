// The inside of KorvanLauncher, shared by the files of this folder.
#pragma once

#include "base/kit.h"
#include "model-and-views/application/korvan-launcher.h"
#include "model-and-views/application/korvan-sendto-model.h"
#include "model-and-views/application/launcher/opening.h"
#include "model-and-views/model/korvan-component.h"
#include "model-and-views/model/korvan-preferences.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/system/korvan-vfs-volume-manager.h"
#include "widgets/kit/actions.h"

// The object data in which an action holds the handler or the volume that it stands for.
constexpr const char* handler_key = "korvan-launcher-handler";

// Members are destroyed in the reverse order of their declaration, so sendto_update and
// item_handlers go before item_actions and items, and handlers goes before sendto_model, volumes
// and preferences. A new member that uses another one belongs below it.
struct KorvanLauncher::State : StateOf<KorvanLauncher> {
  // A menu item that is there for the present selection only.
  struct Item {
    // With the index and the launcher's address, this makes the name of its action.
    const char* kind;
    // Items of one kind differ in their action names by this number alone, so two of them with the
    // same index would get the same name.
    int index;
    // Borrowed like kind and icon: an Item neither copies nor frees its strings, so a label that
    // is put together on the spot must outlive the Item.
    const char* label;
    const char* icon;
    OptionalText tooltip;
    // A plain pointer that holds no reference, so the Item does not keep the object alive.
    GObject* handler;
  };

  bool never_same_window = false;
  Ref<GdkScreen> screen;
  Ref<GtkWidget> widget;
  Connection on_widget_destroyed;
  Ref<KorvanFile> current_directory;
  RefList<KorvanFile> files;

  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Ref<KorvanVfsVolumeManager> volumes = korvan_vfs_volume_manager_get_default();
  Ref<KorvanSendtoModel> sendto_model = korvan_sendto_model_get_default();
  Connections handlers;

  Actions actions{"KorvanLauncher"};
  // gtk_icon_factory_new() returns a reference that belongs to the caller. It is adopted, since
  // sharing it would add a second one that nobody drops.
  Ref<GtkIconFactory> icons = adopt(gtk_icon_factory_new());
  ComponentUi ui;
  MergedUi items;
  RefList<GtkAction> item_actions;
  Connections item_handlers;
  Source sendto_update;

  // korvan-launcher.cpp
  static void class_init(Class* klass);
  explicit State(KorvanLauncher* launcher);
  ~State();
  void dispose();
  void set_widget(GtkWidget* new_widget);
  KorvanFile* get_current_directory() const { return current_directory; }
  void set_current_directory(KorvanFile* directory);
  // The list stays the property of files. A caller must not free it, nor count on it after the
  // selection has been set anew.
  GList* get_selected_files() const { return files.get(); }
  void set_selected_files(GList* selected);
  GtkUIManager* get_ui_manager() const { return ui.manager(); }
  void set_ui_manager(GtkUIManager* manager);
  // Reads the property at each call, so a changed preference counts from the next opening on.
  bool always_new_window() const { return get_property<bool>(preferences, "always-new-window"); }
  // Put together from the present widget, screen and selection at each call. The current directory
  // is not part of it.
  Opening opening() const { return {widget, screen, files}; }
  void open(GtkAction* action) const;
  void open_in_same_window(ListView<KorvanFile> folders) const;

  // menus.cpp
  void update();
  void show_folder_actions(size_t count, size_t folders);
  void show_file_actions(size_t count);
  void describe_open(const char* label, const char* tooltip,
                     const char* stock_id = GTK_STOCK_OPEN) const;
  void open_with(KorvanVfsMimeApplication* application, size_t count) const;
  void add_applications(ListView<KorvanVfsMimeApplication> applications, const char* placeholder,
                        size_t count);
  void add_desktop_actions(ListView<KorvanVfsMimeApplication> applications);
  void update_sendto();
  void add_item(const Item& item, const char* placeholder);
  void add_to_menus(const char* placeholder, const char* action) const;
  void remove_items();
  GtkIconTheme* icon_theme() const;
};
