/*
 * Keeps a button in step with the default application for its file's type and lets the user choose
 * another. A press or click opens a menu if there is a default, or else the chooser dialog, and
 * both run to their end inside that one handler. A choice goes to the database, the file then
 * emits "changed", and that signal, not the choice itself, updates the button. Code that runs from
 * the menu must allow for the file having been replaced or cleared.
 */
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-button.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/open-with/default-application.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"

namespace {

constexpr const char* application_key = "korvan-vfs-mime-application";
constexpr int separator_height = 16;

Ref<GdkPixbuf> menu_icon(KorvanVfsMimeApplication* application) {
  const char* name =
      korvan_vfs_mime_handler_lookup_icon_name(application, gtk_icon_theme_get_default());
  if (!name)
    return nullptr;
  int size = 0;
  gtk_icon_size_lookup(GTK_ICON_SIZE_MENU, &size, nullptr);
  return korvan_icon_factory_load_icon(korvan_icon_factory_get_default().get(), name, size, false);
}

// Over the button, or ending with it where the monitor has no room below.
void position_over_button(GtkMenu* menu, int* x, int* y, gboolean* push_in, gpointer data) {
  GtkWidget* button = GTK_WIDGET(data);
  GdkWindow* window = vyo_compat_widget_get_window(button);
  const GtkAllocation allocation = vyo_compat_widget_get_allocation(button);
  // A button draws in its parent's window, so the window's origin alone is not its corner and the
  // allocation has to be added.
  gdk_window_get_origin(window, x, y);
  *x += allocation.x;
  *y += allocation.y;

  GdkScreen* screen = gtk_widget_get_screen(button);
  GdkRectangle monitor;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_monitor_at_window(screen, window),
                                  &monitor);
  GtkRequisition size;
  vyo_compat_widget_size_request(GTK_WIDGET(menu), &size);
  // With the monitor ending at 1080, a 30 high button at 1000 and a menu of 200 would reach 1200.
  // The menu moves to 1000 + 30 - 200 = 830 and ends at 1030, the button's lower edge.
  if (*y + size.height > monitor.y + monitor.height)
    *y += allocation.height - size.height;
  *push_in = false;
}

} // namespace

struct KorvanChooserButton::State : StateOf<KorvanChooserButton> {
  Ref<KorvanVfsMimeDatabase> database = korvan_vfs_mime_database_get_default();
  Ref<KorvanFile> file;
  Connection on_file_changed;
  bool is_choosing = false;

  // Held by reference, since release_button still needs it after a menu or dialog during which the
  // chooser may have been destroyed.
  Ref<GtkWidget> button = sink(gtk_button_new());
  GtkWidget* image = shown(gtk_image_new());
  GtkWidget* label = aligned_label("");

  static void class_init(Class* klass) {
    install_properties<State>(
        klass,
        {
            {g_param_spec_object("file", nullptr, nullptr, korvan_file_get_type(), param_readwrite),
             &State::file, &State::set_file},
        });
  }

  explicit State(KorvanChooserButton* chooser) : StateOf(chooser) {
    GtkWidget* separator = shown(gtk_vseparator_new());
    gtk_widget_set_size_request(separator, -1, separator_height);
    GtkWidget* arrow = shown(gtk_arrow_new(GTK_ARROW_DOWN, GTK_SHADOW_NONE));
    pack(self,
         {expanding(containing(button, hbox(3, {image, expanding(label), separator, arrow})))});
    // The keyboard clicks a button without pressing it.
    for (const char* signal : {"pressed", "clicked"})
      on_signal(button, signal, [this] { offer_choice(); });
  }

  void dispose() { set_file(nullptr); }

  // A null file only drops the signal and the reference, which is what dispose needs.
  void set_file(KorvanFile* new_file) {
    if (new_file == file)
      return;
    on_file_changed.disconnect();
    file = share(new_file);
    if (!file)
      return;
    on_file_changed = connect_signal(file, "changed", [this] { update(); });
    update();
  }

  Ref<KorvanVfsMimeApplication> default_application() const {
    return korvan_vfs_mime_database_get_default_application(database,
                                                            korvan_file_get_mime_info(file));
  }

