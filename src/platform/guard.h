#pragma once

#include <functional>
#include <type_traits>

namespace platform {

// The boundary of every event handler: no exception crosses the event loop.
// A silent abort ends the action quietly; a user-facing error is shown in an
// error dialog; anything else is shown as an unexpected error.
void Guarded(const std::function<void()>& handler);

// Wraps a handler for connect(): connect(b, &QPushButton::clicked, this, guard([this]{ ... }))
template <class F>
auto guard(F f) {
  return [f = std::move(f)](auto&&... args) {
    if constexpr (std::is_invocable_v<F&, decltype(args)...>) {
      Guarded([&] { f(args...); });
    } else {
      Guarded([&] { f(); });
    }
  };
}

}  // namespace platform
