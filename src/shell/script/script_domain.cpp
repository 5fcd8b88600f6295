// Lua's C++ build raises its errors as exceptions, so they unwind these frames properly.
#include "shell/script/script_domain.h"

#include <array>
#include <lua.hpp>

#include "core/errors.h"
#include "core/text/format.h"
#include "engine/console.h"

namespace KwFramework {

namespace {

constexpr const char* kHandleType = "handle";
constexpr int kMaxTableDepth = 64;
// Room for what one step pushes beside its arguments.
constexpr int kSpareSlots = 8;

constexpr std::array<luaL_Reg, 6> kLibraries{{{LUA_GNAME, luaopen_base},
                                              {LUA_COLIBNAME, luaopen_coroutine},
                                              {LUA_MATHLIBNAME, luaopen_math},
                                              {LUA_STRLIBNAME, luaopen_string},
                                              {LUA_TABLIBNAME, luaopen_table},
                                              {LUA_UTF8LIBNAME, luaopen_utf8}}};

// What every script has before its first line. docs/code_files.md describes it.
constexpr std::string_view kPrelude = R"(
dofile, loadfile, load, string.dump = nil, nil, nil, nil
local declare, write = Declare, Write
Declare, Write = nil, nil

function print(...)
  local texts = table.pack(...)
  for i = 1, texts.n do texts[i] = tostring(texts[i]) end
  write(table.concat(texts, "\t"))
end

function class(name, marks)
  local own = {Tests = {}}
  for key, value in pairs(marks or {}) do own[key] = value end
  local type = setmetatable({}, own.Base)
  type.__index, type.__marks = type, own
  function type:__tostring() return self.ToString and self:ToString() or name end
  function type:__close() self:Dispose() end
  declare(name, type, own)
  return type
end

function new(type, fields)
  local object = setmetatable({}, type)
  if object.Init then object:Init() end
  for key, value in pairs(fields or {}) do object[key] = value end
  return object
end

function is(object, type)
  local kind = getmetatable(object)
  while kind and kind ~= type do kind = getmetatable(kind) end
  return kind == type
end

function test(type, name, mark, body)
  type[name] = body
  table.insert(type.__marks.Tests, {Name = name, Mark = mark})
end
)";

// Leaves the stack as it found it, however the scope ends.
class StackScope {
 public:
  StackScope(lua_State* state, size_t slots = 0) : state(state), top(lua_gettop(state)) {
    if (lua_checkstack(state, static_cast<int>(slots) + kSpareSlots) == 0) {
      throw ScriptError("the script's stack is full");
    }
  }
  StackScope(const StackScope&) = delete;
  ~StackScope() { lua_settop(state, top); }

