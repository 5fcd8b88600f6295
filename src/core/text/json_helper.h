// Records (see fields.h) as JSON text and as BSON bytes. The readers throw FormatError, and call
// EndInit on whatever they have filled that has one.
#pragma once

#include <span>

#include "core/text/document.h"

namespace ZoModel {

enum class JsonLayout { OneLine, Indented };

Document ParseJson(std::string_view text);
std::string WriteJson(const Document& document, JsonLayout layout = JsonLayout::OneLine);
Document ParseBson(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteBson(const Document& document);

// For a component, T is a Ref of it.
template <class T>
T FromDocument(const Document& document) {
  T value{};
  document.ReadInto(value);
  return value;
}

namespace JsonHelper {

// Secret fields read "***" unless the text is meant to be read back.
template <class T>
std::string ToJson(const T& value, Secrets secrets = Secrets::Hide,
                   JsonLayout layout = JsonLayout::OneLine) {
  return WriteJson(Document::From(value, secrets), layout);
}

template <class T>
T FromJson(std::string_view text) {
  return FromDocument<T>(ParseJson(text));
}

// A deep copy, secrets included.
template <class T>
T Clone(const T& value) {
  return FromDocument<T>(Document::From(value));
}

}  // namespace JsonHelper

namespace BsonHelper {

using JsonHelper::Clone;
using JsonHelper::FromJson;
using JsonHelper::ToJson;

template <class T>
std::vector<uint8_t> ToBson(const T& record) {
  return WriteBson(Document::From(record));
}

template <class T>
T FromBson(std::span<const uint8_t> bytes) {
  return FromDocument<T>(ParseBson(bytes));
}

}  // namespace BsonHelper
}  // namespace ZoModel
