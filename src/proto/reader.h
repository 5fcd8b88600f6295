// Reads fields off the wire for the generated MergeFrom functions. Every fault is a DecodeError.
#pragma once

#include "proto/message.h"
#include "proto/message_pool.h"

namespace google::protobuf::io {
class CodedInputStream;
}

namespace Proto {

class Reader {
 public:
  Reader(google::protobuf::io::CodedInputStream& stream, MessagePool* pool)
      : stream(stream), pool(pool) {}

  MessagePool* Pool() const { return pool; }

  // 0 at the end of the message or record.
  uint32_t NextTag();
  void Skip(uint32_t tag);

  void Read(int32_t& value);
  void Read(int64_t& value);
  void Read(bool& value);
  void Read(float& value);
  void Read(double& value);
  void Read(std::string& text);
  void ReadBytes(std::string& bytes);

  template <Encodable T>
  void Read(T& record) {
    const int outer = EnterLength();
    record.MergeFrom(*this);
    LeaveLength(outer);
  }

  // A record that occurs twice is replaced, not merged.
  template <class T>
  void Read(Optional<T>& record) {
    Read(record.emplace());
  }

  template <class T>
  void ReadElement(std::vector<T>& list) {
    T value{};
    Read(value);
    list.push_back(std::move(value));
  }

  template <class T>
  void ReadPacked(std::vector<T>& list) {
    const int outer = EnterLength();
    while (BytesLeft() > 0) {
      ReadElement(list);
    }
    LeaveLength(outer);
  }

 private:
  int ReadLength();
  std::string_view ReadView();
  // Ends the input after the length that comes next, and returns what LeaveLength restores.
  int EnterLength();
  void LeaveLength(int outer);
  // Negative once a value has run past the end.
  int BytesLeft() const;

  google::protobuf::io::CodedInputStream& stream;
  MessagePool* pool;
  // What follows the record or packed list that is being read.
  int bytesAfterEnd = 0;
};

// Decodes over the records that a list already has, and drops the rest of them when it goes.
template <class T>
class ListRefill {
 public:
  ListRefill(Reader& in, std::vector<T>& list) : in(in), list(list) {}
  ListRefill(const ListRefill&) = delete;

  ~ListRefill() {
    for (size_t i = filled; in.Pool() && i < list.size(); ++i) {
      in.Pool()->Recycle(std::move(list[i]));
    }
    list.erase(list.begin() + static_cast<ptrdiff_t>(filled), list.end());
  }

  void ReadElement() {
    if (filled == list.size()) {
      list.push_back(in.Pool() ? in.Pool()->template Fetch<T>() : T{});
    }
    in.Read(list[filled]);
    ++filled;
  }

 private:
  Reader& in;
  std::vector<T>& list;
  size_t filled = 0;
};

}  // namespace Proto
