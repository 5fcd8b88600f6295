// A queue of bytes in chunks that are reused, so that a steady connection allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <span>
#include <vector>

namespace ZoModel {

class CircularBuffer {
 public:
  static constexpr size_t ChunkSize = 8192;

  size_t Length() const { return length; }

  void Write(std::span<const uint8_t> bytes);
  // Takes as much as there is, up to the size of `bytes`, and returns the count.
  size_t Read(std::span<uint8_t> bytes);
  // Replaces `bytes` with the first `count`. Throws when there are fewer.
  void Read(std::vector<uint8_t>& bytes, size_t count);

  // For a socket to receive into: the room in the last chunk, never empty, and how much it filled.
  std::span<uint8_t> Last();
  void Commit(size_t count);

  // For a socket to send from: the bytes in the first chunk, and how many of them it sent.
  std::span<const uint8_t> First() const;
  void Consume(size_t count);

 private:
  using Chunks = std::list<std::array<uint8_t, ChunkSize>>;

  void AddLast();
  void RemoveFirst();

  Chunks bufferQueue;
  Chunks bufferCache;
  size_t firstIndex = 0;
  size_t lastIndex = ChunkSize;
  size_t length = 0;
};

}  // namespace ZoModel
