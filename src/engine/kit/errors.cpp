/*
 * Turns type information into readable names and throws the two misuse errors with them.
 */
#include "engine/kit/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string FullTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  // The ABI call returns null on failure, and then the mangled name is used.
  std::string name = demangled ? demangled.get() : type.name();
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
    name.replace(at, 2, ".");
  }
  return name;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string name = FullTypeName(type);
  // The arguments go first, since they can hold dots too: Engine.Ref<Game.Boss> becomes
  // Engine.Ref, then Ref, not Boss>.
  name = name.substr(0, name.find('<'));
  return name.substr(name.rfind('.') + 1);
}

void ThrowMissing(const std::type_info& type) {
  throw MissingObjectError("used an empty reference to " + FullTypeName(type));
}

void ThrowInvalidCast(const std::type_info& from, const std::type_info& to) {
  throw InvalidCastError("cannot read " + FullTypeName(from) + " as " + FullTypeName(to));
}

}  // namespace Engine
