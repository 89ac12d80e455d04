// Ref<T>: one reference to a counted object.
#pragma once

#include "base/logging.h"

#include <glib-object.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// How a type is counted. Whatever is not a GObject specialises this right where it is declared,
// and is therefore never forward-declared elsewhere.
template <typename T> struct RefTraits {
  static void ref(T* object) { g_object_ref(object); }
  static void unref(T* object) { g_object_unref(object); }
};

template <auto ref_function, auto unref_function> struct CountedBy {
  static void ref(auto* object) { ref_function(object); }
  static void unref(auto* object) { unref_function(object); }
};

template <> struct RefTraits<GClosure> : CountedBy<g_closure_ref, g_closure_unref> {};
template <> struct RefTraits<GSource> : CountedBy<g_source_ref, g_source_unref> {};

template <typename T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const Ref& other) : Ref(share(other.object_)) {}
  Ref(Ref&& other) noexcept : object_(other.release()) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(Ref<U> other) : object_(other.release()) {}
  ~Ref() { reset(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  static Ref adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  static Ref share(T* object) {
    if (object)
      RefTraits<T>::ref(object);
    return adopt(object);
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // A named Ref passes for a borrowed pointer. A temporary does not, since the pointer would
  // outlive the reference; write .get() where it is only an argument.
  operator T*() const& { return object_; }
  operator T*() const&& = delete;

  // Hands the reference to code that will drop it.
  [[nodiscard]] T* release() { return std::exchange(object_, nullptr); }

  void reset() {
    if (T* object = release())
      RefTraits<T>::unref(object);
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, T* b) { return a.object_ == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

private:
  T* object_ = nullptr;
};

// Takes over a reference that the caller already owns.
template <typename T> Ref<T> adopt(T* object) {
  return Ref<T>::adopt(object);
}

// Adds a reference to a borrowed object.
template <typename T> Ref<T> share(T* object) {
  return Ref<T>::share(object);
}

// Claims the floating reference of a new widget or cell renderer.
template <typename T> Ref<T> sink(T* object) {
  if (object)
    g_object_ref_sink(object);
  return adopt(object);
}

// Hashes and compares by identity, so that a container of Refs can be asked with a plain pointer.
struct ByIdentity {
  using is_transparent = void;

  size_t operator()(const auto& object) const { return std::hash<const void*>{}(address(object)); }
  bool operator()(const auto& a, const auto& b) const { return address(a) == address(b); }

private:
  static const void* address(const void* object) { return object; }
};
