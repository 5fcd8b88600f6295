#include "core/helpers/static_method.h"

#include "core/text/format.h"

namespace ZoModel {
namespace {

const StaticMethodRow& Find(std::span<const StaticMethodRow> rows, std::string_view type,
                            std::string_view name) {
  for (const StaticMethodRow& row : rows) {
    if (row.type == type && row.name == name) {
      return row;
    }
  }
  throw MissingObjectError(Format("there is no static method {0}.{1}", type, name));
}

}  // namespace

ReflectedStaticMethod::ReflectedStaticMethod(std::span<const StaticMethodRow> rows,
                                             std::string_view type, std::string_view methodName)
    : ReflectedStaticMethod(Find(rows, type, methodName)) {}

}  // namespace ZoModel
