// Pixels in memory, row by row from the top.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace Engine {

// The colour is already multiplied by the alpha. That keeps dark fringes out of filtered edges, and
// lets a colour with no alpha add its light without a change of blend mode.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  bool operator==(const Pixel&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

// Memory that comes zeroed from the system, where a new pixel is already blank: a large bitmap,
// such as an atlas page, costs nothing until it is drawn on.
template <class T>
struct BlankAllocator {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  using value_type = T;

  BlankAllocator() = default;
  template <class U>
  BlankAllocator(const BlankAllocator<U>&) {}

  T* allocate(size_t count) {
    if (void* memory = std::calloc(count, sizeof(T))) {
      return static_cast<T*>(memory);
    }
    throw std::bad_alloc();
  }
  void deallocate(T* memory, size_t) { std::free(memory); }

  // Only ever on new memory, as a bitmap never changes its size.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    std::construct_at(place, std::forward<Arguments>(arguments)...);
  }

  bool operator==(const BlankAllocator&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  int Width() const { return width; }
  int Height() const { return height; }

  Pixel& At(int x, int y) { return pixels[y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * width + x]; }
  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }

  // Half as wide and high, rounded up; each pixel is the mean of four.
  Bitmap Halved() const;

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel, BlankAllocator<Pixel>> pixels;
};

}  // namespace Engine
