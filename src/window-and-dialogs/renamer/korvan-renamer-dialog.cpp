#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"

#include "base/kit.h"
#include "menus/renamer-dialog.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/application/korvan-launcher.h"
#include "model-and-views/model/korvan-component.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-preferences.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "widgets/kit/actions.h"
#include "widgets/kit/file-chooser.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"
#include "window-and-dialogs/renamer/korvan-renamer-progress.h"
#include "window-and-dialogs/renamer/renamer-list.h"
#include "window-and-dialogs/renamer/renamer-panel.h"
#include "window-and-dialogs/renamer/renamer-settings.h"

namespace {

constexpr const char* type_name = "KorvanRenamerDialog";
constexpr int default_width = 510;
constexpr int default_height = 490;

GtkWidget* files_chooser(GtkWindow* parent, KorvanFile* folder) {
  GtkWidget* chooser = open_file_dialog(_("Select files to rename"), parent);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), true);
  add_file_filter(chooser, _("Audio Files"), {"audio/*"});
  gtk_file_filter_add_pixbuf_formats(add_file_filter(chooser, _("Image Files"), {}));
  add_file_filter(chooser, _("Video Files"), {"video/*"});
  if (folder)
    gtk_file_chooser_set_current_folder_uri(GTK_FILE_CHOOSER(chooser),
                                            korvan_file_dup_uri(folder).c_str());
  return chooser;
}

Strings chosen_uris(GtkFileChooser* chooser) {
  Strings uris;
  for (GSList* list = gtk_file_chooser_get_uris(chooser); list;
       list = g_slist_delete_link(list, list))
    uris.push_back(take_text(static_cast<char*>(list->data)));
  return uris;
}

bool start_renamer_process(ListView<KorvanFile> files) {
  const char* program = korvan_vfs_get_self_exe();
  if (!program)
    return false;
  Strings argv{program, "-N", "--"};
  for (KorvanFile* file : files)
    argv.push_back(korvan_file_dup_uri(file));
  return korvan_vfs_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr);
}

} // namespace

struct KorvanRenamerDialog::State : StateOf<KorvanRenamerDialog> {
  explicit State(KorvanRenamerDialog* dialog) : StateOf(dialog) {
    gtk_window_set_default_size(window(), default_width, default_height);
    add_buttons();
    add_actions();
    set_up_menus();
    lay_out();
    show_standalone();
    selection_changed();
  }

