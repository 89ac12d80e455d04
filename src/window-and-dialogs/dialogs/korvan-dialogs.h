// The standard dialogs. All but help and about are modal and run a nested main loop.
//
// A parent is a widget, a screen or null.
#pragma once

#include "base/i18n.h"
#include "base/text.h"
#include "vfs/info/korvan-vfs-info.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

constexpr const char* korvan_makers = N_("The Sorbanel developers");
constexpr const char* korvan_rights_notice = N_("Copyright (c) The Sorbanel developers");

// The dialog ends both texts with a full stop. The error may be null.
void korvan_dialogs_show_error(gpointer parent, const GError* error, const char* format, ...)
    G_GNUC_PRINTF(3, 4);

// Whether the user chose `accept_label`, a stock id or a mnemonic, rather than Cancel.
bool korvan_dialogs_confirm(gpointer parent, const char* question, const char* explanation,
                            const char* accept_label);

KorvanVfsJobResponse korvan_dialogs_show_job_ask(gpointer parent, const char* question,
                                                 KorvanVfsJobResponse choices);
KorvanVfsJobResponse korvan_dialogs_show_job_ask_replace(gpointer parent, KorvanVfsInfo* source,
                                                         KorvanVfsInfo* target);
void korvan_dialogs_show_job_error(gpointer parent, const GError* error);

// The new name, or nothing if the dialog was cancelled or the name left as it was. The file, which
// may be null, gives the icon; `preselected` counts characters.
OptionalText korvan_dialogs_show_rename_full(gpointer parent, const char* name, KorvanFile* file,
                                             int preselected);
OptionalText korvan_dialogs_show_rename(gpointer parent, const char* name);
// Asks for a name, renames the file and reports a failure.
bool korvan_dialogs_show_rename_file(gpointer parent, KorvanFile* file);

// Opens a page of the manual in the web browser, or says why it cannot. Page and anchor may be
// null.
void korvan_dialogs_show_help(gpointer parent, const char* page, const char* anchor);
void korvan_dialogs_show_about(gpointer parent, const char* program_name, const char* format, ...)
    G_GNUC_PRINTF(3, 4);
