// The tie between what an extension hands out and the object that made it.
#pragma once

#include "base/list.h"
#include "base/object.h"

// Takes over a slot's result. Every object in it holds `maker` until it is finalised.
template <typename T> RefList<T> made_by(gpointer maker, GList* objects) {
  for (GObject* object : ListView<GObject>(objects)) {
    if (g_object_is_floating(object))
      g_object_ref_sink(object);
    g_object_set_data_full(object, "korvanx-object-list", g_object_ref(maker), g_object_unref);
  }
  return RefList<T>::adopt(objects);
}
