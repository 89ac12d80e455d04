// KorvanNavigator: whatever has a current directory and can ask its window to go elsewhere.
#pragma once

#include "base/object.h"

struct KorvanFile;

// Property: "current-directory".
// Signals: "change-directory" (KorvanFile*), a request that the owner answers by setting the
// property, and "popup-folder-menu".
struct KorvanNavigator;
DECLARE_TYPE(KorvanNavigator, korvan_navigator, KORVAN, NAVIGATOR)

struct KorvanNavigatorIface : GTypeInterface {
  KorvanFile* (*get_current_directory)(KorvanNavigator* navigator);
  void (*set_current_directory)(KorvanNavigator* navigator, KorvanFile* directory);

  void (*change_directory)(KorvanNavigator* navigator, KorvanFile* directory);
};

KorvanFile* korvan_navigator_get_current_directory(KorvanNavigator* navigator);
void korvan_navigator_set_current_directory(KorvanNavigator* navigator, KorvanFile* directory);

// These emit the signals.
void korvan_navigator_change_directory(KorvanNavigator* navigator, KorvanFile* directory);
void korvan_navigator_popup_folder_menu(KorvanNavigator* navigator);
