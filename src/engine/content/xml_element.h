// Typed reading of an element's attributes, for the readers of this folder.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace pugi {
struct xml_node_struct;
}

namespace Engine {

template <class T>
struct Named {
  std::string_view name;
  T value;
};

template <class T, size_t Count>
const T* FindNamed(const Named<T> (&table)[Count], std::string_view name) {
  const auto* found = std::ranges::find(table, name, &Named<T>::name);
  return found == std::end(table) ? nullptr : &found->value;
}

// The runs of `text` between separators.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separators = " ");

// Each reads a value as it is written in an attribute, and returns whether it was well formed.
bool ParseValue(std::string_view text, std::string& value);
bool ParseValue(std::string_view text, bool& value);
bool ParseValue(std::string_view text, int& value);
bool ParseValue(std::string_view text, float& value);
bool ParseValue(std::string_view text, Color& value);
// "x y", or one number for both.
bool ParseValue(std::string_view text, Vec2& value);
// "left top right bottom", or one number for all.
bool ParseValue(std::string_view text, Edges& value);

template <class T>
bool ParseValue(std::string_view text, std::vector<T>& values) {
  return std::ranges::all_of(SplitText(text), [&](std::string_view word) {
    return ParseValue(word, values.emplace_back());
  });
}

// It notes which attributes are read, so that the rest can be reported as unknown.
class XmlElement {
 public:
  // Calls `read` with the document's root. Every fault is thrown as a TemplateError.
  static void ReadDocument(std::string_view xml, const std::function<void(XmlElement&)>& read);

  std::string_view Tag() const;
  bool Has(const char* name) const;
  void ForEachChild(const std::function<void(XmlElement&)>& read) const;

  // Leaves `value` alone and returns false when the attribute is absent.
  template <class T>
  bool Read(const char* name, T& value) {
    return ReadWith(name, [&](std::string_view text) { return ParseValue(text, value); });
  }

  // The value is one of the table's names.
  template <class T, size_t Count>
  bool Read(const char* name, T& value, const Named<T> (&table)[Count]) {
    return ReadWith(name, [&](std::string_view text) {
      const T* found = FindNamed(table, text);
      value = found ? *found : value;
      return found != nullptr;
    });
  }

  // `parse` returns whether the text was well formed.
  bool ReadWith(const char* name, const std::function<bool(std::string_view)>& parse);

  template <class T>
  T Get(const char* name, T fallback) {
    Read(name, fallback);
    return fallback;
  }

  [[noreturn]] void Fail(const std::string& fault) const;

 private:
  XmlElement(std::string_view xml, pugi::xml_node_struct* node) : xml(xml), node(node) {}

  void ReadWhole(const std::function<void(XmlElement&)>& read);

  std::string_view xml;
  pugi::xml_node_struct* node;
  std::vector<std::string_view> taken;
};

}  // namespace Engine
