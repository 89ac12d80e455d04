/*
 * Builds the question, progress and error dialogs and runs each one until it is answered. While
 * the progress dialog runs, the main loop serves both a timer that moves the bar and a watch on
 * the child process. When the child exits, its status is stored on the dialog, which is then
 * closed with a response that no button gives. That response tells a finished child from a cancel.
 * GTK must be initialised before any of this is called.
 */
#include "tools/sendto-email/dialogs.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"

namespace {

// Eight steps of the bar per second.
constexpr guint pulse_interval_ms = 125;
constexpr int progress_width = 300;
constexpr int spacing = 12;
constexpr int line_spacing = 6;
// Where on_child_exit() leaves the status for show_progress_of().
constexpr const char* child_status_key = "kse-child-status";

// Only the primary text is formatted, so only it needs a string of its own. The other two point to
// message texts.
struct Question {
  std::string primary;
  const char* secondary;
  const char* compress_label;
};

// The list must not be empty. An underscore in a label marks the shortcut letter of the button.
Question question_about(ListView<KorvanVfsInfo> files) {
  if (files.has_one())
    return {format_text(_("Send \"%s\" as compressed archive?"), files.front()->display_name),
            _("When sending a file via email, you can either choose to send the file directly, as "
              "is, or compress the file before attaching it to an email. It is highly recommended "
              "to compress large files before sending them."),
            _("Send com_pressed")};
  const int count = static_cast<int>(files.count());
  return {format_text(plural("Send %d file as compressed archive?",
                             "Send %d files as compressed archive?", count),
                      count),
          _("When sending multiple files via email, you can either choose to send the files "
            "directly, attaching multiple files to an email, or send all files compressed into a "
            "single archive file and attach the archive. It is highly recommended to send multiple "
            "large files as archive."),
          _("Send as _archive")};
}

GtkWidget* message_dialog(GtkMessageType type, GtkButtonsType buttons, const std::string& primary,
                          const std::string& secondary) {
  // Both texts go through "%s", since a file name such as "100%s.txt" would otherwise be read as a
  // format.
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GtkDialogFlags(0), type, buttons, "%s", primary.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary.c_str());
  return dialog;
}

GtkWidget* progress_dialog(GtkWidget* bar) {
  // Serves as the window's title and as the label above the bar.
  const char* title = _("Compressing files...");
  GtkWidget* dialog = gtk_dialog_new_with_buttons(title, nullptr, GTK_DIALOG_NO_SEPARATOR,
                                                  GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, nullptr);
  gtk_window_set_default_size(GTK_WINDOW(dialog), progress_width, -1);
  GtkWidget* icon = shown(gtk_image_new_from_icon_name("gnome-package", GTK_ICON_SIZE_DIALOG));
  GtkWidget* row =
      hbox(spacing, {icon, expanding(vbox(line_spacing, {aligned_label(title), bar}))});
  pack(vyo_compat_dialog_get_content_area(GTK_DIALOG(dialog)),
       {expanding(with_border(row, spacing))});
  return dialog;
}

// The status has to be stored before the response, which ends the dialog's loop. A status of 0 is
// stored as a null pointer and reads back as 0.
void on_child_exit(GPid, gint status, gpointer dialog) {
  g_object_set_data(G_OBJECT(dialog), child_status_key, GINT_TO_POINTER(status));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
}

} // namespace

Delivery ask_how_to_send(ListView<KorvanVfsInfo> files) {
  const Question question = question_about(files);
  const ScopedWidget dialog(
      message_dialog(GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, question.primary, question.secondary));
  // The values of Delivery serve as response ids: 0 for compressed and 1 for directly. GTK's own
  // ids are negative, so they cannot clash.
  gtk_dialog_add_buttons(dialog.dialog(), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                         _("Send _directly"), Delivery::directly, question.compress_label,
                         Delivery::compressed, nullptr);
  gtk_dialog_set_default_response(dialog.dialog(), static_cast<int>(Delivery::compressed));
  const int response = dialog.run();
  // Closing the window also gives a negative response, and so counts as a cancel.
  return response < 0 ? Delivery::cancelled : static_cast<Delivery>(response);
}

std::optional<int> show_progress_of(GPid child) {
  GtkWidget* bar = shown(gtk_progress_bar_new());
  const ScopedWidget dialog(progress_dialog(bar));
  // Declared after the dialog and therefore destroyed before it, while the bar that the callback
  // uses still exists.
  Source pulse;
  pulse.start_timeout(pulse_interval_ms, [bar] {
    gtk_progress_bar_pulse(GTK_PROGRESS_BAR(bar));
    return G_SOURCE_CONTINUE;
  });

  // GLib requires that the child was started with the do-not-reap flag and that nothing else waits
  // for it.
  const guint watch = g_child_watch_add(child, on_child_exit, dialog.get());
  if (dialog.run() == GTK_RESPONSE_YES)
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(dialog.get()), child_status_key));
  // Needed only on this path, as the watch goes away by itself once it has fired. If it stayed, a
  // later exit would reach a dialog that is gone. The child is still running here, and stopping it
  // is up to the caller.
  g_source_remove(watch);
  return std::nullopt;
}

void show_error(const GError* error, const std::string& message) {
  // Adds the full stops, so callers pass the message without one. The error must not be null.
  ScopedWidget(message_dialog(GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, message + ".",
                              std::string(error->message) + "."))
      .run();
}
