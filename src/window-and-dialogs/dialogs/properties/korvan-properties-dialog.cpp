/*
 * Builds a notebook of pages around one file and moves them from one file to the next. A new file
 * enters through set_file, which releases the old one and drops the pages that providers made for
 * it, then lets show_file fill the General page and ask the providers again. The Emblems and
 * Permissions pages are bound to the dialog's "file" property instead of being set by hand. The
 * first file can be set once constructed has run, because set_file relies on the General page
 * created there.
 */
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/watched-file.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/properties/general-page.h"
#include "window-and-dialogs/dialogs/properties/korvan-emblem-chooser.h"
#include "window-and-dialogs/dialogs/properties/korvan-permissions-chooser.h"

namespace {

constexpr int default_width = 420;
constexpr int default_height = 430;

} // namespace

struct KorvanPropertiesDialog::State : StateOf<KorvanPropertiesDialog> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->response = method<&State::respond>;
    install_properties<State>(klass, {{FollowedFile::property(), &State::file, &State::set_file}});

    // The action signal gives the key bindings below something to emit, so F5 and Ctrl+R both end
    // in State::reload.
    new_action_signal<&State::reload>(G_TYPE_FROM_CLASS(klass), "reload");
    GtkBindingSet* keys = gtk_binding_set_by_class(klass);
    gtk_binding_entry_add_signal(keys, GDK_KEY_F5, GdkModifierType(0), "reload", 0);
    gtk_binding_entry_add_signal(keys, GDK_KEY_r, GDK_CONTROL_MASK, "reload", 0);
  }

  void constructed() {
    gtk_dialog_add_buttons(self, GTK_STOCK_HELP, GTK_RESPONSE_HELP, GTK_STOCK_CLOSE,
                           GTK_RESPONSE_CLOSE, nullptr);
    gtk_window_set_default_size(as<GtkWindow>(), default_width, default_height);
    // Reloading the file makes its dates appear in the newly chosen style. With no file set,
    // reload does nothing.
    on_date_style = connect_signal(preferences, "notify::misc-date-style", [this] { reload(); });

    general.emplace(as<GtkWindow>());
    add_page(general->widget(), gtk_label_new(_("General")));
    add_page(following_file(korvan_emblem_chooser_new()), gtk_label_new(_("Emblems")));
    add_page(following_file(permissions), gtk_label_new(_("Permissions")));
    pack(vyo_compat_dialog_get_content_area(self), {expanding(with_border(shown(notebook), 6))});
    general->focus_name();
  }

  // The pages let go of the file as they are destroyed.
  void dispose() {
    // The label handlers hold plain page pointers, so they are disconnected before the pages go.
    on_pages.clear();
    release_file();
  }

  GtkWidget* following_file(GtkWidget* page) const {
    vyo_binding_new(self, "file", page, "file");
    return page;
  }

  void add_page(GtkWidget* page, GtkWidget* tab) const {
    gtk_notebook_append_page(notebook, shown(page), tab);
  }

  // Also runs from set_file when no file was set yet. The destroy handler goes first, so a file
  // that is no longer shown cannot close the dialog.
  void release_file() {
    on_file_destroyed.disconnect();
    general->set_file(nullptr);
    file = {};
  }

  void set_file(KorvanFile* wanted) {
    // Setting the current file again keeps the extension pages and sends no notification. The same
    // holds for null while no file is set.
    if (file == wanted)
      return;
    release_file();
    remove_extension_pages();
    if (wanted)
      show_file(wanted);
    // Comes last, so whoever reacts to the change finds the new file and its pages in place. A
    // null file is announced too.
    notify("file");
  }

  void show_file(KorvanFile* wanted) {
    file = WatchedFile(wanted);
    // The dialog has nothing left to show once its file is gone, so it closes itself. Its dispose
    // then drops this connection.
    on_file_destroyed =
        connect_signal(file, "destroy", [this] { gtk_widget_destroy(as<GtkWidget>()); });
    // The factory depends on the screen's icon theme, so the window should be on its final screen
    // before the file is set.
    icon_factory = korvan_icon_factory_get_for_icon_theme(
        gtk_icon_theme_get_for_screen(gtk_window_get_screen(as<GtkWindow>())));
    general->set_file(file);
    add_extension_pages();
    // A trashed file gets no Permissions tab. This is decided again for each new file, as the same
    // page widget is reused.
    gtk_widget_set_visible(permissions, !korvan_file_is_trashed(file));
  }

  void add_extension_pages() {
    // Providers take a list of files, so the single file is wrapped in a list of one.
    const RefList<KorvanFile> files{file};
    for (auto* provider :
         list_providers<KorvanxPropertyPageProvider>(korvanx_property_page_provider_get_type()))
      extension_pages.append(korvanx_property_page_provider_get_pages(provider, files.get()));

    for (KorvanxPropertyPage* page : extension_pages) {
      add_page(GTK_WIDGET(page), korvanx_property_page_get_label_widget(page));
      // The notebook was handed the label widget itself, so when a page replaces its label the tab
      // must be given the new one.
      on_pages += connect_signal(page, "notify::label-widget", [this, page] {
        gtk_notebook_set_tab_label(notebook, GTK_WIDGET(page),
                                   korvanx_property_page_get_label_widget(page));
      });
    }
  }

  void remove_extension_pages() {
    on_pages.clear();
    // The member is emptied before the first page is destroyed, so code that runs during the
    // destruction sees no half-removed list.
    for (KorvanxPropertyPage* page : std::exchange(extension_pages, {}))
      gtk_widget_destroy(GTK_WIDGET(page));
  }

  bool reload() const {
    // The extra reference keeps the file alive for the whole call, even if reloading makes it emit
    // "destroy" and the dialog drops its own reference on the way.
    if (const Ref<KorvanFile> kept = share(file.get()))
      korvan_file_reload(kept);
    // Tells the key binding that the signal was handled.
    return true;
  }

  void respond(int response) const {
    if (response == GTK_RESPONSE_CLOSE)
      gtk_widget_destroy(as<GtkWidget>());
    else if (response == GTK_RESPONSE_HELP)
      korvan_dialogs_show_help(self, "working-with-files-and-folders", "file-properties");
  }

  WatchedFile file;
  Connection on_file_destroyed;
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  Connection on_date_style;
  // Held so that a thumbnail which the General page has asked for gets made.
  Ref<KorvanIconFactory> icon_factory;

  GtkNotebook* const notebook = GTK_NOTEBOOK(gtk_notebook_new());
  std::optional<GeneralPage> general;
  GtkWidget* const permissions = korvan_permissions_chooser_new();
  RefList<KorvanxPropertyPage> extension_pages;
  Connections on_pages;
};

