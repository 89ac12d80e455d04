// Source: an idle or a timeout of the main loop that ends with its owner.
//
// A callback that returns nothing runs once, and is no longer active while it runs, so it may start
// its source again. One that returns bool repeats until it returns false. Either may destroy the
// Source's owner.
#pragma once

#include "base/callable.h"
#include "base/ref.h"

class Source {
public:
  Source() = default;
  Source(Source&&) noexcept = default;
  ~Source() { stop(); }

  // Starting replaces whatever was pending.
  template <typename Function> void start_idle(int priority, Function function) {
    start(g_idle_source_new(), priority, std::move(function));
  }

  template <typename Function>
  void start_timeout(guint milliseconds, Function function, int priority = G_PRIORITY_DEFAULT) {
    start(g_timeout_source_new(milliseconds), priority, std::move(function));
  }

  // Takes over a new source of any kind whose callback is a plain GSourceFunc.
  template <typename Function> void start(GSource* source, int priority, Function function) {
    stop();
    source_ = adopt(source);
    g_source_set_priority(source, priority);
    g_source_set_callback(source, dispatch<Function>, new Function(std::move(function)),
                          delete_data<Function>);
    g_source_attach(source, nullptr);
  }

  bool active() const { return source_ && !g_source_is_destroyed(source_); }

  void stop() {
    if (const Ref<GSource> source = std::move(source_))
      g_source_destroy(source);
  }

  // Leaves the source to run its course without an owner.
  void detach() { source_.reset(); }

private:
  template <typename Function> static gboolean dispatch(gpointer data) {
    Function& function = *static_cast<Function*>(data);
    if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
      g_source_destroy(g_main_current_source());
      function();
      return G_SOURCE_REMOVE;
    } else {
      return function();
    }
  }

  Ref<GSource> source_;
};

// An idle without an owner, for a callback that holds on to all it needs.
template <typename Function> void run_when_idle(int priority, Function function) {
  Source source;
  source.start_idle(priority, std::move(function));
  source.detach();
}
