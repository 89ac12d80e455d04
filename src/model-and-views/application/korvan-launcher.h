// KorvanLauncher: opens the selected files, and fills the "Open With" and "Send To" menus.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

// Implements KorvanNavigator and KorvanComponent. Property: "widget".
struct KorvanLauncher : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanLauncher, korvan_launcher, KORVAN, LAUNCHER)

// New windows open on `screen`, or else on the widget's.
Ref<KorvanLauncher> korvan_launcher_new(bool never_same_window, GdkScreen* screen);

// The parent of the launcher's dialogs. It is forgotten when it is destroyed.
void korvan_launcher_set_widget(KorvanLauncher* launcher, GtkWidget* widget);

// Opens a folder without touching the selection: in the launcher's own window if `same_window`
// asks for it and that is allowed, else in a new one.
void korvan_launcher_open_file(KorvanLauncher* launcher, KorvanFile* file, bool same_window);