GType korvan_properties_dialog_get_type() {
  // The static makes registration happen once, on the first call; later calls return the same
  // type.
  static const GType type = register_type<KorvanPropertiesDialog>(
      "KorvanPropertiesDialog", korvan_abstract_dialog_get_type());
  return type;
}

GtkWidget* korvan_properties_dialog_new() {
  return new_object<GtkWidget>(korvan_properties_dialog_get_type());
}

KorvanFile* korvan_properties_dialog_get_file(KorvanPropertiesDialog* dialog) {
  g_return_val_if_fail(KORVAN_IS_PROPERTIES_DIALOG(dialog), nullptr);
  return dialog->state->file;
}

void korvan_properties_dialog_set_file(KorvanPropertiesDialog* dialog, KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_PROPERTIES_DIALOG(dialog));
  // Null is accepted and leaves the dialog without a file.
  g_return_if_fail(file == nullptr || KORVAN_IS_FILE(file));
  dialog->state->set_file(file);
}

GtkWidget* korvan_show_properties_dialog(GtkWidget* parent, KorvanFile* file) {
  GtkWindow* owner = nullptr;
  // The owner stays null unless the call finds a window, and the dialog is then transient for
  // nothing. "screen" is listed before "file" because show_file picks the icon theme by the
  // window's screen.
  GdkScreen* screen = korvan_util_parse_parent(parent, &owner);
  return shown(new_object<GtkWidget>(korvan_properties_dialog_get_type(), "screen", screen,
                                     "transient-for", owner, "destroy-with-parent", true, "file",
                                     file));
}
