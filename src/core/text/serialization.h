// The rarer forms of json_helper.h: BSON through streams, and components whose class is known only
// at run time.
#pragma once

#include <iosfwd>

#include "core/components/component.h"
#include "core/text/json_helper.h"

namespace ZoModel {

// Takes one document and leaves what follows it. Throws FormatError when there is no whole one.
Document ParseBson(std::istream& stream);
// Throws std::ios_base::failure when the stream does not take it.
void WriteBson(const Document& document, std::ostream& stream);

// The component is neither registered nor awake.
template <class Layer>
Ref<Zo::Component<Layer>> FromDocument(const Zo::ComponentType<Layer>& type,
                                       const Document& document) {
  const auto component = Zo::Component<Layer>::Construct(type);
  document.ReadInto(*component);
  return component;
}

namespace JsonHelper {

template <class Layer>
auto FromJson(const Zo::ComponentType<Layer>& type, std::string_view text) {
  return FromDocument(type, ParseJson(text));
}

}  // namespace JsonHelper

namespace BsonHelper {

using JsonHelper::FromJson;

template <class T>
void ToBson(const T& record, std::ostream& stream) {
  WriteBson(Document::From(record), stream);
}

template <class Layer>
auto FromBson(const Zo::ComponentType<Layer>& type, std::span<const uint8_t> bytes) {
  return FromDocument(type, ParseBson(bytes));
}

template <class T>
T FromStream(std::istream& stream) {
  return FromDocument<T>(ParseBson(stream));
}

template <class Layer>
auto FromStream(const Zo::ComponentType<Layer>& type, std::istream& stream) {
  return FromDocument(type, ParseBson(stream));
}

}  // namespace BsonHelper
}  // namespace ZoModel
