#include "widgets/kit/messages.h"

#include "base/text.h"
#include "widgets/kit/scoped-widget.h"

GtkWindow* window_around(GtkWidget* widget) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  return GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}

int run_message(GtkWindow* parent, GtkMessageType type, const std::string& primary,
                const std::string& secondary, std::initializer_list<DialogButton> buttons) {
  const ScopedWidget message(
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT, type,
                             GTK_BUTTONS_NONE, "%s", primary.c_str()));
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message.get()), "%s",
                                           secondary.c_str());
  for (const DialogButton& button : buttons) {
    gtk_dialog_add_button(message.dialog(), button.label, button.response);
    gtk_dialog_set_default_response(message.dialog(), button.response);
  }
  return message.run();
}

void run_error_message(GtkWindow* parent, const std::string& failure, const GError* error) {
  run_message(parent, GTK_MESSAGE_ERROR, failure, format_text("%s.", error->message),
              {{GTK_STOCK_CLOSE, GTK_RESPONSE_CLOSE}});
}
