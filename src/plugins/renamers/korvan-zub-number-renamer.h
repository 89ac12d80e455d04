// KorvanZubNumberRenamer: numbers the files in the order of the list.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubNumberRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubNumberRenamer, korvan_zub_number_renamer, KORVAN_ZUB, NUMBER_RENAMER)

void korvan_zub_number_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_number_renamer_new();

KorvanZubNumberMode korvan_zub_number_renamer_get_mode(KorvanZubNumberRenamer* renamer);
void korvan_zub_number_renamer_set_mode(KorvanZubNumberRenamer* renamer, KorvanZubNumberMode mode);

const char* korvan_zub_number_renamer_get_start(KorvanZubNumberRenamer* renamer);
void korvan_zub_number_renamer_set_start(KorvanZubNumberRenamer* renamer, const char* start);

const char* korvan_zub_number_renamer_get_text(KorvanZubNumberRenamer* renamer);
void korvan_zub_number_renamer_set_text(KorvanZubNumberRenamer* renamer, const char* text);

KorvanZubTextMode korvan_zub_number_renamer_get_text_mode(KorvanZubNumberRenamer* renamer);
void korvan_zub_number_renamer_set_text_mode(KorvanZubNumberRenamer* renamer,
                                             KorvanZubTextMode text_mode);
