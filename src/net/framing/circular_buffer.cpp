/*
 * Keeps a stream of bytes in a queue of equal chunks, written at lastIndex in the last and read at
 * firstIndex in the first. Last with Commit and First with Consume work on the chunks directly,
 * and Write and Read loop over these pairs. Emptied chunks go to a cache and are used again before
 * new ones are made.
 */
#include "net/framing/circular_buffer.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace ZoModel {

void CircularBuffer::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const std::span<uint8_t> room = Last();
    const size_t count = std::min(room.size(), bytes.size());
    std::copy_n(bytes.begin(), count, room.begin());
    Commit(count);
    bytes = bytes.subspan(count);
  }
}

size_t CircularBuffer::Read(std::span<uint8_t> bytes) {
  const size_t total = std::min(bytes.size(), length);
  for (size_t done = 0; done < total;) {
    const std::span<const uint8_t> first = First();
    const size_t count = std::min(first.size(), total - done);
    std::copy_n(first.data(), count, bytes.data() + done);
    Consume(count);
    done += count;
  }
  return total;
}

void CircularBuffer::Read(std::vector<uint8_t>& bytes, size_t count) {
  // Checked before the resize, so a refused read leaves the vector and the buffer as they were.
  if (length < count) {
    throw std::out_of_range(fmt::format("bufferList length < count, {} {}", length, count));
  }
  bytes.resize(count);
  Read(bytes);
}

std::span<uint8_t> CircularBuffer::Last() {
  // A full last chunk gets its successor only when room is next asked for.
  if (lastIndex == ChunkSize) {
    AddLast();
  }
  return std::span(bufferQueue.back()).subspan(lastIndex);
}

void CircularBuffer::Commit(size_t count) {
  // The count must not exceed the span that Last returned.
  lastIndex += count;
  length += count;
}

std::span<const uint8_t> CircularBuffer::First() const {
  if (length == 0) {
    return {};
  }
  // Ends at the data or at the chunk's edge, whichever is nearer. If ChunkSize were 8, with
  // firstIndex 6 and length 5, this would give 2 bytes, and the other 3 after a Consume.
  return std::span(bufferQueue.front())
      .subspan(firstIndex, std::min(length, ChunkSize - firstIndex));
}

void CircularBuffer::Consume(size_t count) {
  firstIndex += count;
  length -= count;
  // Only an exact hit releases the chunk, so the count must stay within what First returned.
  if (firstIndex == ChunkSize) {
    RemoveFirst();
  }
}

void CircularBuffer::AddLast() {
  if (bufferCache.empty()) {
    bufferCache.emplace_back();
  }
  // Splicing moves the list node itself, so no bytes are copied.
  bufferQueue.splice(bufferQueue.end(), bufferCache, bufferCache.begin());
  lastIndex = 0;
}

void CircularBuffer::RemoveFirst() {
  bufferCache.splice(bufferCache.end(), bufferQueue, bufferQueue.begin());
  firstIndex = 0;
}

}  // namespace ZoModel
