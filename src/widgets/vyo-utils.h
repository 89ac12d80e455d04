// Allocation, type registration for plain C classes, filler callbacks, and the library's folders.
#pragma once

#include <glib-object.h>

// A size of more than 32 bits is taken for a miscalculation, and is fatal.
gpointer vyo_malloc_n(gsize size, gsize count);
gpointer vyo_malloc0_n(gsize size, gsize count);
gpointer vyo_realloc_n(gpointer block, gsize size, gsize count);
gpointer vyo_malloc0(gsize size);
void vyo_slist_free_full(GSList* list, GDestroyNotify free_element);

void vyo_atomic_inc(gint* counter);
// Whether the counter reached zero.
bool vyo_atomic_dec(gint* counter);

GType vyo_private_register_type(GType parent, const char* name, guint class_size,
                                GClassInitFunc class_init, guint instance_size,
                                GInstanceInitFunc instance_init);
void vyo_private_add_interface(GType type, GType interface_type, GInterfaceInitFunc interface_init);

// For the slots that a class does not support; they take whatever the slot passes:
//   slots->get_zoom = vyo_callback_return_false;
inline constexpr auto vyo_callback_noop = [](auto...) {};
inline constexpr auto vyo_callback_return_true = [](auto...) -> gboolean { return TRUE; };
inline constexpr auto vyo_callback_return_false = [](auto...) -> gboolean { return FALSE; };
inline constexpr struct VyoReturnNull {
  template <typename R, typename... Arguments> using Slot = R* (*)(Arguments...);
  template <typename R, typename... Arguments> operator Slot<R, Arguments...>() const {
    return [](Arguments...) -> R* { return nullptr; };
  }
} vyo_callback_return_null;

// Where the installation keeps its pictures.
void vyo_set_data_dir(const char* directory);
const char* vyo_get_data_dir();

// Gives the library's messages a catalogue, unless the program has chosen one.
void vyo_i18n_init_once();
