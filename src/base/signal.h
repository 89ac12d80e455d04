// Signals: lambdas as handlers, and connections that end with their owner.
//
// A handler takes the signal's own arguments, without the emitter and without user data, and may
// leave out trailing ones:
//
//   on_click = connect_signal(button, "clicked", [this] { apply(); });
//   on_key = connect_signal(entry, "key-press-event", [this](GdkEventKey* key) { return false; });
#pragma once

#include "base/callable.h"
#include "base/list.h"
#include "base/object.h"
#include "base/owned.h"
#include "base/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace signal_detail {

// Lives exactly as long as the handler does.
struct Handler {
  gpointer emitter = nullptr;
  gulong id = 0;
};

struct Shape {
  size_t argument_count;
  bool returns_value;
};

gulong connect_closure(gpointer emitter, const char* signal, GClosure* closure, Shape shape,
                       bool after);

template <typename Function, typename = typename Signature<Function>::type> struct Slot;

template <typename Function, typename R, typename... Arguments>
struct Slot<Function, R(Arguments...)> {
  static_assert((std::is_scalar_v<Arguments> && ...), "signals carry numbers and pointers only");

  Function function;
  std::shared_ptr<Handler> handler = std::make_shared<Handler>();

  static CType<R> call(Slot* slot, CType<Arguments>... arguments) {
    return slot->function(arguments...);
  }

  static std::weak_ptr<Handler> connect(gpointer emitter, const char* signal, Function function,
                                        bool after) {
    auto* slot = new Slot{std::move(function)};
    const std::shared_ptr<Handler> handler = slot->handler;
    GClosure* closure = g_cclosure_new_swap(
        G_CALLBACK(call), slot, [](gpointer data, GClosure*) { delete_data<Slot>(data); });
    const Shape shape{sizeof...(Arguments), !std::is_void_v<R>};
    *handler = {emitter, connect_closure(emitter, signal, closure, shape, after)};
    return handler;
  }
};

template <typename T> auto to_c(const T& argument) {
  if constexpr (std::is_same_v<T, std::string>)
    return argument.c_str();
  else if constexpr (requires { argument.get(); })
    return argument.get();
  else
    return argument;
}

} // namespace signal_detail

// Disconnects when destroyed or assigned to. The emitter may go first.
class Connection {
public:
  Connection() = default;
  explicit Connection(std::weak_ptr<signal_detail::Handler> handler)
      : handler_(std::move(handler)) {}
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept;
  ~Connection() { disconnect(); }

  bool connected() const;
  void disconnect();
  void block() const;
  void unblock() const;

  // Keeps the handler quiet until the result goes out of scope.
  [[nodiscard]] auto blocked() const {
    block();
    return ScopeExit([this] { unblock(); });
  }

private:
  std::weak_ptr<signal_detail::Handler> handler_;
};

// Connections that end together.
class Connections {
public:
  void operator+=(Connection connection) { connections_.push_back(std::move(connection)); }
  void clear() { connections_.clear(); }

private:
  std::vector<Connection> connections_;
};

enum class RunOrder { before_class_handler, after_class_handler };

template <typename Function>
[[nodiscard]] Connection connect_signal(gpointer emitter, const char* signal, Function function,
                                        RunOrder order = RunOrder::before_class_handler) {
  return Connection(signal_detail::Slot<Function>::connect(emitter, signal, std::move(function),
                                                           order == RunOrder::after_class_handler));
}

// A handler for as long as the emitter lives: for what captures nothing that could go first, such
// as a dialog's handler on its own button.
template <typename Function>
void on_signal(gpointer emitter, const char* signal, Function function,
               RunOrder order = RunOrder::before_class_handler) {
  signal_detail::Slot<Function>::connect(emitter, signal, std::move(function),
                                         order == RunOrder::after_class_handler);
}

// Refs, lists and strings are passed as the pointers that they hold.
template <typename... Arguments>
void emit(gpointer emitter, guint signal, const Arguments&... arguments) {
  g_signal_emit(emitter, signal, 0, signal_detail::to_c(arguments)...);
}

// Declares a plain notification: run last, no class handler, no result.
template <typename... Types> guint new_signal(GType owner, const char* name, Types... parameters) {
  return g_signal_new(name, owner, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE,
                      sizeof...(Types), GType{parameters}...);
}

// The same with a class handler: new_class_signal(klass, "changed", &Class::changed).
template <typename Class, typename Handler, typename... Types>
guint new_class_signal(Class* klass, const char* name, Handler Class::*handler,
                       Types... parameters) {
  return g_signal_new(name, G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST,
                      slot_offset(klass, &(klass->*handler)), nullptr, nullptr, nullptr,
                      G_TYPE_NONE, sizeof...(Types), GType{parameters}...);
}
