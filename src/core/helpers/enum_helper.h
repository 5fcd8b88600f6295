// The names of an enumeration's members. An enumeration has names when this stands beside it:
//
//   std::span<const EnumMember<Colour>> MembersOf(Colour);
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "core/namespaces.h"

namespace ZoModel {

template <class Enum>
struct EnumMember {
  Enum value;
  std::string_view name;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) { MembersOf(value); };

namespace EnumHelper {

// The position of the first member with this value, or -1.
template <NamedEnum Enum>
int EnumIndex(int value) {
  const auto members = MembersOf(Enum{});
  for (size_t i = 0; i < members.size(); ++i) {
    if (static_cast<int>(members[i].value) == value) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Empty when no member has this value.
template <NamedEnum Enum>
std::string_view Name(Enum value) {
  const int index = EnumIndex<Enum>(static_cast<int>(value));
  return index < 0 ? std::string_view() : MembersOf(value)[index].name;
}

// The zero value when no member has this name.
template <NamedEnum Enum>
Enum FromString(std::string_view name) {
  for (const auto& member : MembersOf(Enum{})) {
    if (member.name == name) {
      return member.value;
    }
  }
  return Enum{};
}

}  // namespace EnumHelper
}  // namespace ZoModel
