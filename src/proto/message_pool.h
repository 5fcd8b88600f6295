// Keeps records that a decoded list no longer needs, for the memory of their texts and lists.
#pragma once

#include <memory>
#include <unordered_map>

#include "proto/message.h"

namespace Proto {

class MessagePool {
 public:
  // For each class. What is recycled beyond it is dropped.
  static constexpr size_t kCapacity = 256;

  // The record that has waited longest, its fields as they were, or else a new one.
  template <Encodable T>
  T Fetch() {
    Ring<T>& ring = RingOf<T>();
    if (ring.count == 0) {
      return {};
    }
    T& oldest = ring.slots[ring.first];
    ring.first = (ring.first + 1) % kCapacity;
    --ring.count;
    return std::move(oldest);
  }

  template <Encodable T>
  void Recycle(T record) {
    Ring<T>& ring = RingOf<T>();
    if (ring.count < kCapacity) {
      ring.slots.resize(kCapacity);
      ring.slots[(ring.first + ring.count++) % kCapacity] = std::move(record);
    }
  }

 private:
  struct AnyRing {
    virtual ~AnyRing() = default;

    size_t first = 0;
    size_t count = 0;
  };

  template <class T>
  struct Ring : AnyRing {
    std::vector<T> slots;
  };

  template <class T>
  Ring<T>& RingOf() {
    std::unique_ptr<AnyRing>& ring = rings[T::kOpcode];
    if (!ring) {
      ring.reset(new Ring<T>);
    }
    return static_cast<Ring<T>&>(*ring);
  }

  std::unordered_map<uint16_t, std::unique_ptr<AnyRing>> rings;
};

}  // namespace Proto
