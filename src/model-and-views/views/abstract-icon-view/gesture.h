// Gesture: a stroke with the middle button that goes up, back or forward, or reloads.
#pragma once

#include "base/signal.h"
#include "widgets/kit/toolkit.h"

struct KorvanComponent;

class Gesture {
public:
  // `widget` is stroked; the actions are those of the component's UI manager.
  Gesture(KorvanComponent* component, GtkWidget* widget) : component_(component), widget_(widget) {}

  // The gesture lasts until a button is released.
  void start(const GdkEventButton* press);
  void cancel() { connections_.clear(); }

private:
  void move(const GdkEventMotion* event);
  void paint(const GdkEventExpose* event) const;
  void finish();
  GtkAction* action() const;
  GdkRectangle icon_area() const;

  KorvanComponent* component_;
  GtkWidget* widget_;
  GdkPoint start_{};
  GdkPoint current_{};
  Connections connections_;
};
