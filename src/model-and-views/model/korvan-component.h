// KorvanComponent: a navigator that acts on the selection and merges actions into its window.
#pragma once

#include "model-and-views/model/korvan-navigator.h"
#include "widgets/kit/toolkit.h"

// Properties: "selected-files" (a KorvanxFileInfoList of KorvanFile) and "ui-manager".
struct KorvanComponent;
DECLARE_TYPE(KorvanComponent, korvan_component, KORVAN, COMPONENT)

// The lists are borrowed. A slot that a class leaves alone does nothing.
struct KorvanComponentIface : GTypeInterface {
  GList* (*get_selected_files)(KorvanComponent* component);
  void (*set_selected_files)(KorvanComponent* component, GList* files);
  GtkUIManager* (*get_ui_manager)(KorvanComponent* component);
  void (*set_ui_manager)(KorvanComponent* component, GtkUIManager* ui_manager);
};

ListView<KorvanFile> korvan_component_get_selected_files(KorvanComponent* component);
void korvan_component_set_selected_files(KorvanComponent* component, ListView<KorvanFile> files);

GtkUIManager* korvan_component_get_ui_manager(KorvanComponent* component);
// Moves the component's actions and menus to this manager; null only takes them out.
void korvan_component_set_ui_manager(KorvanComponent* component, GtkUIManager* ui_manager);
