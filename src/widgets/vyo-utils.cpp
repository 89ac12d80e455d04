#include "widgets/vyo-utils.h"

#include "base/logging.h"
#include "util/zelk-utils.h"

#include <string>

namespace {

std::string data_dir = "/usr/share";

gsize checked_size(const char* function, gsize size, gsize count) {
  if (size != 0 && count > G_MAXUINT32 / size)
    g_error("%s: OOM: Allocation of too many objects or too big objects: %lu objects of size %lu",
            function, gulong{count}, gulong{size});
  return size * count;
}

} // namespace

gpointer vyo_malloc_n(gsize size, gsize count) {
  return g_malloc(checked_size("vyo_malloc_n", size, count));
}

gpointer vyo_malloc0_n(gsize size, gsize count) {
  return vyo_malloc0(checked_size("vyo_malloc_n", size, count));
}

gpointer vyo_realloc_n(gpointer block, gsize size, gsize count) {
  return g_realloc(block, checked_size("vyo_realloc_n", size, count));
}

gpointer vyo_malloc0(gsize size) {
  return g_malloc0(size);
}

void vyo_slist_free_full(GSList* list, GDestroyNotify free_element) {
  g_slist_free_full(list, free_element);
}

void vyo_atomic_inc(gint* counter) {
  g_atomic_int_inc(counter);
}

bool vyo_atomic_dec(gint* counter) {
  return g_atomic_int_dec_and_test(counter);
}

GType vyo_private_register_type(GType parent, const char* name, guint class_size,
                                GClassInitFunc class_init, guint instance_size,
                                GInstanceInitFunc instance_init) {
  return g_type_register_static_simple(parent, name, class_size, class_init, instance_size,
                                       instance_init, GTypeFlags(0));
}

void vyo_private_add_interface(GType type, GType interface_type,
                               GInterfaceInitFunc interface_init) {
  const GInterfaceInfo info{interface_init, nullptr, nullptr};
  g_type_add_interface_static(type, interface_type, &info);
}

void vyo_set_data_dir(const char* directory) {
  data_dir = directory;
}

const char* vyo_get_data_dir() {
  return data_dir.c_str();
}

void vyo_i18n_init_once() {
  _zelk_i18n_init();
}
