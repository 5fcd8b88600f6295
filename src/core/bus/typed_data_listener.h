// Services whose values all have one type. They have a registry of their own, call the newest
// listener first, and cache without limit.
#pragma once

#include <algorithm>
#include <unordered_map>

#include "core/bus/data_listener.h"
#include "core/kw_debug.h"
#include "engine/kit/global.h"

namespace KwFramework::DataListener {

// Has no type parameter, so that services of different value types fit into one registry, from
// which Create casts them back.
class ABaseDataListenerT : public Shared {};

template <class T>
class ADataListenerT : public ABaseDataListenerT {
 public:
  using Handler = Callback<const T&>;

  // Leaves the value of a key that is already registered as it is.
  void AddData(const DataKey& key) { dataMap.try_emplace(key.name); }
  // It registers the key.
  T GetData(const DataKey& key) { return dataMap[key.name]; }

  void SetData(const DataKey& key, T value, bool isTriggerCallback = true) {
    if (!dataMap.contains(key.name)) {
      KwDebug::LogError("设置无效,无该数据:" + key.name);
      return;
    }
    dataMap[key.name] = value;
    if (isTriggerCallback) {
      Notify(key.name, value);
    }
  }

  void AddListener(const DataKey& key, Handler handler, bool isTriggerCacheData = false) {
    // Only reports the unknown key; the listener is added all the same.
    ComplainIfUnknown(key, "暂时无数据,提前监听:");
    callbackMap[key.name].push_back(handler);
    if (isTriggerCacheData) {
      Replay(key, handler);
    }
  }

  void AddListenerOnce(const DataKey& key, Handler handler, bool isTriggerCacheData = false) {
    ComplainIfUnknown(key, "无数据,提前监听:");
    onceCallbackMap[key.name].push_back(handler);
    if (isTriggerCacheData) {
      Replay(key, handler);
    }
  }

  // All three take effect at once.
  void RemoveListener(const DataKey& key, const Handler& handler) {
    if (const auto found = callbackMap.find(key.name); found != callbackMap.end()) {
      std::vector<Handler>& handlers = found->second;
      if (const auto same = std::ranges::find(handlers, handler); same != handlers.end()) {
        handlers.erase(same);
      }
    }
  }
  void RemoveListener(const DataKey& key) { ClearListener(key); }
  // Erases the entry itself, which is what makes Notify cache again. Removing the last handler
  // singly leaves an empty vector, and then values are not cached. One-time listeners are kept in
  // either case.
  void ClearListener(const DataKey& key) { callbackMap.erase(key.name); }

 private:
  template <class Mapped>
  using ByKey = std::unordered_map<std::string, Mapped>;

  void Notify(const std::string& name, const T& value) {
    // A handler may delete this service from the registry, while the maps are still needed below.
    const Ref<Shared> self = RefTo(this);
    // Taken out before the calls, so that a handler which registers itself again waits for the
    // next value and does not run twice for this one.
    CallNewestFirst(std::exchange(onceCallbackMap[name], {}), value);
    // One-time listeners do not count here: a value they have just received is cached as well if
    // the key has no entry for lasting ones.
    if (callbackMap.contains(name)) {
      CallNewestFirst(callbackMap[name], value);
    } else {
      valueCacheMap[name].push_back(value);
    }
  }

  // Takes the handlers by value, so they may add or remove listeners meanwhile; the change shows
  // from the next value on. Handlers added as A, B, C run as C, B, A.
  static void CallNewestFirst(std::vector<Handler> handlers, const T& value) {
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) {
      (*handler)(value);
    }
  }

  void Replay(const DataKey& key, const Handler& handler) {
    // The cache is emptied first, so a value that is cached while the handlers run is kept for a
    // later replay.
    for (const T& value : std::exchange(valueCacheMap[key.name], {})) {
      handler(value);
    }
  }

  void ComplainIfUnknown(const DataKey& key, const char* complaint) const {
    if (!dataMap.contains(key.name)) {
      KwDebug::LogError(complaint + key.name);
    }
  }

  ByKey<T> dataMap;
  ByKey<std::vector<Handler>> callbackMap;
  ByKey<std::vector<Handler>> onceCallbackMap;
  ByKey<std::vector<T>> valueCacheMap;
};

namespace DataListenerServer {

// Apart from the map of untyped services, so one name may stand for a service in each.
struct TypedServices {
  std::unordered_map<std::string, Ref<ABaseDataListenerT>> serviceTMap;
};

// Both make the service if the name is free, and are empty if it is taken for another type.
template <class T>
Ref<ADataListenerT<T>> Create(std::string_view name) {
  Ref<ABaseDataListenerT>& service = Global<TypedServices>().serviceTMap[std::string(name)];
  if (!service) {
    service = MakeRef<ADataListenerT<T>>();
  }
  // The first call fixes the type: once a name holds ints, asking for it with floats finds the int
  // service, and the cast gives an empty Ref.
  return service.As<ADataListenerT<T>>();
}

template <class T>
Ref<ADataListenerT<T>> GetService(std::string_view name) {
  return Create<T>(name);
}

}  // namespace DataListenerServer
}  // namespace KwFramework::DataListener
