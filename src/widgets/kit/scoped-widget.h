// ScopedWidget: a dialog or a menu that is destroyed with its holder.
#pragma once

#include "base/signal.h"
#include "widgets/kit/toolkit.h"

// The widget's memory stays valid even when something else, such as its parent, destroys it
// during a nested main loop; destroyed() tells whether its children may still be touched.
class ScopedWidget {
public:
  explicit ScopedWidget(gpointer widget)
      : widget_(sink(GTK_WIDGET(widget))),
        on_destroy_(connect_signal(widget, "destroy", [this] { destroyed_ = true; })) {}
  ScopedWidget(const ScopedWidget&) = delete;
  ScopedWidget& operator=(const ScopedWidget&) = delete;

  ~ScopedWidget() {
    if (!destroyed_)
      gtk_widget_destroy(widget_);
  }

  GtkWidget* get() const { return widget_; }
  GtkWindow* window() const { return GTK_WINDOW(get()); }
  GtkDialog* dialog() const { return GTK_DIALOG(get()); }
  bool destroyed() const { return destroyed_; }

  // The dialog's response, or GTK_RESPONSE_NONE when it did not live to give one.
  int run() const {
    const int response = destroyed_ ? GTK_RESPONSE_NONE : gtk_dialog_run(dialog());
    return destroyed_ ? GTK_RESPONSE_NONE : response;
  }

private:
  Ref<GtkWidget> widget_;
  bool destroyed_ = false;
  Connection on_destroy_;
};
