/*
 * Turns a button press into at most one outcome: the timeout or the release opens the menu, and
 * enough movement starts a drag. Whichever comes first cancels the others before it calls out.
 */
#include "model-and-views/views/standard-view/pending-popup.h"

void PendingPopup::start(GtkWidget* widget, const GdkEventButton* press, int delay_ms,
                         const Outcomes& outcomes) {
  if (timer_.active())
    return;

  const auto on_timeout = [this, button = press->button, pop_up = outcomes.pop_up] {
    cancel();
    pop_up(button, gtk_get_current_event_time());
  };
  const auto on_release = [this, pop_up = outcomes.pop_up](GdkEventButton* release) {
    cancel();
    // The button is already up, so the menu must not wait for its release.
    pop_up(0, release->time);
    return true;
  };
  const auto on_motion = [this, widget, x = int(press->x), y = int(press->y),
                          drag = outcomes.drag](GdkEventMotion* motion) {
    if (!gtk_drag_check_threshold(widget, x, y, int(motion->x), int(motion->y)))
      return false;
    cancel();
    drag(motion);
    return true;
  };
  // At low priority, a release or movement already queued wins over the timeout.
  timer_.start_timeout(delay_ms, on_timeout, G_PRIORITY_LOW);
  handlers_ += connect_signal(widget, "button-release-event", on_release);
  handlers_ += connect_signal(widget, "motion-notify-event", on_motion);
}

void PendingPopup::cancel() {
  timer_.stop();
  handlers_.clear();
}
