// A file descriptor that closes itself.
#pragma once

#include <unistd.h>

#include <utility>

namespace Engine {

class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
  }
  ~Descriptor() {
    if (descriptor >= 0) {
      close(descriptor);
    }
  }

  int Get() const { return descriptor; }
  // Gives the descriptor up to whoever closes it now.
  int Release() { return std::exchange(descriptor, -1); }

 private:
  int descriptor;
};

}  // namespace Engine
