// The data bus: named services, each a store of values by key that tells listeners when one is set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bus/listener.h"
#include "core/fields.h"
#include "core/text/format.h"

namespace KwFramework::DataListener {

// A text, or a member of an enumeration, which stands for its name.
struct DataKey {
  DataKey(const TextField auto& name) : name(name) {}
  DataKey(NamedEnum auto member) : name(ToText(member)) {}

  std::string name;
};

struct ListenOptions {
  static constexpr int kUnlimited = -1;

  // Listeners run in ascending order, and equals in the order in which they came.
  int order = -1;
  // How many notifications to deliver.
  int triggerNum = kUnlimited;
  // Whether to receive, at once, the values that were set before the key had any listener.
  bool isTriggerCacheData = false;
};

class ADataListener : public Shared {
 public:
  ~ADataListener() override;

  // Registers the key, which only then can be set.
  void AddData(const DataKey& key);
  bool ContainsKey(const DataKey& key) const;
  // In the order of registration.
  std::vector<std::string> GetDataNames() const;

  // The listeners run inside this call. What one throws ends the notification and comes out here.
  void SetData(const DataKey& key, Value value, bool isTriggerCallback = true);
  void TriggerEvent(const DataKey& key, Value value, bool isTriggerCallback = true);

  // AddData and then SetData, as every publisher does.
  void Publish(const DataKey& key, Value value);

  // The last value, or nothing. It registers the key.
  Value GetData(const DataKey& key);
  template <class T>
  Ref<const T> GetData(const DataKey& key) {
    return GetData(key).Share<T>();
  }

  void AddListener(const DataKey& key, Listener listener, ListenOptions options = {});
  void AddListenerOnce(const DataKey& key, Listener listener, ListenOptions options = {});

  // Takes effect when this service's next SetData begins.
  void RemoveListener(const DataKey& key, Listener listener);
  // Both drop all of the key's listeners at once, and its values are cached again.
  void RemoveListener(const DataKey& key);
  void ClearListener(const DataKey& key);

 protected:
  ADataListener();

 private:
  struct Store;

  std::unique_ptr<Store> store;
};

class DataListenerService : public ADataListener {};

namespace DataListenerServer {

// Both return the service of that name, which they make if there is none.
Ref<DataListenerService> Create(std::string_view name);
Ref<DataListenerService> GetService(std::string_view name);

// Whoever holds a dropped service may go on using it.
void DelService(std::string_view name);
void DeleteALLService();

}  // namespace DataListenerServer
}  // namespace KwFramework::DataListener
