#include "proto/codec.h"

#include <limits>

#include "proto/reader.h"
#include "proto/writer.h"

namespace Proto::Detail {

void Write(const void* message, void (*writeTo)(const void*, Writer&), Bytes& bytes) {
  Writer counter;
  writeTo(message, counter);
  const size_t start = bytes.size();
  bytes.resize(start + counter.Size());
  Writer writer(bytes.data() + start);
  writeTo(message, writer);
}

void Read(void* message, void (*mergeFrom)(void*, Reader&), ByteView body, MessagePool* pool) {
  // Lengths within it are counted in ints.
  if (body.size() >= std::numeric_limits<int>::max()) {
    throw DecodeError("the message is too large");
  }
  Reader reader(body, pool);
  mergeFrom(message, reader);
}

}  // namespace Proto::Detail
