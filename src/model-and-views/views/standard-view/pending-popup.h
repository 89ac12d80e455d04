// PendingPopup: a press of the right button that has yet to become a menu or a drag.
#pragma once

#include "base/signal.h"
#include "base/source.h"
#include "widgets/kit/toolkit.h"

class PendingPopup {
public:
  struct Outcomes {
    // After the delay, or with button 0 when the button is released before that.
    std::function<void(guint button, guint32 time)> pop_up;
    // When the pointer moves away first.
    std::function<void(GdkEventMotion* motion)> drag;
  };

  // Does nothing while another press is pending.
  void start(GtkWidget* widget, const GdkEventButton* press, int delay_ms,
             const Outcomes& outcomes);
  void cancel();

private:
  Source timer_;
  Connections handlers_;
};
