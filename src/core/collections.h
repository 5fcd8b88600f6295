// The framework's own containers: a two-way map, maps of lists, a keyed queue and a singleton.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/namespaces.h"
#include "core/ordered_map.h"
#include "engine/kit/global.h"

namespace ZoModel {

// Each key has one value and each value one key.
template <class K, class V>
class DoubleMap {
 public:
  DoubleMap() = default;
  explicit DoubleMap(size_t capacity) : kv(capacity), vk(capacity) {}

  // Does nothing when either side is null or already present.
  void Add(const K& key, const V& value) {
    if (!IsNull(key) && !IsNull(value) && !ContainsKey(key) && !ContainsValue(value)) {
      kv.emplace(key, value);
      vk.emplace(value, key);
    }
  }

  // The type's default when absent.
  V GetValueByKey(const K& key) const { return ContainsKey(key) ? kv.at(key) : V{}; }
  K GetKeyByValue(const V& value) const { return ContainsValue(value) ? vk.at(value) : K{}; }

  void RemoveByKey(const K& key) { RemovePair(kv, vk, key); }
  void RemoveByValue(const V& value) { RemovePair(vk, kv, value); }

  bool ContainsKey(const K& key) const { return kv.contains(key); }
  bool ContainsValue(const V& value) const { return vk.contains(value); }
  // Both are present, though not necessarily as one pair.
  bool Contains(const K& key, const V& value) const {
    return ContainsKey(key) && ContainsValue(value);
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    ForEach([&](const K& key, const V&) { keys.push_back(key); });
    return keys;
  }

  std::vector<V> Values() const {
    std::vector<V> values;
    ForEach([&](const K&, const V& value) { values.push_back(value); });
    return values;
  }

  void ForEach(auto&& action) const {
    for (const auto& [key, value] : kv) {
      action(key, value);
    }
  }

  void Clear() {
    kv.clear();
    vk.clear();
  }

 private:
  template <class T>
  static bool IsNull(const T& side) {
    if constexpr (std::is_pointer_v<T>) {
      return side == nullptr;
    }
    return false;
  }

  static void RemovePair(auto& from, auto& inverse, const auto& side) {
    if (const auto pair = from.extract(side)) {
      inverse.erase(pair.mapped());
    }
  }

  std::unordered_map<K, V> kv;
  std::unordered_map<V, K> vk;
};

// A list for each key, in the order of addition. Emptied lists are kept for the next key.
template <class Map>
class MapOfLists {
 public:
  using Key = Map::key_type;
  using List = Map::mapped_type;
  using Element = List::value_type;

  void Add(const Key& key, Element element) {
    const auto [entry, isNew] = dictionary.try_emplace(key);
    if (isNew) {
      entry->second = FetchList();
    }
    entry->second.push_back(std::move(element));
  }

  // Removes the first such element, and the key with its last one.
  bool Remove(const Key& key, const Element& element) {
    if (!Contains(key, element)) {
      return false;
    }
    List& list = dictionary.at(key);
    list.erase(std::ranges::find(list, element));
    if (list.empty()) {
      Remove(key);
    }
    return true;
  }

  bool Remove(const Key& key) {
    auto entry = dictionary.extract(key);
    if (entry) {
      RecycleList(std::move(entry.mapped()));
    }
    return !entry.empty();
  }

  // The live list, or null.
  const List* operator[](const Key& key) const {
    const auto entry = dictionary.find(key);
    return entry == dictionary.end() ? nullptr : &entry->second;
  }

  List GetAll(const Key& key) const { return ContainsKey(key) ? dictionary.at(key) : List{}; }
  Element GetOne(const Key& key) const {
    return ContainsKey(key) ? dictionary.at(key).front() : Element{};
  }

  bool ContainsKey(const Key& key) const { return dictionary.contains(key); }
  bool Contains(const Key& key, const Element& element) const {
    const List* list = (*this)[key];
    return list && std::ranges::find(*list, element) != list->end();
  }

  const Map::value_type& First() const {
    if (dictionary.empty()) {
      throw InvalidOperationError("the map is empty");
    }
    return *dictionary.begin();
  }
  Key FirstKey() const { return First().first; }

  size_t Count() const { return dictionary.size(); }
  const Map& GetDictionary() const { return dictionary; }
  void Clear() { dictionary.clear(); }

  List FetchList() {
    if (spareLists.empty()) {
      return {};
    }
    List list = std::move(spareLists.front());
    spareLists.pop_front();
    return list;
  }

  void RecycleList(List list) {
    if (spareLists.size() < kMostSpareLists) {
      list.clear();
      spareLists.push_back(std::move(list));
    }
  }

 private:
  static constexpr size_t kMostSpareLists = 101;

  Map dictionary;
  std::deque<List> spareLists;
};

// Keys ascend.
template <class T, class K>
using MultiMap = MapOfLists<std::map<T, std::vector<K>>>;

template <class T, class K>
using UnOrderMultiMap = MapOfLists<std::unordered_map<T, std::vector<K>>>;

// A queue whose entries can also be reached by key.
template <class T, class K>
class QueueDictionary : private OrderedMap<T, K> {
 public:
  using OrderedMap<T, K>::Clear;
  using OrderedMap<T, K>::ContainsKey;
  using OrderedMap<T, K>::Count;
  using OrderedMap<T, K>::Remove;

  // Throws when the key is present.
  void Enqueue(T key, K value) { this->Add(std::move(key), std::move(value)); }

  void Dequeue() {
    if (Count() > 0) {
      Remove(FirstKey());
    }
  }

  // These throw when there is no such entry.
  const T& FirstKey() const { return this->First().first; }
  const K& FirstValue() const { return this->First().second; }
  const K& operator[](const T& key) const { return this->At(key); }
};

// Base of a class whose one instance is made on first use.
template <class T>
class Single {
 public:
  virtual ~Single() = default;

  static T& Ins() {
    std::shared_ptr<T>& ins = Global<Slot>().ins;
    if (!ins) {
      // Stored first, so that Init may use it.
      ins = std::make_shared<T>();
      static_cast<Single&>(*ins).Init();
    }
    return *ins;
  }

 protected:
  virtual void Init() {}

 private:
  struct Slot {
    std::shared_ptr<T> ins;
  };
};

}  // namespace ZoModel
