// Writes fields for the generated WriteTo functions, and measures them for CalculateSize.
#pragma once

#include <concepts>

#include "proto/message.h"
#include "proto/wire.h"

namespace Proto {

template <class T>
concept Number = std::is_arithmetic_v<T>;

class Writer {
 public:
  // Only counts.
  Writer() = default;
  // `destination` has room for as many bytes as were counted.
  explicit Writer(uint8_t* destination) : destination(destination) {}

  size_t Size() const { return size; }

  // A field at its default is left out; -0.0 counts as 0.
  template <Number T>
  void Write(int field, T value) {
    if (value != T{}) {
      PutTag(field, kWireType<T>);
      Put(value);
    }
  }

  void Write(int field, const std::string& text);

  template <class T>
  void Write(int field, const Optional<T>& record) {
    if (record) {
      WriteElement(field, *record);
    }
  }

  template <class T>
  void Write(int field, const std::vector<T>& list) {
    for (const T& element : list) {
      WriteElement(field, element);
    }
  }

  template <Number T>
  void Write(int field, const std::vector<T>& list) {
    if (!list.empty()) {
      Writer counter;
      counter.PutAll(list);
      PutLength(field, counter.Size());
      PutAll(list);
    }
  }

 private:
  template <class T>
  static constexpr WireType kWireType = std::same_as<T, float>    ? WireType::Fixed32
                                        : std::same_as<T, double> ? WireType::Fixed64
                                                                  : WireType::Varint;

  void WriteElement(int field, const std::string& text);

  template <Encodable T>
  void WriteElement(int field, const T& record) {
    const size_t length = record.CalculateSize();
    PutLength(field, length);
    if (destination) {
      record.WriteTo(*this);
    } else {
      size += length;
    }
  }

  template <class T>
  void PutAll(const std::vector<T>& numbers) {
    for (const T number : numbers) {
      Put(number);
    }
  }

  void PutTag(int field, WireType type);
  void PutLength(int field, size_t length);
  // A negative int32 takes ten bytes, like an int64.
  void Put(std::integral auto value) { PutVarint(static_cast<uint64_t>(value)); }
  void Put(float value);
  void Put(double value);
  void PutVarint(uint64_t value);

  uint8_t* destination = nullptr;
  size_t size = 0;
};

}  // namespace Proto
