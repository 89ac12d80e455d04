// SortActions: the "Arrange Items" menu's actions, kept in step with the order of a model.
#pragma once

#include "widgets/kit/actions.h"

class SortActions {
public:
  SortActions(Actions& actions, GtkTreeSortable* model);
  SortActions(const SortActions&) = delete;
  SortActions& operator=(const SortActions&) = delete;

private:
  void show_order();
  void apply_order() const;

  GtkTreeSortable* model_;
  GtkRadioAction* column_;
  GtkRadioAction* direction_;
  Connections connections_;
  bool showing_order_ = false;
};
