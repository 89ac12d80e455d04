/*
 * Adds a "text" property to GtkStatusbar, whose setter swaps the message on the bar's stack.
 */
#include "window-and-dialogs/window/korvan-statusbar.h"

#include "base/kit.h"

struct KorvanStatusbar::State : StateOf<KorvanStatusbar> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {{g_param_spec_string("text", "text", "text", nullptr, param_writable), nullptr,
                 &State::set_text}});
  }

  void set_text(const char* text) const {
    const guint context = gtk_statusbar_get_context_id(self, "Main text");
    // Popping first keeps the stack from growing with each new text. Messages under other contexts
    // are untouched, and a null text is shown as an empty one.
    gtk_statusbar_pop(self, context);
    gtk_statusbar_push(self, context, or_empty(text));
  }
};

GType korvan_statusbar_get_type() {
  static const GType type = register_type<KorvanStatusbar>("KorvanStatusbar", GTK_TYPE_STATUSBAR);
  return type;
}

GtkWidget* korvan_statusbar_new() {
  return new_object<GtkWidget>(korvan_statusbar_get_type(), "has-resize-grip", TRUE);
}
