// KorvanZubDateRenamer: inserts the current time or one of the file's.
#pragma once

#include "extensions/korvanx-renamer.h"
#include "plugins/renamers/korvan-zub-enum-types.h"

struct KorvanZubDateRenamer : KorvanxRenamer {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanZubDateRenamer, korvan_zub_date_renamer, KORVAN_ZUB, DATE_RENAMER)

void korvan_zub_date_renamer_register_type(KorvanxProviderPlugin* plugin);
GtkWidget* korvan_zub_date_renamer_new();

KorvanZubDateMode korvan_zub_date_renamer_get_mode(KorvanZubDateRenamer* renamer);
void korvan_zub_date_renamer_set_mode(KorvanZubDateRenamer* renamer, KorvanZubDateMode mode);

const char* korvan_zub_date_renamer_get_format(KorvanZubDateRenamer* renamer);
void korvan_zub_date_renamer_set_format(KorvanZubDateRenamer* renamer, const char* format);

guint korvan_zub_date_renamer_get_offset(KorvanZubDateRenamer* renamer);
void korvan_zub_date_renamer_set_offset(KorvanZubDateRenamer* renamer, guint offset);

KorvanZubOffsetMode korvan_zub_date_renamer_get_offset_mode(KorvanZubDateRenamer* renamer);
void korvan_zub_date_renamer_set_offset_mode(KorvanZubDateRenamer* renamer,
                                             KorvanZubOffsetMode offset_mode);
