/*
 * Keeps the entries sorted as they are added, so that both functions can search by halving.
 */
#include "ui/behaviours/reference_collector.h"

#include <algorithm>

void ReferenceCollector::Add(std::string key, Engine::Value object) {
  ReferenceCollectorData entry{std::move(key), std::move(object)};
  const auto place = std::ranges::lower_bound(data, entry, ReferenceCollectorDataComparer());
  if (place != data.end() && place->key == entry.key) {
    *place = std::move(entry);
  } else {
    data.insert(place, std::move(entry));
  }
}

Engine::Value ReferenceCollector::Find(std::string_view key) const {
  // The search stops at the first key not below the wanted one: among "a" and "c", "b" lands on
  // "c".
  const auto found = std::ranges::lower_bound(data, key, {}, &ReferenceCollectorData::key);
  return found != data.end() && found->key == key ? found->gameObject : nullptr;
}
