/*
 * Covers the parts of the node tree that need no text: turning plain values into nodes, access to
 * containers and number conversions. The helpers of the base class reach a container through the
 * virtual AsList or asDict, so on any other kind of node they throw NotImplementedError.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/json_node/my_json.h"

namespace MyJson {

namespace {

constexpr const char* kWrongFlavour = "Value type 不同";

template <class Integer>
Integer Truncated(double value) {
  using Limits = std::numeric_limits<Integer>;
  return static_cast<Integer>(
      std::isnan(value) ? 0 : std::clamp<double>(value, Limits::min(), Limits::max()));
}

NodePtr NodeOf(Item item) {
  // Paths and the writer dereference elements unchecked, so no null may enter a container.
  if (!item.node) {
    throw std::invalid_argument("a JSON container takes no empty node");
  }
  return std::move(item.node);
}

}  // namespace

Item::Item(double value) : node(std::make_unique<JsonNode_ValueNumber>(value)) {}
Item::Item(bool value) : node(std::make_unique<JsonNode_ValueNumber>(value)) {}
Item::Item(std::string value) : node(std::make_unique<JsonNode_ValueString>(std::move(value))) {}

int IJsonNode::AsInt() const {
  return Truncated<int>(AsDouble());
}

IJsonNode& IJsonNode::GetArrayItem(size_t index) {
  return *AsList().elements.at(index);
}

void IJsonNode::AddArrayValue(Item item) {
  AsList().elements.push_back(NodeOf(std::move(item)));
}

void IJsonNode::SetArrayValue(size_t index, Item item) {
  AsList().elements.at(index) = NodeOf(std::move(item));
}

size_t IJsonNode::GetListCount() {
  return AsList().elements.size();
}

IJsonNode& IJsonNode::GetDictItem(std::string_view key) {
  const NodePtr* member = asDict().Find(key);
  if (!member) {
    throw std::out_of_range("the JSON object has no member " + std::string(key));
  }
  return **member;
}

void IJsonNode::SetDictValue(std::string key, Item item) {
  if (NodePtr* member = asDict().Find(key)) {
    *member = NodeOf(std::move(item));
  } else {
    // NodeOf throws before emplace_back runs, so an empty item leaves the object as it was.
    asDict().members.emplace_back(std::move(key), NodeOf(std::move(item)));
  }
}

bool IJsonNode::HaveDictItem(std::string_view key) {
  return asDict().Find(key) != nullptr;
}

NodePtr* JsonNode_Object::Find(std::string_view key) {
  for (auto& [name, member] : members) {
    if (name == key) {
      return &member;
    }
  }
  return nullptr;
}

double JsonNode_ValueNumber::AsDouble() const {
  if (isBool || isNull) {
    throw JsonError(kWrongFlavour);
  }
  return value;
}

bool JsonNode_ValueNumber::AsBool() const {
  if (!isBool) {
    throw JsonError(kWrongFlavour);
  }
  return *this;
}

void JsonNode_ValueNumber::SetNull() {
  // `value` stays; the parser zeroes it beforehand through SetValue.
  isBool = false;
  isNull = true;
}

void JsonNode_ValueNumber::SetBool(bool flag) {
  isBool = true;
  value = flag ? 1 : 0;
}

JsonNode_ValueNumber::operator bool() const {
  // The fraction goes first, so 0.5 counts as false.
  return Truncated<int>(value) != 0;
}

JsonNode_ValueNumber::operator int() const {
  return Truncated<int>(value);
}

JsonNode_ValueNumber::operator unsigned() const {
  return Truncated<unsigned>(value);
}

}  // namespace MyJson
