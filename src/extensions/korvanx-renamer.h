// KorvanxRenamer: the abstract base of a rename method, which is also the box of its settings.
#pragma once

#include "extensions/korvanx-file-info.h"
#include "widgets/kit/toolkit.h"

struct KorvanxRenamer;

// `settings` maps texts to texts and frees both with g_free(). By default, load and save carry
// every property that a subclass declares, under its name in CamelCase.
struct KorvanxRenamerClass : GtkVBoxClass {
  char* (*process)(KorvanxRenamer* renamer, KorvanxFileInfo* file, const char* text, guint index);
  void (*load)(KorvanxRenamer* renamer, GHashTable* settings);
  void (*save)(KorvanxRenamer* renamer, GHashTable* settings);
  GList* (*get_actions)(KorvanxRenamer* renamer, GtkWindow* window, GList* files);

  void (*changed)(KorvanxRenamer* renamer);
};

// Properties: "help-url" and "name". Signal: "changed", when all new names must be computed again.
struct KorvanxRenamer : GtkVBox {
  using Class = KorvanxRenamerClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanxRenamer, korvanx_renamer, KORVANX, RENAMER)

const char* korvanx_renamer_get_help_url(KorvanxRenamer* renamer);
void korvanx_renamer_set_help_url(KorvanxRenamer* renamer, const char* help_url);
const char* korvanx_renamer_get_name(KorvanxRenamer* renamer);
void korvanx_renamer_set_name(KorvanxRenamer* renamer, const char* name);

// The replacement for `text`, a part of the name of the file that stands at `index` in the list.
OptionalText korvanx_renamer_process(KorvanxRenamer* renamer, KorvanxFileInfo* file,
                                     const char* text, guint index);

void korvanx_renamer_load(KorvanxRenamer* renamer, GHashTable* settings);
void korvanx_renamer_save(KorvanxRenamer* renamer, GHashTable* settings);

// For the context menu of the bulk renamer. Every action keeps the renamer alive.
RefList<GtkAction> korvanx_renamer_get_actions(KorvanxRenamer* renamer, GtkWindow* window,
                                               GList* files);

void korvanx_renamer_changed(KorvanxRenamer* renamer);
