// Weak<T>: a pointer to a GObject that turns null when the object is disposed. GUI thread only.
#pragma once

#include "base/ref.h"

template <typename T> class Weak {
public:
  Weak() = default;
  Weak(T* object) { reset(object); }
  Weak(const Weak& other) { reset(other.get()); }
  ~Weak() { reset(); }

  Weak& operator=(const Weak& other) {
    if (this != &other)
      reset(other.get());
    return *this;
  }

  Weak& operator=(T* object) {
    reset(object);
    return *this;
  }

  void reset(T* object = nullptr) {
    if (object_)
      g_object_remove_weak_pointer(static_cast<GObject*>(object_), &object_);
    object_ = object;
    if (object_)
      g_object_add_weak_pointer(static_cast<GObject*>(object_), &object_);
  }

  T* get() const { return static_cast<T*>(object_); }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }
  Ref<T> lock() const { return share(get()); }

private:
  gpointer object_ = nullptr;
};

// The one instance of a type: made on demand, and made anew after its last reference has gone.
template <typename T> Ref<T> shared_instance(GType type) {
  static Weak<T> instance;
  if (instance)
    return instance.lock();
  Ref<T> created = adopt(static_cast<T*>(g_object_new(type, nullptr)));
  instance = created.get();
  return created;
}
