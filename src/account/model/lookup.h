// What the models' look-ups give: a copy, which the next push cannot change or free, and which
// throws rather than crashes when it is used although nothing was found.
#pragma once

#include <algorithm>
#include <vector>

#include "proto/message.h"

namespace ZoHotfix {

using Proto::Optional;

// The first record whose field, or projection, has this value.
template <class T, class Field, class Wanted>
Optional<T> FindFirst(const std::vector<T>& records, Field field, const Wanted& wanted) {
  const auto found = std::ranges::find(records, wanted, field);
  return found == records.end() ? Optional<T>() : Optional<T>(*found);
}

}  // namespace ZoHotfix
