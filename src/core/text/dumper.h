// The one-line debug text of a value, as the log shows messages: <Ping>{RpcId:7, Items:[1, 2, ]}
#pragma once

#include <string>

#include "core/fields.h"
#include "core/text/format.h"
#include "engine/kit/errors.h"

namespace ZoModel::Dumper {

template <class T>
void DoDump(std::string& text, const T& value);

// These stay out of line: copied into each of the messages, they cost half a minute of compiling.
void BeginRecord(std::string& text, const std::type_info& type);
void EndRecord(std::string& text);

struct FieldDumper {
  [[gnu::noinline]] void operator()(Field field, const auto& member) const {
    text.append(field.name).append(":");
    if (field.secrecy == Secrecy::Secret) {
      text.append(kSecretMask).append(", ");
    } else {
      DoDump(text, member);
    }
  }

  std::string& text;
};

template <class T>
void DoDump(std::string& text, const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    text += "null,";
  } else if constexpr (Record<T>) {
    BeginRecord(text, typeid(T));
    T::VisitFields(value, FieldDumper{text});
    EndRecord(text);
  } else if constexpr (TextField<T>) {
    text.append("\"").append(value).append("\", ");
  } else if constexpr (OptionalField<T>) {
    value ? DoDump(text, *value) : DoDump(text, nullptr);
  } else if constexpr (ListField<T>) {
    text += '[';
    for (const auto& element : value) {
      DoDump(text, element);
    }
    text += ']';
  } else {
    text.append(ToText(value)).append(", ");
  }
}

template <class T>
std::string DumpAsString(const T& value, std::string_view hint = {}) {
  std::string text(hint);
  DoDump(text, value);
  return text;
}

}  // namespace ZoModel::Dumper
