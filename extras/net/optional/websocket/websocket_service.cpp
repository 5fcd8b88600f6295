/*
 * Owns the WebSocket channels by id and drives them from Update, which first turns freshly
 * upgraded connections into channels and then polls every channel. Outgoing channels come from
 * ConnectChannel with a URL and join the same map. Callbacks may change that map at any time, so
 * loops run over a copy or over a map already taken out.
 */
#include "net/optional/websocket/websocket_service.h"

#include <sstream>

#include "core/log.h"

namespace ZoModel {
namespace {

WebSocketListener ListenAt(std::string_view prefixes) {
  WebSocketListener listener;
  std::istringstream list{std::string(prefixes)};
  // Prefixes are separated by semicolons, and one at the very end adds no empty prefix.
  for (std::string prefix; std::getline(list, prefix, ';');) {
    listener.AddPrefix(prefix);
  }
  return listener;
}

}  // namespace

Ref<AService> WService::Create(std::optional<std::string_view> prefixes) {
  const auto service = Construct<WService>();
  if (prefixes) {
    // ListenAt builds a separate listener, so if one prefix fails, none of them is served.
    Log::Guarded([&] { service->listener = ListenAt(*prefixes); });
  }
  return service;
}

Ref<AChannel> WService::GetChannel(int64_t id) const {
  const auto entry = channels.find(id);
  return entry == channels.end() ? nullptr : entry->second;
}

Ref<AChannel> WService::ConnectChannel(const IPEndPoint&) {
  throw NotImplementedError("a WebSocket connects to a URL");
}

Ref<AChannel> WService::ConnectChannel(std::string_view address) {
  std::optional<WebSocketHandshake::Url> url;
  IPEndPoint remote;
  Log::Guarded([&] {
    const auto parsed = WebSocketHandshake::Url::Parse(address, "ws");
    remote = parsed.Resolve();
    // Assigned last, so `url` stays empty if parsing or resolving throws, and the channel then
    // fails at its first poll.
    url = parsed;
  });
  return Add(Construct<WChannel>(RefTo(this), remote, url));
}

Ref<AChannel> WService::Add(const Ref<WChannel>& channel) {
  channels.emplace(channel->Id, channel);
  return channel;
}

void WService::Remove(int64_t id) {
  // Taken out of the map before disposal, so a nested Remove of the same id finds nothing.
  if (const auto entry = channels.extract(id)) {
    entry.mapped()->Dispose();
  }
}

void WService::Update() {
  // Listeners may close channels, and even the service.
  const Ref<WService> self = RefTo(this);
  for (const auto& [link, remote] : listener.Poll()) {
    // A callback may have disposed the service, and the remaining connections must not become
    // channels then.
    if (!IsDisposed()) {
      AcceptCallback.Raise(Add(Construct<WChannel>(self, remote, link)));
    }
  }
  // The copy keeps the loop valid and the channels alive while callbacks add or remove some. A
  // channel disposed meanwhile is Closed, and its Poll does nothing.
  for (const auto& [id, channel] : std::map(channels)) {
    channel->Poll();
  }
}

void WService::OnDispose() {
  for (const auto& [id, channel] : std::exchange(channels, {})) {
    channel->Dispose();
  }
  listener = {};
}

}  // namespace ZoModel
