// Waiting by running the main loop.
#pragma once

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

// Runs the main loop until the condition holds. False when it still does not after the timeout.
[[nodiscard]] bool run_until(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout = 30s);

// Dispatches everything that is ready now, idles included.
void run_pending();

// Only for showing that something does not happen.
void run_for(std::chrono::milliseconds duration);
