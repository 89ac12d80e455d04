// The entry points of the built-in simple-renamers plug-in.
#pragma once

#include <glib-object.h>

struct KorvanxProviderPlugin;

void korvan_zub_extension_initialize(KorvanxProviderPlugin* plugin);
void korvan_zub_extension_shutdown();
void korvan_zub_extension_list_types(const GType** types, int* n_types);
