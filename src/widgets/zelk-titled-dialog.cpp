/*
 * Rebuilds a GtkDialog so that a heading and a separator sit above its usual contents. The icon,
 * icon name and title reach the heading through bindings to the dialog's own window properties. A
 * window has no subtitle, so that one is passed on by hand, and the heading alone stores it.
 */
#include "widgets/zelk-titled-dialog.h"

#include "base/kit.h"
#include "widgets/kit/dialog-closing.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "widgets/zelk-heading.h"

struct ZelkTitledDialog::State : StateOf<ZelkTitledDialog> {
  // Built before the constructor body, which packs and binds it. The reference held here is
  // separate from that of the container.
  Ref<ZelkHeading> heading = sink(ZELK_HEADING(zelk_heading_new()));

  static void class_init(Class* klass) {
    close_on_control_w(klass);
    install_properties<State>(
        klass, {{g_param_spec_string("subtitle", "subtitle", "subtitle", nullptr, param_readwrite),
                 zelk_titled_dialog_get_subtitle, zelk_titled_dialog_set_subtitle}});
  }

  explicit State(ZelkTitledDialog* dialog) : StateOf(dialog) {
    // Removing the area drops the container's reference, so this one keeps it alive until it is
    // packed again. The removal has to come first, because a window holds a single child.
    const Ref<GtkWidget> content = share(vyo_compat_dialog_get_content_area(self));
    gtk_container_remove(as<GtkContainer>(), content);
    gtk_container_add(as<GtkContainer>(), ::vbox(0, {shown(heading), shown(gtk_hseparator_new()),
                                                     expanding(content.get())}));

    for (const char* property : {"icon", "icon-name", "title"})
      vyo_binding_new(self, property, heading, property);
  }
};

GType zelk_titled_dialog_get_type() {
  static const GType type = register_type<ZelkTitledDialog>("ZelkTitledDialog", GTK_TYPE_DIALOG);
  return type;
}

GtkWidget* zelk_titled_dialog_new() {
  return new_object<GtkWidget>(zelk_titled_dialog_get_type());
}

GtkWidget* zelk_titled_dialog_new_with_buttons(const char* title, GtkWindow* parent,
                                               GtkDialogFlags flags, const char* first_button_text,
                                               ...) {
  GtkWidget* dialog = zelk_titled_dialog_new();
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), flags & GTK_DIALOG_DESTROY_WITH_PARENT);
  // The flag asks for no separator, so it is negated here.
  gtk_dialog_set_has_separator(GTK_DIALOG(dialog), !(flags & GTK_DIALOG_NO_SEPARATOR));
  gtk_window_set_modal(GTK_WINDOW(dialog), flags & GTK_DIALOG_MODAL);
  gtk_window_set_title(GTK_WINDOW(dialog), title);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);

  va_list buttons;
  va_start(buttons, first_button_text);
  // The variable arguments begin after first_button_text, which is why that one is passed
  // separately.
  add_dialog_buttons(GTK_DIALOG(dialog), first_button_text, buttons);
  va_end(buttons);
  return dialog;
}

const char* zelk_titled_dialog_get_subtitle(ZelkTitledDialog* titled_dialog) {
  g_return_val_if_fail(ZELK_IS_TITLED_DIALOG(titled_dialog), nullptr);
  return zelk_heading_get_subtitle(titled_dialog->state->heading);
}

void zelk_titled_dialog_set_subtitle(ZelkTitledDialog* titled_dialog, const char* subtitle) {
  g_return_if_fail(ZELK_IS_TITLED_DIALOG(titled_dialog));
  g_return_if_fail(subtitle == NULL || g_utf8_validate(subtitle, -1, NULL));
  zelk_heading_set_subtitle(titled_dialog->state->heading, subtitle);
  // The heading notifies its own property; the one on the dialog is a different property and needs
  // its own notification.
  titled_dialog->state->notify("subtitle");
}
