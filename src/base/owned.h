// Owned<T>: sole ownership of C data.
#pragma once

#include "base/logging.h"

#include <dirent.h>
#include <glib.h>

#include <cstdio>
#include <memory>

// How a type is freed. A type without a specialisation cannot be owned.
template <typename T> struct Deleter;

template <auto free_function> struct FreedBy {
  void operator()(auto* data) const { free_function(data); }
};

template <> struct Deleter<char> : FreedBy<g_free> {};
template <> struct Deleter<guchar> : FreedBy<g_free> {};
template <> struct Deleter<char*> : FreedBy<g_strfreev> {};
template <> struct Deleter<DIR> : FreedBy<closedir> {};
template <> struct Deleter<FILE> : FreedBy<fclose> {};
template <> struct Deleter<GChecksum> : FreedBy<g_checksum_free> {};
template <> struct Deleter<GDateTime> : FreedBy<g_date_time_unref> {};
template <> struct Deleter<GDir> : FreedBy<g_dir_close> {};
template <> struct Deleter<GError> : FreedBy<g_error_free> {};
template <> struct Deleter<GHashTable> : FreedBy<g_hash_table_unref> {};
template <> struct Deleter<GKeyFile> : FreedBy<g_key_file_unref> {};
template <> struct Deleter<GMarkupParseContext> : FreedBy<g_markup_parse_context_free> {};
template <> struct Deleter<GOptionContext> : FreedBy<g_option_context_free> {};
template <> struct Deleter<GMainLoop> : FreedBy<g_main_loop_unref> {};
template <> struct Deleter<GPatternSpec> : FreedBy<g_pattern_spec_free> {};
template <> struct Deleter<GSequence> : FreedBy<g_sequence_free> {};

template <typename T> using Owned = std::unique_ptr<T, Deleter<T>>;

template <typename T> Owned<T> own(T* data) {
  return Owned<T>(data);
}

// Lets a C function fill an Owned through its out-parameter: g_shell_parse_argv(…, out(argv), …).
template <typename T> class OutParameter {
public:
  explicit OutParameter(Owned<T>& owner) : owner_(owner) {}
  OutParameter(const OutParameter&) = delete;
  OutParameter& operator=(const OutParameter&) = delete;
  ~OutParameter() { owner_.reset(data_); }

  operator T**() { return &data_; }
  // For variadic functions, which convert nothing.
  T** get() { return &data_; }

private:
  Owned<T>& owner_;
  T* data_ = nullptr;
};

// The owner is filled at the end of the full expression, so read it in the next statement.
template <typename T> OutParameter<T> out(Owned<T>& owner) {
  return OutParameter<T>(owner);
}

// Runs a function when the scope ends: the other half of a freeze, a block or a grab.
template <typename Function> class [[nodiscard]] ScopeExit {
public:
  explicit ScopeExit(Function function) : function_(std::move(function)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (armed_)
      function_();
  }

  void dismiss() { armed_ = false; }

private:
  Function function_;
  bool armed_ = true;
};
