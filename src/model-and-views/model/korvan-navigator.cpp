/*
 * Lets callers work with any object that has a current directory, in two separate ways: the getter
 * and setter call straight into the implementer's slots, while a wish to go elsewhere or to show
 * the folder menu is emitted as a signal. Such a request does not itself change the directory
 * here; that is left to whoever handles it.
 */
#include "model-and-views/model/korvan-navigator.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"

namespace {

struct {
  guint change_directory;
  guint popup_folder_menu;
} signals;

// This asks for the interface's own type, so it must not run until register_interface has returned
// and the static there is set.
void declare(KorvanNavigatorIface* iface) {
  g_object_interface_install_property(iface,
                                      g_param_spec_object("current-directory", nullptr, nullptr,
                                                          korvan_file_get_type(), param_readwrite));
  // With run-last, the implementer's own change_directory slot is called after the handlers that
  // were connected normally.
  signals.change_directory =
      g_signal_new("change-directory", korvan_navigator_get_type(), G_SIGNAL_RUN_LAST,
                   slot_offset(iface, &iface->change_directory), nullptr, nullptr, nullptr,
                   G_TYPE_NONE, 1, korvan_file_get_type());
  signals.popup_folder_menu = new_signal(korvan_navigator_get_type(), "popup-folder-menu");
}

KorvanNavigatorIface* slots_of(KorvanNavigator* navigator) {
  return interface_of<KorvanNavigatorIface>(navigator, korvan_navigator_get_type());
}

} // namespace

GType korvan_navigator_get_type() {
  static const GType type = register_interface("KorvanNavigator", {G_TYPE_OBJECT}, declare);
  return type;
}

KorvanFile* korvan_navigator_get_current_directory(KorvanNavigator* navigator) {
  g_return_val_if_fail(KORVAN_IS_NAVIGATOR(navigator), nullptr);
  // The slot is called unchecked, so an implementer must fill it in.
  return slots_of(navigator)->get_current_directory(navigator);
}

void korvan_navigator_set_current_directory(KorvanNavigator* navigator, KorvanFile* directory) {
  g_return_if_fail(KORVAN_IS_NAVIGATOR(navigator));
  // Null is allowed here, though not in a request to change directory.
  g_return_if_fail(directory == nullptr || KORVAN_IS_FILE(directory));
  slots_of(navigator)->set_current_directory(navigator, directory);
}

void korvan_navigator_change_directory(KorvanNavigator* navigator, KorvanFile* directory) {
  g_return_if_fail(KORVAN_IS_NAVIGATOR(navigator));
  g_return_if_fail(KORVAN_IS_FILE(directory));
  // The answer may take the file away from whoever lent it.
  emit(navigator, signals.change_directory, share(directory));
}

void korvan_navigator_popup_folder_menu(KorvanNavigator* navigator) {
  g_return_if_fail(KORVAN_IS_NAVIGATOR(navigator));
  emit(navigator, signals.popup_folder_menu);
}