 private:
  lua_State* state;
  int top;
};

std::string TextAt(lua_State* thread, int index) {
  size_t size = 0;
  const char* text = lua_tolstring(thread, index, &size);
  return text ? std::string(text, size) : "an error without a text";
}

int AddTraceback(lua_State* thread) {
  luaL_traceback(thread, thread, luaL_tolstring(thread, 1, nullptr), 1);
  return 1;
}

// These two may run a script's metamethod, so they are called like a script.
int IndexTable(lua_State* thread) {
  lua_settop(thread, 2);
  lua_gettable(thread, 1);
  return 1;
}

int AssignInTable(lua_State* thread) {
  lua_settable(thread, 1);
  return 0;
}

int ReleaseHandle(lua_State* thread) {
  // Emptied and not destroyed, as another finaliser may still reach it.
  *static_cast<Value*>(lua_touserdata(thread, 1)) = {};
  return 0;
}

void DefineHandleType(lua_State* state) {
  luaL_newmetatable(state, kHandleType);
  lua_pushcfunction(state, ReleaseHandle);
  lua_setfield(state, -2, "__gc");
  lua_pushboolean(state, 0);
  lua_setfield(state, -2, "__metatable");
  lua_newtable(state);
  lua_pushvalue(state, -1);
  lua_setglobal(state, ScriptDomain::kHandleMethods);
  lua_setfield(state, -2, "__index");
  lua_pop(state, 1);
}

Document DocumentAt(lua_State* state, int index, int depth);

Document DocumentOfTable(lua_State* state, int table, int depth) {
  if (depth > kMaxTableDepth) {
    throw ScriptError("the table is nested too deeply, or within itself");
  }
  const StackScope scope(state);
  const auto length = static_cast<lua_Integer>(lua_rawlen(state, table));
  Document document(length > 0 ? Document::Kind::List : Document::Kind::Object);
  for (lua_Integer i = 1; i <= length; ++i) {
    lua_rawgeti(state, table, i);
    document.items.push_back(DocumentAt(state, -1, depth + 1));
    lua_pop(state, 1);
  }
  for (lua_pushnil(state); length == 0 && lua_next(state, table) != 0; lua_pop(state, 2)) {
    // A copy, as turning the key itself into text would derail the walk.
    lua_pushvalue(state, -2);
    document.Add(TextAt(state, -1), DocumentAt(state, -2, depth + 1));
  }
  return document;
}

Document DocumentAt(lua_State* state, int index, int depth) {
  switch (lua_type(state, index)) {
    case LUA_TNIL:
      return Document();
    case LUA_TBOOLEAN:
      return Document::From(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER:
      return lua_isinteger(state, index) != 0 ? Document::From(lua_tointeger(state, index))
                                              : Document::From(lua_tonumber(state, index));
    case LUA_TSTRING:
      return Document::From(TextAt(state, index));
    case LUA_TTABLE:
      return DocumentOfTable(state, lua_absindex(state, index), depth);
    default:
      throw ScriptError(Format("a {0} is no data", luaL_typename(state, index)));
  }
}

void PushDocument(lua_State* state, const Document& document) {
  using Kind = Document::Kind;
  if (lua_checkstack(state, kSpareSlots) == 0) {
    throw ScriptError("the script's stack is full");
  }
  switch (document.kind) {
    case Kind::Null:
      return lua_pushnil(state);
    case Kind::Bool:
      return lua_pushboolean(state, static_cast<int>(document.integer));
    case Kind::Integer:
      return lua_pushinteger(state, document.integer);
    case Kind::Real:
      return lua_pushnumber(state, document.real);
    case Kind::Text:
      lua_pushlstring(state, document.text.data(), document.text.size());
      return;
    case Kind::List:
    case Kind::Object:
      lua_newtable(state);
      for (size_t i = 0; i < document.items.size(); ++i) {
        PushDocument(state, document.kind == Kind::List ? Document::From(i + 1)
                                                        : Document::From(document.keys[i]));
        PushDocument(state, document.items[i]);
        lua_rawset(state, -3);
      }
  }
}

template <class... Plain>
bool PushIfPlain(lua_State* thread, const Value& value) {
  return (
      (value.TryAs<Plain>() && (PushDocument(thread, Document::From(value.As<Plain>())), true)) ||
      ...);
}

}  // namespace

double NumberOf(const Value& value) {
  if (const auto* small = value.TryAs<int>()) {
    return *small;
  }
  const auto* large = value.TryAs<int64_t>();
  return large ? static_cast<double>(*large) : value.As<double>();
}

// --- ScriptObject ---

ScriptObject::~ScriptObject() {
  if (const Ref<ScriptDomain> owner = Domain(); owner && lua_checkstack(owner->state, 1) != 0) {
    luaL_unref(owner->state, LUA_REGISTRYINDEX, reference);
  }
}

Value ScriptObject::Get(const std::string& key) const {
  return Apply(IndexTable, key, {});
}

void ScriptObject::Set(const std::string& key, const Value& value) const {
  Apply(AssignInTable, key, value);
}

Value ScriptObject::Apply(int (*operation)(lua_State*), const std::string& key,
                          const Value& value) const {
  const Ref<ScriptDomain> owner = Domain();
  const StackScope scope(owner->state);
  lua_pushcfunction(owner->state, operation);
  return owner->CallAt(-1, {RefTo(this), key, value});
}

Ref<ScriptObject> ScriptObject::FindMethod(const std::string& name) const {
  const Value member = Get(name);
  const auto* object = member.TryAs<ScriptObject>();
  return object && object->ParameterCount() >= 0 ? ValueCast<Ref<ScriptObject>>(member) : nullptr;
}

bool ScriptObject::IsInstanceOf(const ScriptObject& type) const {
  return Domain()->CallGlobal("is", {RefTo(this), RefTo(&type)}).As<bool>();
}

Value ScriptObject::Call(const std::vector<Value>& arguments) const {
  const Ref<ScriptDomain> owner = Domain();
  const StackScope scope(owner->state);
  lua_rawgeti(owner->state, LUA_REGISTRYINDEX, reference);
  return owner->CallAt(-1, arguments);
}

int ScriptObject::ParameterCount() const {
  const Ref<ScriptDomain> owner = Domain();
  const StackScope scope(owner->state);
  if (lua_rawgeti(owner->state, LUA_REGISTRYINDEX, reference) != LUA_TFUNCTION) {
    return -1;
  }
  lua_Debug info{};
  lua_getinfo(owner->state, ">u", &info);
  return info.nparams;
}

// --- ScriptDomain ---

Ref<ScriptDomain> ScriptDomain::Create() {
  const auto domain = MakeRef<ScriptDomain>();
  domain->Bind("", "Write", [](const std::string& text) { Console::Info(text); });
  domain->Bind("", "Declare",
               [self = domain.Get()](const std::string& name, const Ref<ScriptObject>& table,
                                     const Ref<ScriptObject>& marks) {
                 self->types.push_back({name, table, marks});
               });
  domain->Load(kPrelude, "prelude");
  return domain;
}

ScriptDomain::ScriptDomain() : state(luaL_newstate()) {
  if (!state) {
    throw std::bad_alloc();
  }
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(state, library.name, library.func, 1);
    lua_pop(state, 1);
  }
  DefineHandleType(state);
}

