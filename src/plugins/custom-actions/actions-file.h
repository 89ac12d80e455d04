// The XML document in which custom actions are stored.
#pragma once

#include "plugins/custom-actions/custom-action.h"

// Of translated names and descriptions, those that suit `locale` best are taken. After a failure
// `actions` holds the ones that were complete.
bool parse_actions(std::string_view document, const char* locale,
                   std::vector<CustomAction>& actions, GError** error);

std::string format_actions(const std::vector<CustomAction>& actions);
