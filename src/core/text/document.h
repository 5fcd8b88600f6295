// The tree that stands between a record and its JSON or BSON form.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/fields.h"
#include "core/namespaces.h"
#include "engine/kit/ref.h"

namespace ZoModel {

enum class Secrets { Hide, Keep };

class Document {
 public:
  enum class Kind { Null, Bool, Integer, Real, Text, List, Object };

  explicit Document(Kind kind = Kind::Null) : kind(kind) {}

  // Of a field (see fields.h), or of a map from text to fields. Enumerations are integers.
  template <class T>
  static Document From(const T& value, Secrets secrets = Secrets::Keep);

  // What the document lacks or has as null stays as it is, and what the record lacks is ignored.
  // Throws FormatError for a value of the wrong kind or beyond the field's range.
  template <class T>
  void ReadInto(T& value) const;

  template <Record T>
  void WriteFields(const T& record, Secrets secrets);
  template <Record T>
  void ReadFields(T& record) const;

  // The members of an object. Find is null when there is no such member.
  void Add(std::string_view key, Document value);
  const Document* Find(std::string_view key) const;

  // Throws FormatError for any other kind.
  void Expect(Kind expected) const;

  Kind kind;
  // Of a Bool too.
  int64_t integer = 0;
  double real = 0;
  std::string text;
  // A list's elements or an object's members, and the members' names.
  std::vector<Document> items;
  std::vector<std::string> keys;

 private:
  template <class T>
  static constexpr bool kIsMap = requires { typename T::mapped_type; };

  static Document OfFloat(float value);
  template <class T>
  T AsNumber() const;
  [[noreturn]] void ThrowOutOfRange() const;

  template <class T>
  static Ref<T> MakeEmpty(const Ref<T>&) {
    if constexpr (requires { T::template Construct<T>(); }) {
      return T::template Construct<T>();
    } else {
      return MakeRef<T>();
    }
  }
  template <class Optional>
  static Optional MakeEmpty(const Optional&) {
    return typename Optional::value_type{};
  }
};

template <class T>
Document Document::From(const T& value, Secrets secrets) {
  Document document;
  if constexpr (std::same_as<T, Document>) {
    document = value;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    document.kind = std::same_as<T, bool> ? Kind::Bool : Kind::Integer;
    document.integer = static_cast<int64_t>(value);
  } else if constexpr (std::same_as<T, float>) {
    document = OfFloat(value);
  } else if constexpr (std::same_as<T, double>) {
    document.kind = Kind::Real;
    document.real = value;
  } else if constexpr (TextField<T>) {
    document.kind = Kind::Text;
    document.text = value;
  } else if constexpr (requires { value.WriteDocument(document, secrets); }) {
    document.kind = Kind::Object;
    value.WriteDocument(document, secrets);
  } else if constexpr (Record<T>) {
    document.kind = Kind::Object;
    document.WriteFields(value, secrets);
  } else if constexpr (OptionalField<T>) {
    return value ? From(*value, secrets) : Document();
  } else if constexpr (kIsMap<T>) {
    document.kind = Kind::Object;
    for (const auto& [key, member] : value) {
      document.Add(key, From(member, secrets));
    }
  } else {
    document.kind = Kind::List;
    for (const auto& element : value) {
      document.items.push_back(From(element, secrets));
    }
  }
  return document;
}

template <class T>
void Document::ReadInto(T& value) const {
  if (kind == Kind::Null) {
    return;
  }
  if constexpr (std::same_as<T, Document>) {
    value = *this;
  } else if constexpr (std::same_as<T, bool>) {
    Expect(Kind::Bool);
    value = integer != 0;
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(AsNumber<std::underlying_type_t<T>>());
  } else if constexpr (std::is_arithmetic_v<T>) {
    value = AsNumber<T>();
  } else if constexpr (TextField<T>) {
    Expect(Kind::Text);
    value = text;
  } else if constexpr (requires { value.ReadDocument(*this); }) {
    Expect(Kind::Object);
    value.ReadDocument(*this);
  } else if constexpr (Record<T>) {
    Expect(Kind::Object);
    ReadFields(value);
  } else if constexpr (OptionalField<T>) {
    value = MakeEmpty(value);
    ReadInto(*value);
  } else if constexpr (kIsMap<T>) {
    Expect(Kind::Object);
    value = {};
    for (size_t i = 0; i < items.size(); ++i) {
      items[i].ReadInto(value[keys[i]]);
    }
  } else {
    Expect(Kind::List);
    value.clear();
    for (const Document& item : items) {
      typename T::value_type element{};
      item.ReadInto(element);
      value.push_back(std::move(element));
    }
  }
  if constexpr (requires { value.EndInit(); }) {
    value.EndInit();
  }
}

template <Record T>
void Document::WriteFields(const T& record, Secrets secrets) {
  T::VisitFields(record, [&](Field field, const auto& member) {
    const bool isHidden = field.secrecy == Secrecy::Secret && secrets == Secrets::Hide;
    Add(field.name, isHidden ? From(kSecretMask) : From(member, secrets));
  });
}

template <Record T>
void Document::ReadFields(T& record) const {
  T::VisitFields(record, [this](Field field, auto& member) {
    if (const Document* found = Find(field.name)) {
      found->ReadInto(member);
    }
  });
}

template <class T>
T Document::AsNumber() const {
  if constexpr (std::is_floating_point_v<T>) {
    if (kind == Kind::Real) {
      return static_cast<T>(real);
    }
  }
  Expect(Kind::Integer);
  // A uint64_t travels as the int64_t with the same bits.
  if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(integer)) {
    if (!std::in_range<T>(integer)) {
      ThrowOutOfRange();
    }
  }
  return static_cast<T>(integer);
}

}  // namespace ZoModel