ScriptDomain::~ScriptDomain() {
  lua_close(state);
}

Value ScriptDomain::Load(std::string_view code, const std::string& name) {
  const StackScope scope(state);
  if (luaL_loadbufferx(state, code.data(), code.size(), ("=" + name).c_str(), "t") != LUA_OK) {
    throw ScriptError(TextAt(state, -1));
  }
  return CallAt(-1, {});
}

Ref<ScriptObject> ScriptDomain::GetMethod(std::string_view type, const std::string& name,
                                          int paramsCount) const {
  for (const ScriptType& declared : std::vector(types)) {
    const Ref<ScriptObject> method =
        declared.FullName == type ? declared.table->FindMethod(name) : nullptr;
    if (method && method->ParameterCount() == paramsCount) {
      return method;
    }
  }
  throw MissingObjectError(Format("脚本缺少方法 {0}.{1}({2}个参数)", type, name, paramsCount));
}

Value ScriptDomain::Invoke(std::string_view type, const std::string& method,
                           const std::vector<Value>& arguments) const {
  return GetMethod(type, method, static_cast<int>(arguments.size()))->Call(arguments);
}

void ScriptDomain::BindFunction(const std::string& table, const std::string& name,
                                Function function) {
  const StackScope scope(state);
  // Raw throughout: a script may have given these tables metamethods.
  lua_pushglobaltable(state);
  if (!table.empty()) {
    lua_pushstring(state, table.c_str());
    if (lua_rawget(state, -2) != LUA_TTABLE) {
      lua_newtable(state);
      lua_pushstring(state, table.c_str());
      lua_pushvalue(state, -2);
      lua_rawset(state, -5);
    }
  }
  lua_pushstring(state, name.c_str());
  lua_pushlightuserdata(state, this);
  lua_pushlightuserdata(state, &functions.emplace_back(std::move(function)));
  lua_pushcclosure(state, CallBound, 2);
  lua_rawset(state, -3);
}

