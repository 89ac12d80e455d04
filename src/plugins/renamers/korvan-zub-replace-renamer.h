// KorvanZubReplaceRenamer: replaces a text or the match of a regular expression.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubReplaceRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubReplaceRenamer, korvan_zub_replace_renamer, KORVAN_ZUB, REPLACE_RENAMER)

void korvan_zub_replace_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_replace_renamer_new();

bool korvan_zub_replace_renamer_get_case_sensitive(KorvanZubReplaceRenamer* renamer);
void korvan_zub_replace_renamer_set_case_sensitive(KorvanZubReplaceRenamer* renamer,
                                                   bool case_sensitive);

const char* korvan_zub_replace_renamer_get_pattern(KorvanZubReplaceRenamer* renamer);
void korvan_zub_replace_renamer_set_pattern(KorvanZubReplaceRenamer* renamer, const char* pattern);

const char* korvan_zub_replace_renamer_get_replacement(KorvanZubReplaceRenamer* renamer);
void korvan_zub_replace_renamer_set_replacement(KorvanZubReplaceRenamer* renamer,
                                                const char* replacement);

bool korvan_zub_replace_renamer_get_regexp(KorvanZubReplaceRenamer* renamer);
void korvan_zub_replace_renamer_set_regexp(KorvanZubReplaceRenamer* renamer, bool regexp);
