#include "proto/codec.h"

#include <google/protobuf/io/coded_stream.h>

#include <limits>

#include "proto/reader.h"
#include "proto/writer.h"

namespace Proto::Detail {
namespace {

// Unknown groups within groups; deeper than this, the bytes are taken to be hostile.
constexpr int kNestingLimit = 64;

}  // namespace

void Write(const void* message, void (*writeTo)(const void*, Writer&), Bytes& bytes) {
  Writer counter;
  writeTo(message, counter);
  const size_t start = bytes.size();
  bytes.resize(start + counter.Size());
  Writer writer(bytes.data() + start);
  writeTo(message, writer);
}

void Read(void* message, void (*mergeFrom)(void*, Reader&), ByteView body, MessagePool* pool) {
  // The stream takes the largest int to mean "no limit".
  if (body.size() >= std::numeric_limits<int>::max()) {
    throw DecodeError("the message is too large");
  }
  google::protobuf::io::CodedInputStream stream(body.data(), static_cast<int>(body.size()));
  stream.SetRecursionLimit(kNestingLimit);
  Reader reader(stream, pool);
  mergeFrom(message, reader);
}

}  // namespace Proto::Detail
