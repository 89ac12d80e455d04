// A loadable extension without a shutdown function.
#include <gmodule.h>

extern "C" {
G_MODULE_EXPORT void korvan_extension_initialize(gpointer) {}
G_MODULE_EXPORT void korvan_extension_list_types(gpointer, gpointer) {}
}
