// The entry points of the built-in custom-actions plug-in.
#pragma once

#include <glib-object.h>

struct KorvanxProviderPlugin;

void korvan_wox_extension_initialize(KorvanxProviderPlugin* plugin);
void korvan_wox_extension_shutdown();
void korvan_wox_extension_list_types(const GType** types, int* n_types);
