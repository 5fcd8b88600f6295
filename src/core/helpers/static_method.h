// Calls a static method that is known only by name, as a layer's entry is to its loader.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/value_cast.h"

namespace ZoModel {

class IStaticMethod {
 public:
  virtual ~IStaticMethod() = default;

  // The parameters that are left out keep their last values. Throws when there are too many.
  template <class... Args>
  void Run(Args... args) {
    [[maybe_unused]] size_t slot = 0;
    ((param.at(slot++) = std::move(args)), ...);
    Invoke(std::vector(param));
  }

 protected:
  explicit IStaticMethod(size_t paramsCount) : param(paramsCount) {}

 private:
  virtual void Invoke(Arguments arguments) = 0;

  std::vector<Value> param;
};

// A row of a layer's table that makes a compiled function known by name.
struct StaticMethodRow {
  template <class... Parameters>
  StaticMethodRow(std::string type, std::string name, void (*function)(Parameters...))
      : type(std::move(type)), name(std::move(name)), paramsCount(sizeof...(Parameters)) {
    invoke = [function](Arguments arguments) {
      [&]<size_t... Index>(std::index_sequence<Index...>) {
        function(ValueCast<Parameters>(arguments[Index])...);
      }(std::index_sequence_for<Parameters...>{});
    };
  }

  std::string type;
  std::string name;
  size_t paramsCount;
  std::function<void(Arguments)> invoke;
};

class ReflectedStaticMethod final : public IStaticMethod {
 public:
  // Throws when none of the rows is that method.
  ReflectedStaticMethod(std::span<const StaticMethodRow> rows, std::string_view type,
                        std::string_view methodName);

 private:
  explicit ReflectedStaticMethod(const StaticMethodRow& row)
      : IStaticMethod(row.paramsCount), method(row.invoke) {}

  void Invoke(Arguments arguments) override { method(arguments); }

  std::function<void(Arguments)> method;
};

}  // namespace ZoModel
