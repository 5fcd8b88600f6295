// A tree of JSON nodes with a forgiving parser and a path syntax. It stands alone: the game's own
// records go through core/text/json_helper.h.
//
//   MyJson::Parse(R"({"a": {"b": [10 20]}})")->Get("a.b[1]")->AsInt()
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MyJson {

enum class jsontype { Value_Number, Value_String, Array, Object };

// Text that cannot be read, or a number node of the wrong flavour.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operation is not one of this kind of node.
class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : logic_error("this kind of JSON node has no such operation") {}
};

// The parser's cursor.
struct ScanObj {
  static constexpr int kMaxDepth = 200;

  std::string_view json;
  size_t seed = 0;
  int depth = 0;
};

class IJsonNode;
class JsonNode_Array;
class JsonNode_Object;
using NodePtr = std::unique_ptr<IJsonNode>;

// What can be put into a container: a node, or a plain value that becomes one.
struct Item {
  template <class Kind>
  Item(std::unique_ptr<Kind> node) : node(std::move(node)) {}
  Item(double value);
  Item(int value) : Item(static_cast<double>(value)) {}
  Item(bool value);
  Item(std::string value);
  Item(const char* value) : Item(std::string(value)) {}

  NodePtr node;
};

class IJsonNode {
 public:
  virtual ~IJsonNode() = default;
  virtual jsontype type() const = 0;

  // Each appends to `sb`. The Php forms write "Array(...)" with "=>".
  void ConvertToString(std::string& sb) const;
  void ConvertToStringPhp(std::string& sb) const;
  void ConvertToStringWithFormat(std::string& sb, int spacesub) const;
  void ConvertToStringPhpWithFormat(std::string& sb, int spacesub) const;
  // The compact text; of a string, its bare value.
  virtual std::string ToString() const;

  // Reads the node from `scan.seed`, and leaves that just behind it.
  virtual void Scan(ScanObj& scan) = 0;
  // Null when the path leads nowhere.
  virtual IJsonNode* Get(std::string_view path) { return path.empty() ? this : nullptr; }

  virtual bool IsNull() const { return false; }
  virtual void SetValue(double) { throw NotImplementedError(); }
  virtual void SetValue(bool) { throw NotImplementedError(); }
  virtual void SetValue(const std::string&) { throw NotImplementedError(); }
  void SetValue(const char* text) { SetValue(std::string(text)); }
  virtual double AsDouble() const { throw NotImplementedError(); }
  int AsInt() const;
  virtual bool AsBool() const { throw NotImplementedError(); }
  virtual std::string AsString() const { throw NotImplementedError(); }
  virtual JsonNode_Array& AsList() { throw NotImplementedError(); }
  virtual JsonNode_Object& asDict() { throw NotImplementedError(); }

  // An index outside the array and a missing key throw std::out_of_range.
  IJsonNode& GetArrayItem(size_t index);
  void AddArrayValue(Item item);
  void SetArrayValue(size_t index, Item item);
  size_t GetListCount();
  IJsonNode& GetDictItem(std::string_view key);
  void SetDictValue(std::string key, Item item);
  bool HaveDictItem(std::string_view key);
};

// Also stands for true, false and null.
class JsonNode_ValueNumber final : public IJsonNode {
 public:
  JsonNode_ValueNumber() = default;
  explicit JsonNode_ValueNumber(double value) : value(value) {}
  explicit JsonNode_ValueNumber(bool value) { SetBool(value); }

  jsontype type() const override { return jsontype::Value_Number; }
  std::string ToString() const override;
  void Scan(ScanObj& scan) override;

  bool IsNull() const override { return isNull; }
  using IJsonNode::SetValue;
  void SetValue(double number) override { *this = JsonNode_ValueNumber(number); }
  void SetValue(bool flag) override { *this = JsonNode_ValueNumber(flag); }
  double AsDouble() const override;
  bool AsBool() const override;
  std::string AsString() const override;

  void SetNull();
  // Unlike SetValue, it leaves `isNull` as it is.
  void SetBool(bool flag);

  operator bool() const;
  operator double() const { return value; }
  operator float() const { return static_cast<float>(value); }
  operator int() const;
  operator unsigned() const;

  double value = 0;
  bool isBool = false;
  bool isNull = false;
};

class JsonNode_ValueString final : public IJsonNode {
 public:
  explicit JsonNode_ValueString(std::string value = {}) : value(std::move(value)) {}

  jsontype type() const override { return jsontype::Value_String; }
  std::string ToString() const override { return value; }
  void Scan(ScanObj& scan) override;

  using IJsonNode::SetValue;
  void SetValue(const std::string& text) override { value = text; }
  std::string AsString() const override { return value; }
  operator std::string() const { return value; }

  std::string value;
};

class JsonNode_Array final : public IJsonNode {
 public:
  jsontype type() const override { return jsontype::Array; }
  void Scan(ScanObj& scan) override;
  IJsonNode* Get(std::string_view path) override;
  JsonNode_Array& AsList() override { return *this; }

  std::vector<NodePtr> elements;
};

class JsonNode_Object final : public IJsonNode {
 public:
  jsontype type() const override { return jsontype::Object; }
  void Scan(ScanObj& scan) override;
  IJsonNode* Get(std::string_view path) override;
  JsonNode_Object& asDict() override { return *this; }

  // Null when there is no such member.
  NodePtr* Find(std::string_view key);

  // In the order in which they were added.
  std::vector<std::pair<std::string, NodePtr>> members;
};

// Null for a text of nothing but blanks. Separators are optional, and no escape is translated.
NodePtr Parse(std::string_view json);
NodePtr Scan(ScanObj& scan);
// An empty node of the kind that begins with `c`; null for a blank.
NodePtr ScanFirst(char c);

}  // namespace MyJson
