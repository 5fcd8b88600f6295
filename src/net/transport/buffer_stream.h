// Joins a CircularBuffer to streams, for a transport that is no plain socket.
#pragma once

#include <streambuf>

#include "core/tasks/task.h"
#include "net/framing/circular_buffer.h"

namespace ZoModel {

// Lets a std::iostream write to the buffer's end and read from its front. It cannot seek.
class BufferStream : public std::streambuf {
 public:
  explicit BufferStream(Ref<CircularBuffer> buffer) : buffer(std::move(buffer)) {}

 private:
  int_type overflow(int_type next) override {
    if (next != traits_type::eof()) {
      buffer->Write(std::array{static_cast<uint8_t>(next)});
    }
    return traits_type::not_eof(next);
  }

  int_type underflow() override {
    return buffer->Length() > 0 ? buffer->First().front() : traits_type::eof();
  }

  int_type uflow() override {
    uint8_t next = 0;
    return buffer->Read(std::span(&next, 1)) > 0 ? next : traits_type::eof();
  }

  Ref<CircularBuffer> buffer;
};

// Hands the first chunk's bytes to the stream's WriteAsync, and drops them once that has ended.
// Nothing else may read the buffer meanwhile.
template <class Stream>
ZoTask<> ReadAsync(Ref<CircularBuffer> buffer, Ref<Stream> stream) {
  const std::span<const uint8_t> bytes = buffer->First();
  co_await stream->WriteAsync(bytes);
  buffer->Consume(bytes.size());
}

// Has the stream's ReadAsync fill the last chunk, and gives the count of bytes that came.
// Nothing else may write to the buffer meanwhile.
template <class Stream>
ZoTask<size_t> WriteAsync(Ref<CircularBuffer> buffer, Ref<Stream> stream) {
  const size_t count = co_await stream->ReadAsync(buffer->Last());
  buffer->Commit(count);
  co_return count;
}

}  // namespace ZoModel
