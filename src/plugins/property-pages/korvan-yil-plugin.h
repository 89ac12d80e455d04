// The entry points of the built-in property-pages plug-in.
#pragma once

#include <glib-object.h>

struct KorvanxProviderPlugin;

void korvan_yil_extension_initialize(KorvanxProviderPlugin* plugin);
void korvan_yil_extension_shutdown();
void korvan_yil_extension_list_types(const GType** types, int* n_types);
