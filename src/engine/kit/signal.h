// A list of callbacks that an object raises, such as a button's clicks.
#pragma once

#include <vector>

#include "engine/console.h"
#include "engine/kit/callback.h"

namespace Engine {

template <class... Args>
class Signal {
 public:
  Signal() = default;
  // A clone of a widget starts without the original's listeners.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) = delete;

  // Adds a listener, from the arguments of a Callback: `button->OnClick(this, &Window::Close)`.
  template <class First, class... Rest>
  void operator()(First first, Rest... rest) {
    std::erase_if(listeners, [](const auto& listener) { return !listener; });
    listeners.emplace_back(std::move(first), std::move(rest)...);
  }

  // Makes this the only listener, as a recycled row needs.
  template <class... Parts>
  void Replace(Parts... parts) {
    Clear();
    (*this)(std::move(parts)...);
  }

  void Clear() { listeners.clear(); }
  bool IsEmpty() const { return listeners.empty(); }

  // Runs over a copy, so a listener may change the list or destroy its holder.
  // What a listener throws is logged and the others still run.
  void Raise(Args... args) const {
    for (const auto& listener : std::vector(listeners)) {
      Guarded([&] { listener(args...); });
    }
  }

 private:
  std::vector<Callback<Args...>> listeners;
};

}  // namespace Engine
