/*
 * Registers the KorvanComponent interface and forwards its public functions to the slots of the
 * class behind an object. Registration gives each slot a default and installs the two properties.
 * A call then passes the type check, fetches the slot table through slots_of() and runs the slot.
 */
#include "model-and-views/model/korvan-component.h"

#include "base/kit.h"
#include "extensions/korvanx-file-info.h"

namespace {

void declare(KorvanComponentIface* iface) {
  // The public functions call their slots without a test for null, which holds only as long as
  // each slot has a default here.
  iface->get_selected_files = [](KorvanComponent*) -> GList* { return nullptr; };
  iface->set_selected_files = [](KorvanComponent*, GList*) {};
  iface->get_ui_manager = [](KorvanComponent*) -> GtkUIManager* { return nullptr; };
  iface->set_ui_manager = [](KorvanComponent*, GtkUIManager*) {};

  // GObject expects a class that implements the interface to override both properties.
  for (GParamSpec* property : {
           g_param_spec_boxed("selected-files", nullptr, nullptr, korvanx_file_info_list_get_type(),
                              param_readwrite),
           g_param_spec_object("ui-manager", nullptr, nullptr, GTK_TYPE_UI_MANAGER,
                               param_readwrite),
       })
    g_object_interface_install_property(iface, property);
}

KorvanComponentIface* slots_of(KorvanComponent* component) {
  return interface_of<KorvanComponentIface>(component, korvan_component_get_type());
}

} // namespace

GType korvan_component_get_type() {
  static const GType type =
      register_interface("KorvanComponent", {korvan_navigator_get_type()}, declare);
  return type;
}

ListView<KorvanFile> korvan_component_get_selected_files(KorvanComponent* component) {
  g_return_val_if_fail(KORVAN_IS_COMPONENT(component), ListView<KorvanFile>());
  return slots_of(component)->get_selected_files(component);
}

void korvan_component_set_selected_files(KorvanComponent* component, ListView<KorvanFile> files) {
  g_return_if_fail(KORVAN_IS_COMPONENT(component));
  slots_of(component)->set_selected_files(component, files.get());
}

GtkUIManager* korvan_component_get_ui_manager(KorvanComponent* component) {
  g_return_val_if_fail(KORVAN_IS_COMPONENT(component), nullptr);
  return slots_of(component)->get_ui_manager(component);
}

void korvan_component_set_ui_manager(KorvanComponent* component, GtkUIManager* ui_manager) {
  g_return_if_fail(KORVAN_IS_COMPONENT(component));
  // Null passes the check on purpose, as it is how a component is taken out of its manager.
  g_return_if_fail(ui_manager == nullptr || GTK_IS_UI_MANAGER(ui_manager));
  slots_of(component)->set_ui_manager(component, ui_manager);
}