  static void class_init(Class* klass) {
    klass->response = method<&State::respond>;
    GTK_WIDGET_CLASS(klass)->realize = method<&State::realize>;
    GTK_WIDGET_CLASS(klass)->unrealize = method<&State::unrealize>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_object("current-directory", "current-directory", "current-directory",
                                 korvan_file_get_type(), param_readwrite),
             &State::current_directory},
            {g_param_spec_boxed("selected-files", "selected-files", "selected-files",
                                korvanx_file_info_list_get_type(), param_readable),
             &State::selected_files, nullptr},
            {g_param_spec_boolean("standalone", "standalone", "standalone", false, param_readwrite),
             &State::standalone, &State::show_standalone},
        });
  }

  void dispose() {
    disposed = true;
    list.disconnect();
    actions.disconnect();
    current_directory.reset();
    korvan_launcher_set_widget(launcher, nullptr);
  }

  GtkWindow* window() const { return as<GtkWindow>(); }

  // The factory's cache of icons lasts only while somebody holds it.
  void realize() {
    parent_class<GtkWidgetClass>()->realize(as<GtkWidget>());
    icon_factory = korvan_icon_factory_get_for_icon_theme(
        gtk_icon_theme_get_for_screen(gtk_window_get_screen(window())));
  }

  void unrealize() {
    icon_factory.reset();
    parent_class<GtkWidgetClass>()->unrealize(as<GtkWidget>());
  }

  void add_buttons() {
    cancel_button = gtk_dialog_add_button(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    close_button = gtk_dialog_add_button(self, GTK_STOCK_CLOSE, GTK_RESPONSE_DELETE_EVENT);
    GtkWidget* rename = gtk_dialog_add_button(self, _("_Rename Files"), GTK_RESPONSE_ACCEPT);
    with_tooltip(rename,
                 _("Click here to actually rename the files listed above to their new names."));
    gtk_dialog_set_default_response(self, GTK_RESPONSE_ACCEPT);
    vyo_binding_new(model, "can-rename", rename, "sensitive");
  }

  void add_actions() {
    actions.add({
        {"file-menu", nullptr, _("_File")},
        {"sendto-menu", nullptr, _("_Send To")},
        {"file-context-menu", nullptr, _("File Context Menu")},
        {"add-files", GTK_STOCK_ADD, _("_Add Files..."), nullptr,
         _("Include additional files in the list of files to be renamed"), [this] { add_files(); }},
        {"remove-files", GTK_STOCK_REMOVE, nullptr, nullptr, nullptr,
         [this] { list.remove_selected(); }},
        {"clear", GTK_STOCK_CLEAR, _("Clear"), nullptr, _("Clear the file list below"),
         [this] { list.clear(); }},
        {"about", GTK_STOCK_ABOUT, _("_About"), nullptr,
         _("Display information about Korvan Bulk Rename"), [this] { show_about(); }},
        {"properties", GTK_STOCK_PROPERTIES, _("_Properties..."), "<alt>Return",
         _("View the properties of the selected file"), [this] { show_properties(); }},
    });
  }

  void set_up_menus() {
    gtk_ui_manager_insert_action_group(ui_manager, actions.group(), 0);
    menus = MergedUi(ui_manager, renamer_dialog_menus, type_name);
    gtk_window_add_accel_group(window(), gtk_ui_manager_get_accel_group(ui_manager));

    korvan_launcher_set_widget(launcher, as<GtkWidget>());
    korvan_component_set_ui_manager(KORVAN_COMPONENT(launcher), ui_manager);
  }

  void lay_out() {
    toolbar = gtk_ui_manager_get_widget(ui_manager, "/toolbar");
    const RenamerPanel panel = build_renamer_panel(model);
    GtkWidget* lower_half = ::vbox(3, {GTK_WIDGET(progress), at_end(panel.settings)});
    pack(vyo_compat_dialog_get_content_area(self),
         {toolbar, expanding(with_border(::vbox(12, {expanding(list.widget()), lower_half}), 6))});

    vyo_binding_new(progress, "visible", model, "frozen");
    for (GtkWidget* widget : {toolbar, list.widget(), panel.settings})
      vyo_binding_new_with_negation(progress, "visible", widget, "sensitive");

    if (panel.choices)
      share_place_with_progress(lower_half, panel.choices);
    else
      for (GtkWidget* widget : {toolbar, list.widget()})
        gtk_widget_set_sensitive(widget, false);
  }

  void share_place_with_progress(GtkWidget* box, GtkWidget* choices) const {
    pack(box, {choices});
    vyo_binding_new_with_negation(progress, "visible", choices, "visible");
    const Ref<GtkSizeGroup> same_height = adopt(gtk_size_group_new(GTK_SIZE_GROUP_VERTICAL));
    gtk_size_group_add_widget(same_height, choices);
    gtk_size_group_add_widget(same_height, GTK_WIDGET(progress));
  }

  void show_standalone() const {
    gtk_window_set_title(window(), standalone ? _("Bulk Rename - Rename Multiple Files")
                                              : _("Rename Multiple Files"));
    gtk_widget_set_visible(toolbar, standalone);
    offer_close(standalone);
  }

  void offer_close(bool instead_of_cancel) const {
    gtk_widget_set_visible(close_button, instead_of_cancel);
    gtk_widget_set_visible(cancel_button, !instead_of_cancel);
  }

  void selection_changed() {
    selected_files = list.selected_files();
    const size_t count = selected_files.count();
    g_object_set(actions["remove-files"], "label", plural("Remove File", "Remove Files", count),
                 "tooltip",
                 plural("Remove the selected file from the list of files to be renamed",
                        "Remove the selected files from the list of files to be renamed", count),
                 "sensitive", count > 0, nullptr);
    actions.set_sensitive("properties", count == 1);
    korvan_component_set_selected_files(KORVAN_COMPONENT(launcher), selected_files);
    notify("selected-files");
  }

  void open_selected() const {
    gtk_action_activate(korvan_gtk_ui_manager_get_action_by_name(ui_manager, "open"));
  }

  void run_context_menu(guint button, guint32 time) const {
    const Ref<KorvanRenamerDialog> keep = share(self);
    const Ref<GtkActionGroup> group =
        adopt(gtk_action_group_new("korvan-renamer-dialog-renamer-actions"));
    gtk_ui_manager_insert_action_group(ui_manager, group, -1);
    const ScopeExit remove_group([&] { gtk_ui_manager_remove_action_group(ui_manager, group); });

    const MergedUi items(ui_manager);
    for (GtkAction* action : renamer_actions()) {
      const char* name = gtk_action_get_name(action);
      gtk_action_group_add_action(group, action);
      items.add("/file-context-menu/placeholder-renamer-actions", name, name,
                GTK_UI_MANAGER_MENUITEM);
    }
    korvan_gtk_menu_run(GTK_MENU(gtk_ui_manager_get_widget(ui_manager, "/file-context-menu")), self,
                        nullptr, nullptr, button, time);
  }

  RefList<GtkAction> renamer_actions() const {
    KorvanxRenamer* renamer = korvan_renamer_model_get_renamer(model);
    return renamer ? korvanx_renamer_get_actions(renamer, window(), selected_files.get())
                   : RefList<GtkAction>();
  }

  void add_files() {
    const Ref<KorvanRenamerDialog> keep = share(self);
    const ScopedWidget dialog(files_chooser(window(), current_directory));
    if (dialog.run() != GTK_RESPONSE_ACCEPT)
      return;

    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
    for (const std::string& uri : chosen_uris(chooser))
      if (const Ref<KorvanFile> file = korvan_file_get_for_uri(uri.c_str()))
        korvan_renamer_model_insert(model, file, -1);
    if (const Owned<char> folder = own(gtk_file_chooser_get_current_folder_uri(chooser)))
      g_object_set(self, "current-directory", korvan_file_get_for_uri(folder.get()).get(), nullptr);
  }

  void show_about() const {
    korvan_dialogs_show_about(self, _("Bulk Rename"),
                              _("Korvan Bulk Rename is a powerful and extensible\ntool to rename "
                                "multiple files at once."));
  }

  void show_properties() const {
    if (selected_files.has_one())
      gtk_window_set_modal(
          GTK_WINDOW(korvan_show_properties_dialog(as<GtkWidget>(), selected_files.front())), true);
  }

  void respond(int response) {
    if (korvan_renamer_progress_running(progress)) {
      if (response != GTK_RESPONSE_ACCEPT)
        korvan_renamer_progress_cancel(progress);
    } else if (response == GTK_RESPONSE_ACCEPT) {
      rename_files();
    } else {
      gtk_widget_destroy(as<GtkWidget>());
    }
  }

  void rename_files() {
    const Ref<KorvanRenamerDialog> keep = share(self);
    offer_close(false);
    if (KorvanxRenamer* renamer = korvan_renamer_model_get_renamer(model))
      save_renamer_settings(renamer, korvan_renamer_model_get_mode(model));

    gtk_widget_show(GTK_WIDGET(progress));
    korvan_renamer_progress_run(progress, korvan_renamer_model_get_pairs(model));
    if (disposed)
      return;
    gtk_widget_hide(GTK_WIDGET(progress));

    if (standalone)
      offer_close(true);
    else
      gtk_widget_destroy(as<GtkWidget>());
  }

  Ref<KorvanFile> current_directory;
  RefList<KorvanFile> selected_files;
  bool standalone = false;
  bool disposed = false;

  Ref<KorvanRenamerModel> model = korvan_renamer_model_new();
  Ref<KorvanIconFactory> icon_factory;
  Ref<GtkUIManager> ui_manager = adopt(gtk_ui_manager_new());
  Actions actions{type_name};
  MergedUi menus;
  Ref<KorvanLauncher> launcher = korvan_launcher_new(true, nullptr);

  RenamerList list{model,
                   {[this] { selection_changed(); }, [this] { open_selected(); },
                    [this](guint button, guint32 time) { run_context_menu(button, time); }}};
  KorvanRenamerProgress* const progress = KORVAN_RENAMER_PROGRESS(korvan_renamer_progress_new());
  GtkWidget* toolbar = nullptr;
  GtkWidget* cancel_button = nullptr;
  GtkWidget* close_button = nullptr;
};

GType korvan_renamer_dialog_get_type() {
  static const GType type =
      register_type<KorvanRenamerDialog>(type_name, korvan_abstract_dialog_get_type());
  return type;
}

void korvan_show_renamer_dialog(gpointer parent, KorvanFile* current_directory,
                                ListView<KorvanFile> files, bool standalone,
                                bool may_use_new_process) {
  if (may_use_new_process && korvan_preferences_get_value("in-new-process") &&
      start_renamer_process(files))
    return;

  GtkWindow* owner = nullptr;
  GdkScreen* screen = korvan_util_parse_parent(parent, &owner);
  auto* dialog = new_object<KorvanRenamerDialog>(
      korvan_renamer_dialog_get_type(), "current-directory", current_directory, "screen", screen,
      "standalone", standalone, "transient-for", owner, "destroy-with-parent", true);
  for (KorvanFile* file : files)
    korvan_renamer_model_insert(dialog->state->model, file, -1);

  korvan_application_take_window(korvan_application_get().get(), GTK_WINDOW(dialog));
  gtk_widget_show(GTK_WIDGET(dialog));
}
