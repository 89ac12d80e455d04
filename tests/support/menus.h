// Choosing from menus that run a main loop of their own.
#pragma once

#include "base/source.h"
#include "base/text.h"
#include "widgets/kit/toolkit.h"

// A menu that is open, or what some other popup with a grab holds. Null when there is none.
GtkWidget* open_popup();

// Chooses an item of the next menu that has it, from inside that menu's loop. One has to come.
class MenuAnswer {
public:
  explicit MenuAnswer(std::string item);
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;
  ~MenuAnswer();

  bool answered() const { return !poll_.active(); }
  // The labels of the items that could be chosen.
  const Strings& offered() const { return offered_; }

private:
  Source poll_;
  Strings offered_;
};