  // Needs a file. The italic style marks the placeholder text and is taken off again once there is
  // an application.
  void update() const {
    const Ref<KorvanVfsMimeApplication> application = default_application();
    gtk_image_set_from_pixbuf(GTK_IMAGE(image),
                              application ? menu_icon(application).get() : nullptr);
    gtk_label_set_attributes(GTK_LABEL(label),
                             application ? nullptr : korvan_pango_attr_list_italic());
    gtk_label_set_text(GTK_LABEL(label), application ? korvan_vfs_mime_handler_get_name(application)
                                                     : _("No application selected"));
    korvan_gtk_widget_set_tooltip(
        button, _("The selected application is used to open this and other files of type \"%s\"."),
        korvan_vfs_mime_info_get_comment(korvan_file_get_mime_info(file)));
  }

  void offer_choice() {
    // Releasing the button counts as a click.
    if (!file || std::exchange(is_choosing, true))
      return;
    // The menu and the dialog handle events while they run, so the chooser could be destroyed
    // before they return.
    const Ref<KorvanChooserButton> keep = share(self);
    if (const Ref<KorvanVfsMimeApplication> application = default_application())
      run_menu(application);
    else
      run_dialog();
    // The order matters: the release made here can set off "clicked" and come back to this method,
    // where the flag, still set, turns it away.
    release_button();
    is_choosing = false;
  }

  // The menu or the dialog has taken the real release away.
  void release_button() const {
    // GTK's button acts on a release of button 1 only, so the empty event needs that number filled
    // in.
    GdkEventButton release{};
    release.type = GDK_BUTTON_RELEASE;
    release.button = 1;
    gboolean handled = false;
    g_signal_emit_by_name(button, "button-release-event", &release, &handled);
  }

  void run_menu(KorvanVfsMimeApplication* preferred) const {
    const ScopedWidget menu(gtk_menu_new());
    GtkMenuShell* shell = GTK_MENU_SHELL(menu.get());
    gtk_menu_shell_append(shell, application_item(preferred));
    // The preferred application already stands first, so it is left out here.
    for (KorvanVfsMimeApplication* application :
         korvan_vfs_mime_database_get_applications(database, korvan_file_get_mime_info(file)))
      if (!korvan_vfs_mime_application_equal(application, preferred))
        gtk_menu_shell_append(shell, application_item(application));

    GtkWidget* other = shown(gtk_menu_item_new_with_mnemonic(_("_Other Application...")));
    on_signal(other, "activate", [this] { run_dialog(); });
    gtk_menu_shell_append(shell, shown(gtk_separator_menu_item_new()));
    gtk_menu_shell_append(shell, other);

    // The menu is at least as wide as the button: a natural width of 120 under a button of 200
    // becomes 200.
    GtkRequisition size;
    vyo_compat_widget_size_request(menu.get(), &size);
    gtk_widget_set_size_request(
        menu.get(), std::max(size.width, vyo_compat_widget_get_allocation(button).width), -1);
    korvan_gtk_menu_run(GTK_MENU(shell), button, position_over_button, button, 0,
                        gtk_get_current_event_time());
  }

  GtkWidget* application_item(KorvanVfsMimeApplication* application) const {
    GtkWidget* item =
        shown(gtk_image_menu_item_new_with_label(korvan_vfs_mime_handler_get_name(application)));
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item),
                                  shown(gtk_image_new_from_pixbuf(menu_icon(application).get())));
    // The item owns this reference, which keeps the plain pointer in the handler below valid after
    // the list of applications is gone.
    g_object_set_data_full(G_OBJECT(item), application_key, share(application).release(),
                           g_object_unref);
    // The local reference keeps the file alive through the change, whose signal may lead to the
    // chooser getting another.
    on_signal(item, "activate", [this, application] {
      if (const Ref<KorvanFile> target = file)
        change_default_application(button, target, application);
    });
    return item;
  }

  void run_dialog() const {
    if (!file)
      return;
    const ScopedWidget dialog(korvan_chooser_dialog_new());
    vyo_binding_new(self, "file", dialog.get(), "file");
    modal_over(self, dialog.get());
    // The dialog applies the choice itself when it is accepted, so the response is not looked at.
    // Its "open" stays false, so nothing is started.
    dialog.run();
  }
};

GType korvan_chooser_button_get_type() {
  static const GType type =
      register_type<KorvanChooserButton>("KorvanChooserButton", GTK_TYPE_HBOX);
  return type;
}

GtkWidget* korvan_chooser_button_new() {
  return new_object<GtkWidget>(korvan_chooser_button_get_type());
}
