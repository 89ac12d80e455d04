#include "base/signal.h"

namespace signal_detail {

// The compiler cannot hold a lambda against a signal's name, so the mistakes that would read or
// return garbage are caught here.
static bool fits(guint signal_id, Shape shape) {
  GSignalQuery query;
  g_signal_query(signal_id, &query);
  return shape.argument_count <= query.n_params &&
         (shape.returns_value || query.return_type == G_TYPE_NONE);
}

gulong connect_closure(gpointer emitter, const char* signal, GClosure* closure, Shape shape,
                       bool after) {
  const Ref<GClosure> keep = share(closure);
  g_closure_sink(closure);
  g_return_val_if_fail(G_TYPE_CHECK_INSTANCE(emitter), 0);

  guint id = 0;
  GQuark detail = 0;
  if (!g_signal_parse_name(signal, G_TYPE_FROM_INSTANCE(emitter), &id, &detail, TRUE) ||
      !fits(id, shape)) {
    g_critical("%s has no signal \"%s\" that fits the handler", G_OBJECT_TYPE_NAME(emitter),
               signal);
    return 0;
  }
  return g_signal_connect_closure_by_id(emitter, id, detail, closure, after);
}

} // namespace signal_detail

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    disconnect();
    handler_ = std::move(other.handler_);
  }
  return *this;
}

bool Connection::connected() const {
  const auto handler = handler_.lock();
  return handler && g_signal_handler_is_connected(handler->emitter, handler->id);
}

void Connection::disconnect() {
  const auto handler = connected() ? handler_.lock() : nullptr;
  handler_.reset();
  if (handler)
    g_signal_handler_disconnect(handler->emitter, handler->id);
}

void Connection::block() const {
  if (const auto handler = handler_.lock(); connected())
    g_signal_handler_block(handler->emitter, handler->id);
}

void Connection::unblock() const {
  if (const auto handler = handler_.lock(); connected())
    g_signal_handler_unblock(handler->emitter, handler->id);
}
