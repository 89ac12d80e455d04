// KorvanZubCaseRenamer: changes the letter case.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubCaseRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubCaseRenamer, korvan_zub_case_renamer, KORVAN_ZUB, CASE_RENAMER)

void korvan_zub_case_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_case_renamer_new();

KorvanZubCaseRenamerMode korvan_zub_case_renamer_get_mode(KorvanZubCaseRenamer* renamer);
void korvan_zub_case_renamer_set_mode(KorvanZubCaseRenamer* renamer, KorvanZubCaseRenamerMode mode);
