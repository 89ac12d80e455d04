// What the kit needs to know to call C++ from a C callback.
#pragma once

#include <glib.h>

#include <type_traits>

// C passes a gboolean where C++ says bool.
template <typename T> using CType = std::conditional_t<std::is_same_v<T, bool>, gboolean, T>;

// Signature<F>::type is the plain function type of a lambda or a member function.
template <typename F> struct Signature : Signature<decltype(&F::operator())> {};

template <typename R, typename C, typename... Arguments> struct Signature<R (C::*)(Arguments...)> {
  using type = R(Arguments...);
  using owner = C;
};

template <typename R, typename C, typename... Arguments>
struct Signature<R (C::*)(Arguments...) const> : Signature<R (C::*)(Arguments...)> {};

// A GDestroyNotify for what was made with new.
template <typename T> void delete_data(gpointer data) {
  delete static_cast<T*>(data);
}
