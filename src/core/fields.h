// How a record lists its fields, once, for the debug text and the JSON and BSON forms:
//
//   struct Login {
//     std::string Account;
//     std::string Password;
//
//     static void VisitFields(auto& self, auto&& visit) {
//       visit(Field{"Account"}, self.Account);
//       visit(Field{"Password", Secrecy::Secret}, self.Password);
//     }
//   };
//
// A field is a number, a bool, an enumeration, a std::string, a std::vector of fields, a record, or
// a std::optional or Ref of one.
#pragma once

#include <concepts>
#include <string_view>

namespace ZoModel {

// No text that is written to a log holds the value of a secret field.
enum class Secrecy { Plain, Secret };

inline constexpr std::string_view kSecretMask = "***";

struct Field {
  std::string_view name;
  Secrecy secrecy = Secrecy::Plain;
};

struct IgnoreFields {
  void operator()(Field, const auto&) const {}
};

template <class T>
concept Record = requires(T& record) { T::VisitFields(record, IgnoreFields{}); };

template <class T>
concept TextField = std::convertible_to<const T&, std::string_view>;

template <class T>
concept OptionalField = !TextField<T> && requires(const T& field) {
  static_cast<bool>(field);
  *field;
};

template <class T>
concept ListField = !TextField<T> && requires(const T& field) { field.begin() != field.end(); };

}  // namespace ZoModel
