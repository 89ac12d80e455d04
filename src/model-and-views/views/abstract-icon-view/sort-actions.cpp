/*
 * Offers the sort column and the direction as two groups of radio actions and keeps them in step
 * with a sortable model. A choice by the user goes to the model through apply_order(), and a new
 * order in the model comes back through show_order(). The flag showing_order_ stops that second
 * path from setting off the first.
 */
#include "model-and-views/views/abstract-icon-view/sort-actions.h"

#include "base/i18n.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "widgets/vyo-gtk-extensions.h"

#include <span>

namespace {

// One radio action. The texts are kept untranslated, as N_ merely marks them for extraction;
// add_choices() translates them when the actions are made. The value is a model column or a sort
// direction, depending on the table.
struct Choice {
  const char* name;
  const char* label;
  const char* tooltip;
  int value;
};

constexpr Choice columns[] = {
    {"sort-by-natural-order", N_("Natural _order"),
     N_("Keep items sorted as they are listed on the file system"), KORVAN_COLUMN_NONE},
    {"sort-by-name", N_("Sort By _Name"), N_("Keep items sorted by their name"),
     KORVAN_COLUMN_NAME},
    {"sort-by-size", N_("Sort By _Size"), N_("Keep items sorted by their size"),
     KORVAN_COLUMN_SIZE},
    {"sort-by-type", N_("Sort By _Type"), N_("Keep items sorted by their type"),
     KORVAN_COLUMN_TYPE},
    {"sort-by-mtime", N_("Sort By Modification _Date"),
     N_("Keep items sorted by their modification date"), KORVAN_COLUMN_DATE_MODIFIED},
};

constexpr Choice directions[] = {
    {"sort-ascending", N_("_Ascending"), N_("Sort items in ascending order"), GTK_SORT_ASCENDING},
    {"sort-descending", N_("_Descending"), N_("Sort items in descending order"),
     GTK_SORT_DESCENDING},
};

// Returns a member of the new radio group, which speaks for all of it.
GtkRadioAction* add_choices(const Actions& actions, std::span<const Choice> choices, int initial) {
  std::vector<GtkRadioActionEntry> entries;
  for (const auto& [name, label, tooltip, value] : choices)
    entries.push_back({name, nullptr, _(label), nullptr, _(tooltip), value});
  gtk_action_group_add_radio_actions(actions.group(), entries.data(), entries.size(), initial,
                                     nullptr, nullptr);
  // Any member would do: GTK emits "changed" on every member of a radio group, so one connection
  // hears of each choice.
  return GTK_RADIO_ACTION(actions[choices.front().name]);
}

// A group whose actions are all off stands for what the model has, which none of them offers.
int chosen_value(GtkRadioAction* group, int model_value) {
  for (GSList* link = gtk_radio_action_get_group(group); link; link = link->next)
    if (gtk_toggle_action_get_active(GTK_TOGGLE_ACTION(link->data)))
      return gtk_radio_action_get_current_value(GTK_RADIO_ACTION(link->data));
  return model_value;
}

} // namespace

SortActions::SortActions(Actions& actions, GtkTreeSortable* model)
    : model_(model), column_(add_choices(actions, columns, KORVAN_COLUMN_NAME)),
      direction_(add_choices(actions, directions, GTK_SORT_ASCENDING)) {
  actions.add({{"arrange-items-menu", nullptr, _("Arran_ge Items")}});
  connections_ += connect_signal(column_, "changed", [this] { apply_order(); });
  connections_ += connect_signal(direction_, "changed", [this] { apply_order(); });
  connections_ += connect_signal(model, "sort-column-changed", [this] { show_order(); });
  // The groups were made with name and ascending as their initial values; this replaces them with
  // the order that the model really has.
  show_order();
}

void SortActions::show_order() {
  int column = 0;
  GtkSortType direction{};
  // False stands for GTK's special default and unsorted columns; the groups then stay as they are.
  if (!gtk_tree_sortable_get_sort_column_id(model_, &column, &direction))
    return;
  // Suppose the model goes from name ascending to size descending. The column group changes first,
  // and without the flag its signal would send size with the old ascending direction to the model,
  // losing the new one.
  showing_order_ = true;
  vyo_gtk_radio_action_set_current_value(column_, column);
  vyo_gtk_radio_action_set_current_value(direction_, direction);
  showing_order_ = false;
}

// Not while the two groups are being brought up to date, when one of them is still behind.
void SortActions::apply_order() const {
  if (showing_order_)
    return;
  int column = KORVAN_COLUMN_NAME;
  GtkSortType direction = GTK_SORT_ASCENDING;
  // Read first, as the fallback for a group with no active action: if the model is sorted by a
  // column that is not offered, choosing "sort-descending" keeps that column and changes the
  // direction alone.
  gtk_tree_sortable_get_sort_column_id(model_, &column, &direction);
  // Both parts go in one call, so the model is never given a new column with an outdated direction
  // in between.
  gtk_tree_sortable_set_sort_column_id(model_, chosen_value(column_, column),
                                       GtkSortType(chosen_value(direction_, direction)));
}
