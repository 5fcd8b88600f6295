// The script virtual machine: one Lua state, with no way to files, processes or further code.
//
// Values cross as a Value. Truth values, numbers and texts are copied; a script's table, function
// or coroutine is a Ref<ScriptObject>; any other compiled value reaches the script as a handle.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "core/text/document.h"
#include "core/value_cast.h"

struct lua_State;

namespace KwFramework {

class ScriptDomain;

// What a script raised: its message, and below that its stack.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps a script's value from the collector. Once its domain is gone, every use throws.
class ScriptObject : public Shared {
 public:
  ScriptObject(const Ref<ScriptDomain>& domain, int reference)
      : domain(domain), reference(reference) {}
  ScriptObject(const ScriptObject&) = delete;
  ~ScriptObject() override;

  // Of a table, inherited members included.
  Value Get(const std::string& key) const;
  void Set(const std::string& key, const Value& value) const;
  // Empty unless the member is a function.
  Ref<ScriptObject> FindMethod(const std::string& name) const;

  // Whether it was made from this class, or from one derived from it.
  bool IsInstanceOf(const ScriptObject& type) const;

  // Of a function. Call gives its first result; the count is -1 for anything else.
  Value Call(const std::vector<Value>& arguments = {}) const;
  int ParameterCount() const;

  Ref<ScriptDomain> Domain() const { return domain.Lock(); }

 private:
  friend class ScriptDomain;

  Value Apply(int (*operation)(lua_State*), const std::string& key, const Value& value) const;

  WeakRef<ScriptDomain> domain;
  int reference;
};

// A class that the code has declared.
struct ScriptType {
  std::string FullName;
  Ref<ScriptObject> table;
  // The second argument of its declaration.
  Ref<ScriptObject> marks;
};

// A script's number, whole or not. Throws for anything else.
double NumberOf(const Value& value);

class ScriptDomain : public Shared {
 public:
  using Function = std::function<Value(Arguments)>;

  // The table whose functions are the methods of every handle.
  static constexpr const char* kHandleMethods = "Handle";

  static Ref<ScriptDomain> Create();
  ScriptDomain();
  ScriptDomain(const ScriptDomain&) = delete;
  ~ScriptDomain() override;

  // Runs source text, never bytecode, and gives its result.
  Value Load(std::string_view code, const std::string& name);

  // In the order of declaration.
  const std::vector<ScriptType>& LoadedTypes() const { return types; }
  // These throw when there is no such class or method.
  Ref<ScriptObject> GetMethod(std::string_view type, const std::string& name,
                              int paramsCount) const;
  Value Invoke(std::string_view type, const std::string& method,
               const std::vector<Value>& arguments = {}) const;
  // Runs the class's Init, and then copies the members of the table `fields`, if there is one.
  Ref<ScriptObject> Instantiate(const Ref<ScriptObject>& type, const Value& fields = {});

  // Offers a lambda to scripts as `table.name`, or as `name` when the table is "". Its parameters
  // are read as ValueCast reads them, and a double takes any number.
  void Bind(const std::string& table, const std::string& name, auto function) {
    BindFunction(table, name, Untyped(std::function(std::move(function))));
  }
  void BindFunction(const std::string& table, const std::string& name, Function function);

  // A table with a first element is a list. Throws for a function, and for a table within itself.
  Document ToDocument(const Value& value);
  Value FromDocument(const Document& document);

  size_t BytesInUse() const;

 private:
  friend class ScriptObject;

  template <class Result, class... Parameters>
  static Function Untyped(std::function<Result(Parameters...)> function) {
    return [function](Arguments given) {
      std::vector<Value> arguments(given.begin(), given.end());
      arguments.resize(sizeof...(Parameters));
      return [&]<size_t... Index>(std::index_sequence<Index...>) -> Value {
        if constexpr (std::is_void_v<Result>) {
          function(Argument<Parameters>(arguments[Index])...);
          return {};
        } else {
          return function(Argument<Parameters>(arguments[Index])...);
        }
      }(std::index_sequence_for<Parameters...>{});
    };
  }

  template <class Parameter>
  static decltype(auto) Argument(const Value& value) {
    if constexpr (std::same_as<Parameter, double>) {
      return NumberOf(value);
    } else {
      return ValueCast<Parameter>(value);
    }
  }

  static int CallBound(lua_State* thread);

  void Push(lua_State* thread, const Value& value);
  Value Read(lua_State* thread, int index);
  Value CallGlobal(const std::string& name, const std::vector<Value>& arguments);
  Value CallAt(int index, const std::vector<Value>& arguments);

  lua_State* state;
  std::vector<ScriptType> types;
  // Scripts point to these.
  std::list<Function> functions;
};

}  // namespace KwFramework
