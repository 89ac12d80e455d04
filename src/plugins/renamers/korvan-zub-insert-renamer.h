// KorvanZubInsertRenamer: inserts a text, or writes it over the name.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubInsertRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubInsertRenamer, korvan_zub_insert_renamer, KORVAN_ZUB, INSERT_RENAMER)

void korvan_zub_insert_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_insert_renamer_new();

KorvanZubInsertMode korvan_zub_insert_renamer_get_mode(KorvanZubInsertRenamer* renamer);
void korvan_zub_insert_renamer_set_mode(KorvanZubInsertRenamer* renamer, KorvanZubInsertMode mode);

guint korvan_zub_insert_renamer_get_offset(KorvanZubInsertRenamer* renamer);
void korvan_zub_insert_renamer_set_offset(KorvanZubInsertRenamer* renamer, guint offset);

KorvanZubOffsetMode korvan_zub_insert_renamer_get_offset_mode(KorvanZubInsertRenamer* renamer);
void korvan_zub_insert_renamer_set_offset_mode(KorvanZubInsertRenamer* renamer,
                                               KorvanZubOffsetMode offset_mode);

const char* korvan_zub_insert_renamer_get_text(KorvanZubInsertRenamer* renamer);
void korvan_zub_insert_renamer_set_text(KorvanZubInsertRenamer* renamer, const char* text);
