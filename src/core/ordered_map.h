// A small map that keeps its entries in the order in which they were added.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ZoModel {

// Look-ups walk the entries, which beats hashing for the few dozen that rewards or components have.
template <class Key, class Mapped>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Mapped;
  using value_type = std::pair<Key, Mapped>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) {
    for (const auto& [key, value] : initial) {
      Add(key, value);
    }
  }

  // Throws, and changes nothing, when the key is present.
  Mapped& Add(Key key, Mapped value) {
    if (ContainsKey(key)) {
      throw std::invalid_argument("the key has already been added");
    }
    return entries.emplace_back(std::move(key), std::move(value)).second;
  }

  // Adds an empty value when the key is absent.
  Mapped& operator[](const Key& key) {
    Mapped* value = TryGet(key);
    return value ? *value : entries.emplace_back(key, Mapped{}).second;
  }

  // Null when the key is absent.
  const Mapped* TryGet(const Key& key) const {
    const size_t index = IndexOf(key);
    return index < entries.size() ? &entries[index].second : nullptr;
  }
  Mapped* TryGet(const Key& key) { return const_cast<Mapped*>(std::as_const(*this).TryGet(key)); }

  // Throws when the key is absent.
  const Mapped& At(const Key& key) const { return entries.at(IndexOf(key)).second; }
  Mapped& At(const Key& key) { return entries.at(IndexOf(key)).second; }

  bool Remove(const Key& key) {
    const size_t index = IndexOf(key);
    if (index == entries.size()) {
      return false;
    }
    entries.erase(entries.begin() + index);
    return true;
  }

  bool ContainsKey(const Key& key) const { return IndexOf(key) < entries.size(); }
  // The oldest entry. Throws when there is none.
  const value_type& First() const { return entries.at(0); }
  size_t Count() const { return entries.size(); }
  bool IsEmpty() const { return entries.empty(); }
  void Clear() { entries.clear(); }

  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  size_t IndexOf(const Key& key) const {
    size_t index = 0;
    while (index < entries.size() && entries[index].first != key) {
      ++index;
    }
    return index;
  }

  std::vector<value_type> entries;
};

}  // namespace ZoModel
