// Stands where the Android activity does on a phone. Nothing here reaches WeChat, Alipay or an
// analytics service: the player decides in a prompt what they would have answered.
#pragma once

#include "engine/host/host.h"

namespace Desktop {

struct HostCall {
  std::string method;
  // A key or a signed order reads "***".
  Engine::HostArguments arguments;

  bool operator==(const HostCall&) const = default;
};

class DesktopHost final : public Engine::HostActivity {
 public:
  // Empty when the game runs with another host or with none.
  static Engine::Ref<DesktopHost> Current() { return Engine::Host::Current().As<DesktopHost>(); }

  std::string Call(std::string_view method, const Engine::HostArguments& arguments) override;
  // The only pages that the game opens are those of payments.
  bool ShowPage(std::string_view address) override;

  // Every call that it has accepted, the oldest first.
  std::vector<HostCall> calls;
};

}  // namespace Desktop