Ref<ScriptObject> ScriptDomain::Instantiate(const Ref<ScriptObject>& type, const Value& fields) {
  return ValueCast<Ref<ScriptObject>>(CallGlobal("new", {type, fields}));
}

Document ScriptDomain::ToDocument(const Value& value) {
  const StackScope scope(state);
  Push(state, value);
  return DocumentAt(state, -1, 0);
}

Value ScriptDomain::FromDocument(const Document& document) {
  const StackScope scope(state);
  PushDocument(state, document);
  return Read(state, -1);
}

size_t ScriptDomain::BytesInUse() const {
  return size_t{1024} * lua_gc(state, LUA_GCCOUNT) + lua_gc(state, LUA_GCCOUNTB);
}

int ScriptDomain::CallBound(lua_State* thread) {
  auto& self = *static_cast<ScriptDomain*>(lua_touserdata(thread, lua_upvalueindex(1)));
  const auto& function = *static_cast<Function*>(lua_touserdata(thread, lua_upvalueindex(2)));
  // The finalisers of a closing domain have no effect on the game.
  if (self.weak_from_this().expired()) {
    return 0;
  }
  try {
    std::vector<Value> arguments;
    for (int i = 1; i <= lua_gettop(thread); ++i) {
      arguments.push_back(self.Read(thread, i));
    }
    self.Push(thread, function(arguments));
    return 1;
  } catch (const std::exception& error) {
    lua_pushstring(thread, error.what());
  }
  return lua_error(thread);
}

void ScriptDomain::Push(lua_State* thread, const Value& value) {
  if (!value) {
    lua_pushnil(thread);
  } else if (const auto* object = value.TryAs<ScriptObject>();
             object && object->Domain().Get() == this) {
    lua_rawgeti(thread, LUA_REGISTRYINDEX, object->reference);
  } else if (!PushIfPlain<bool, int, int64_t, float, double, std::string>(thread, value)) {
    new (lua_newuserdatauv(thread, sizeof(Value), 0)) Value(value);
    luaL_setmetatable(thread, kHandleType);
  }
}

Value ScriptDomain::Read(lua_State* thread, int index) {
  switch (lua_type(thread, index)) {
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return lua_toboolean(thread, index) != 0;
    case LUA_TNUMBER: {
      if (lua_isinteger(thread, index) == 0) {
        return lua_tonumber(thread, index);
      }
      const int64_t whole = lua_tointeger(thread, index);
      return std::in_range<int>(whole) ? Value(static_cast<int>(whole)) : Value(whole);
    }
    case LUA_TSTRING:
      return TextAt(thread, index);
    case LUA_TUSERDATA:
      return *static_cast<Value*>(lua_touserdata(thread, index));
    default:
      lua_pushvalue(thread, index);
      return MakeRef<ScriptObject>(RefTo(this), luaL_ref(thread, LUA_REGISTRYINDEX));
  }
}

Value ScriptDomain::CallGlobal(const std::string& name, const std::vector<Value>& arguments) {
  const StackScope scope(state);
  lua_pushglobaltable(state);
  return Read(state, -1).As<ScriptObject>().FindMethod(name)->Call(arguments);
}

Value ScriptDomain::CallAt(int index, const std::vector<Value>& arguments) {
  const StackScope scope(state, arguments.size());
  const int function = lua_absindex(state, index);
  lua_pushcfunction(state, AddTraceback);
  const int handler = lua_gettop(state);
  lua_pushvalue(state, function);
  for (const Value& argument : arguments) {
    Push(state, argument);
  }
  if (lua_pcall(state, static_cast<int>(arguments.size()), 1, handler) != LUA_OK) {
    throw ScriptError(TextAt(state, -1));
  }
  return Read(state, -1);
}

}  // namespace KwFramework
