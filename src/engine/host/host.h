// The program around the game, which owns the device's identifiers and the login and payment
// clients. Both sides call each other by name, with texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/kit/ref.h"

namespace Engine {

using HostArguments = std::vector<std::string>;

class HostActivity : public Shared {
 public:
  // Empty for a method without a result. Throws when there is no such method or when it fails.
  virtual std::string Call(std::string_view method, const HostArguments& arguments) = 0;
  // True when it has shown the page itself, so that no browser is needed.
  virtual bool ShowPage(std::string_view /*address*/) { return false; }
};

// Mixed into a behaviour on the root object "Global" that takes the host's callbacks.
class HostCallbackReceiver {
 public:
  virtual ~HostCallbackReceiver() = default;
  virtual void OnHostCallback(std::string_view name, const std::string& text) = 0;
};

namespace Host {

void Install(Ref<HostActivity> activity);
// Empty where the game runs without a host.
Ref<HostActivity> Current();

// Throws what the host throws, and when there is none.
std::string Call(std::string_view method, const HostArguments& arguments = {});

// For the host: the callback arrives in the next frame, or is dropped if nothing receives it.
void PostCallback(std::string name, std::string text);

}  // namespace Host
}  // namespace Engine
