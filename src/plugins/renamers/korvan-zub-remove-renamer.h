// KorvanZubRemoveRenamer: removes the characters between two positions.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubRemoveRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubRemoveRenamer, korvan_zub_remove_renamer, KORVAN_ZUB, REMOVE_RENAMER)

void korvan_zub_remove_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_remove_renamer_new();

guint korvan_zub_remove_renamer_get_end_offset(KorvanZubRemoveRenamer* renamer);
void korvan_zub_remove_renamer_set_end_offset(KorvanZubRemoveRenamer* renamer, guint end_offset);

KorvanZubOffsetMode korvan_zub_remove_renamer_get_end_offset_mode(KorvanZubRemoveRenamer* renamer);
void korvan_zub_remove_renamer_set_end_offset_mode(KorvanZubRemoveRenamer* renamer,
                                                   KorvanZubOffsetMode end_offset_mode);

guint korvan_zub_remove_renamer_get_start_offset(KorvanZubRemoveRenamer* renamer);
void korvan_zub_remove_renamer_set_start_offset(KorvanZubRemoveRenamer* renamer,
                                                guint start_offset);

KorvanZubOffsetMode
korvan_zub_remove_renamer_get_start_offset_mode(KorvanZubRemoveRenamer* renamer);
void korvan_zub_remove_renamer_set_start_offset_mode(KorvanZubRemoveRenamer* renamer,
                                                     KorvanZubOffsetMode start_offset_mode);
