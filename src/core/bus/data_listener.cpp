/*
 * Keeps one slot for each key of a service, with its last value, its listeners and the values that
 * came before it had any. SetData first applies the removals that are waiting, then stores the
 * value, and then either notifies the list or caches the value. A key must be registered before it
 * can be set, but listeners may be added earlier. Services are found by name in a global map.
 */
#include "core/bus/data_listener.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "core/define.h"
#include "core/kw_debug.h"
#include "engine/console.h"
#include "engine/kit/global.h"

namespace KwFramework::DataListener {
namespace {

constexpr size_t kMaxCacheValueCount = 20;

// The listeners of one key. They may change the list while it is being walked.
class ListenerList : public Shared {
 public:
  void Add(Listener listener, const ListenOptions& options) {
    DropOrphans();
    // upper_bound places a newcomer behind its equals: among orders -1, 0, 0, 5 a new 0 goes in at
    // index 3.
    const auto place = std::ranges::upper_bound(records, options.order, {}, &Record::order);
    records.insert(place, {options.order, options.triggerNum, std::move(listener)});
  }

  void Remove(const Listener& listener) {
    const auto found = std::ranges::find(records, listener, &Record::listener);
    if (found != records.end()) {
      records.erase(found);
    }
  }

  void Notify(const Value& value) {
    DropOrphans();
    const Walk walk(this);
    // Goes by index and reads the size each time, because a listener may add others and so move
    // the vector's storage. One added behind the current place runs in this same walk.
    for (size_t i = 0; i < records.size(); ++i) {
      // Zero means spent. Such a record can outlast a walk that an exception cut short, and must
      // not run again.
      if (records[i].triggerNum == 0) {
        continue;
      }
      // Counted before the call, so that a listener with one notification left is already spent if
      // it publishes the same key from inside. A negative count is unlimited and stays as it is.
      if (records[i].triggerNum > 0) {
        --records[i].triggerNum;
      }
      // A copy, since the call may add a record and move this one while its function is still
      // running.
      const Listener running = records[i].listener;
      running(value);
    }
    std::erase_if(records, [](const Record& record) { return record.triggerNum == 0; });
  }

 private:
  struct Record {
    int order;
    int triggerNum;
    Listener listener;
  };

  // Keeps the list, which a listener may clear away, and marks it as being walked.
  struct Walk {
    explicit Walk(ListenerList* walked) : list(RefTo(walked)) { ++list->walks; }
    Walk(const Walk&) = delete;
    // Runs also when a listener throws. The Ref is released only after this body, so the list
    // still exists for the decrement.
    ~Walk() { --list->walks; }

    Ref<ListenerList> list;
  };

  // Not during a walk, which would then skip a listener that did nothing to deserve it.
  void DropOrphans() {
    if (walks == 0) {
      std::erase_if(records, [](const Record& record) { return !record.listener.IsAlive(); });
    }
  }

  std::vector<Record> records;
  int walks = 0;
};

struct Slot {
  // Being in the map is not enough: adding or clearing listeners also makes a slot, for a key that
  // nobody has registered.
  bool isRegistered = false;
  Value value;
  // While there is no list, values go to the cache. An empty list is still a list.
  Ref<ListenerList> listeners;
  std::deque<Value> cache;
};

struct RemoveTask {
  std::string name;
  Listener listener;
};

// A developer is told when a key changes its type.
bool RejectsType(const DataKey& key, const Value& stored, const Value& value) {
  // An empty value on either side passes, so a key that is set to nothing may then take another
  // type.
  if (!Define::IsEditorMode() || !stored || !value || stored.Type() == value.Type()) {
    return false;
  }
  Console::Error(Format("设置失败,类型不匹配:{0}  curType:{1}  setType:{2}", key.name,
                        ShortTypeName(stored.Type()), ShortTypeName(value.Type())));
  return true;
}

struct Services {
  std::unordered_map<std::string, Ref<DataListenerService>> serviceMap;
};

}  // namespace

struct ADataListener::Store {
  void ApplyRemovals() {
    for (const RemoveTask& task : std::exchange(removeTasks, {})) {
      if (const Ref<ListenerList>& listeners = slots[task.name].listeners) {
        listeners->Remove(task.listener);
      }
    }
  }

