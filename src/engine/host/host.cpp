/*
 * Holds the installed host and passes calls to it at once, while callbacks from it queue in a
 * mailbox. The mailbox's construction registers the delivery step, which empties the queue in each
 * frame's Io phase.
 */
#include "engine/host/host.h"

#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/scene/node.h"

namespace Engine::Host {
namespace {

struct Installed {
  Ref<HostActivity> activity;
};

struct PostedCallback {
  std::string name;
  std::string text;
};

void DeliverCallbacks();

struct Mailbox {
  Mailbox() { EveryFrame(FramePhase::Io, &DeliverCallbacks); }

  std::vector<PostedCallback> posted;
};

void DeliverCallbacks() {
  // The queue is taken out first, so a callback posted by a receiver waits for the next frame and
  // does not disturb this loop.
  for (const PostedCallback& callback : std::exchange(Global<Mailbox>().posted, {})) {
    const Node global = Node::FindInScene("/Global");
    if (const auto receiver = global ? global.TryGet<HostCallbackReceiver>() : nullptr) {
      Guarded([&] { receiver->OnHostCallback(callback.name, callback.text); });
    }
  }
}

}  // namespace

void Install(Ref<HostActivity> activity) {
  Global<Installed>().activity = std::move(activity);
}

Ref<HostActivity> Current() {
  return Global<Installed>().activity;
}

std::string Call(std::string_view method, const HostArguments& arguments) {
  return Current()->Call(method, arguments);
}

void PostCallback(std::string name, std::string text) {
  Global<Mailbox>().posted.push_back({std::move(name), std::move(text)});
}

}  // namespace Engine::Host
