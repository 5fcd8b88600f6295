// The errors that misuse raises instead of crashing. They are logged at the dispatch boundary.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

// An empty reference, a destroyed node or a missing child was used.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value was read as a type that it does not have.
class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "ZoHotfix.Session"
std::string FullTypeName(const std::type_info& type);
// "Session", without namespaces and template arguments.
std::string ShortTypeName(const std::type_info& type);

[[noreturn]] void ThrowMissing(const std::type_info& type);
[[noreturn]] void ThrowInvalidCast(const std::type_info& from, const std::type_info& to);

}  // namespace Engine