  std::unordered_map<std::string, Slot> slots;
  std::vector<std::string> registeredNames;
  std::vector<RemoveTask> removeTasks;
};

ADataListener::ADataListener() : store(std::make_unique<Store>()) {}

ADataListener::~ADataListener() = default;

void ADataListener::AddData(const DataKey& key) {
  if (!std::exchange(store->slots[key.name].isRegistered, true)) {
    store->registeredNames.push_back(key.name);
  }
}

bool ADataListener::ContainsKey(const DataKey& key) const {
  const auto slot = store->slots.find(key.name);
  return slot != store->slots.end() && slot->second.isRegistered;
}

std::vector<std::string> ADataListener::GetDataNames() const {
  return store->registeredNames;
}

void ADataListener::SetData(const DataKey& key, Value value, bool isTriggerCallback) {
  // Covers the waiting removals of all keys, not just this one, and comes first so that a removed
  // listener misses this value.
  store->ApplyRemovals();
  Slot& slot = store->slots[key.name];
  if (!slot.isRegistered) {
    KwDebug::LogError("设置无效,无该数据:" + key.name);
    return;
  }
  if (RejectsType(key, slot.value, value)) {
    return;
  }
  slot.value = value;
  // Without the callback the value is not cached either; only GetData will show it.
  if (!isTriggerCallback) {
    return;
  }
  if (slot.listeners) {
    // Hands over the parameter and not slot.value, which a listener may replace by setting the key
    // again.
    slot.listeners->Notify(value);
    return;
  }
  // The oldest value makes room: the 21st one set without a list pushes out the first.
  if (slot.cache.size() == kMaxCacheValueCount) {
    slot.cache.pop_front();
  }
  slot.cache.push_back(std::move(value));
}

void ADataListener::TriggerEvent(const DataKey& key, Value value, bool isTriggerCallback) {
  SetData(key, std::move(value), isTriggerCallback);
}

void ADataListener::Publish(const DataKey& key, Value value) {
  AddData(key);
  SetData(key, std::move(value));
}

Value ADataListener::GetData(const DataKey& key) {
  AddData(key);
  return store->slots[key.name].value;
}

void ADataListener::AddListener(const DataKey& key, Listener listener, ListenOptions options) {
  Slot& slot = store->slots[key.name];
  if (!slot.listeners) {
    slot.listeners = MakeRef<ListenerList>();
  }
  slot.listeners->Add(listener, options);
  // Cached values that the first listener does not ask for stay here for a later one that does.
  // These calls bypass the record, so they do not use up triggerNum.
  if (options.isTriggerCacheData) {
    // A listener may delete this service from the registry, and the slot is still needed after the
    // loop.
    const Ref<ADataListener> self = RefTo(this);
    // Walks a copy, because a listener may clear the key and publish it again, which adds to the
    // cache.
    for (const Value& value : std::deque(slot.cache)) {
      listener(value);
    }
    slot.cache.clear();
  }
}

void ADataListener::AddListenerOnce(const DataKey& key, Listener listener, ListenOptions options) {
  options.triggerNum = 1;
  AddListener(key, std::move(listener), options);
}

void ADataListener::RemoveListener(const DataKey& key, Listener listener) {
  // Until the task is applied the listener can still be called, for instance later in a walk that
  // is under way.
  store->removeTasks.push_back({key.name, std::move(listener)});
}

void ADataListener::RemoveListener(const DataKey& key) {
  ClearListener(key);
}

void ADataListener::ClearListener(const DataKey& key) {
  // Dropping the list, not emptying it, is what starts the caching again. A walk under way holds
  // its own Ref and goes on to its end.
  store->slots[key.name].listeners = nullptr;
}

Ref<DataListenerService> DataListenerServer::Create(std::string_view name) {
  Ref<DataListenerService>& service = Global<Services>().serviceMap[std::string(name)];
  if (!service) {
    service = MakeRef<DataListenerService>();
  }
  return service;
}

Ref<DataListenerService> DataListenerServer::GetService(std::string_view name) {
  return Create(name);
}

void DataListenerServer::DelService(std::string_view name) {
  Global<Services>().serviceMap.erase(std::string(name));
}

void DataListenerServer::DeleteALLService() {
  Global<Services>().serviceMap.clear();
}

}  // namespace KwFramework::DataListener
