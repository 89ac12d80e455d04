// The dialogs that are a message and a few buttons.
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include "base/kit.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"

#include <array>

namespace {

// An empty secondary text means that the dialog shows the primary text alone.
struct Message {
  std::string primary;
  std::string secondary{};
};

// The response is a flag, tested against the mask of choices that the caller offers. The label is
// marked with N_ in the table and translated when the button is made.
struct Choice {
  KorvanVfsJobResponse response;
  const char* label;
};

// From left to right; the last one that is offered becomes the default.
constexpr std::array job_choices = {
    Choice{KORVAN_VFS_JOB_RESPONSE_CANCEL, N_("_Cancel")},
    Choice{KORVAN_VFS_JOB_RESPONSE_NO_ALL, N_("N_o to all")},
    Choice{KORVAN_VFS_JOB_RESPONSE_RETRY, N_("_Retry")},
    Choice{KORVAN_VFS_JOB_RESPONSE_NO, N_("_No")},
    Choice{KORVAN_VFS_JOB_RESPONSE_YES_ALL, N_("Yes to _all")},
    Choice{KORVAN_VFS_JOB_RESPONSE_YES, N_("_Yes")},
};

// Messages quote names that came from outside, in any encoding.
std::string as_utf8(const std::string& text) {
  // GTK takes text as UTF-8, so bytes that do not decode are replaced before a message reaches a
  // label.
  return take_text(g_utf8_make_valid(text.c_str(), -1));
}

GtkWidget* message_dialog(gpointer parent, GtkMessageType type, const Message& message) {
  // The message goes in through "%s", so a percent sign in a file name is shown as it is and not
  // read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE,
                                             "%s", as_utf8(message.primary).c_str());
  if (!message.secondary.empty())
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                             as_utf8(message.secondary).c_str());
  return modal_over(parent, dialog);
}

// A later call takes the default away from the button added before it.
void add_default_button(const ScopedWidget& dialog, const char* label, int response) {
  gtk_dialog_add_button(dialog.dialog(), label, response);
  gtk_dialog_set_default_response(dialog.dialog(), response);
}

void run_error_dialog(gpointer parent, const Message& message, GtkResponseType close_response) {
  const ScopedWidget dialog(message_dialog(parent, GTK_MESSAGE_ERROR, message));
  gtk_dialog_add_button(dialog.dialog(), GTK_STOCK_CLOSE, close_response);
  dialog.run();
}

// Cuts at the first separator, which is dropped. With ": " and ".", "Cannot open a.txt: Access
// denied" gives "Cannot open a.txt." and "Access denied". Without a separator the result is empty
// and the caller picks another form.
std::optional<Message> split_at(std::string_view text, std::string_view separator,
                                const char* primary_end) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos)
    return std::nullopt;
  return Message{std::string(text.substr(0, at)) + primary_end,
                 std::string(trimmed(text.substr(at + separator.size())))};
}

Message split_question(const char* question) {
  // A colon wins over a blank line, even one that comes earlier. A question with neither becomes
  // the primary text unchanged.
  if (auto message = split_at(question, ": ", "."))
    return *message;
  return split_at(question, "\n\n", "").value_or(Message{question});
}

Message split_error(std::string_view text) {
  // A text that begins with ": " stays whole, since the split would leave a bare full stop as the
  // primary text.
  auto message = text.starts_with(": ") ? std::nullopt : split_at(text, ": ", ".");
  if (message && !message->secondary.ends_with('.'))
    message->secondary += '.';
  return message.value_or(Message{std::string(text)});
}

} // namespace

void korvan_dialogs_show_error(gpointer parent, const GError* error, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The format must come without its final full stop, which is added here. With a null error the
  // secondary text stays empty and is left out.
  const Message message{format_text_list(format, arguments) + ".",
                        error ? format_text("%s.", error->message) : ""};
  va_end(arguments);
  run_error_dialog(parent, message, GTK_RESPONSE_CLOSE);
}

bool korvan_dialogs_confirm(gpointer parent, const char* question, const char* explanation,
                            const char* accept_label) {
  const ScopedWidget dialog(
      message_dialog(parent, GTK_MESSAGE_QUESTION, {question, or_empty(explanation)}));
  // Cancel goes in first and without becoming the default, so Enter accepts. Closing the window
  // gives a different response from YES and counts as a refusal.
  gtk_dialog_add_button(dialog.dialog(), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
  add_default_button(dialog, accept_label, GTK_RESPONSE_YES);
  return dialog.run() == GTK_RESPONSE_YES;
}

KorvanVfsJobResponse korvan_dialogs_show_job_ask(gpointer parent, const char* question,
                                                 KorvanVfsJobResponse choices) {
  g_return_val_if_fail(question != nullptr, KORVAN_VFS_JOB_RESPONSE_CANCEL);

  const ScopedWidget dialog(message_dialog(parent, GTK_MESSAGE_QUESTION, split_question(question)));
  // Offering CANCEL, NO and YES gives these three buttons in table order, with Yes as the default;
  // CANCEL and RETRY make Retry the default.
  for (const Choice& choice : job_choices) {
    // As the toolkit's own response, Cancel also answers to the Escape key.
    const bool is_cancel = choice.response == KORVAN_VFS_JOB_RESPONSE_CANCEL;
    if (choices & choice.response)
      add_default_button(dialog, _(choice.label),
                         is_cancel ? GTK_RESPONSE_CANCEL : int(choice.response));
  }
  // Cancel was added with a toolkit response and the others with their own values, so the result
  // has to be mapped back to a job response.
  return job_response_of(dialog.run());
}

void korvan_dialogs_show_job_error(gpointer parent, const GError* error) {
  g_return_if_fail(error != nullptr);
  run_error_dialog(parent, split_error(error->message), GTK_RESPONSE_CANCEL);
}
