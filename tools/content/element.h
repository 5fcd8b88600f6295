// An XML tree whose elements remember where they were written, so that errors can say so.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Content {

// A fault in a source file. `origin` is "file:line".
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& origin, const std::string& fault)
      : std::runtime_error(origin + ": " + fault) {}
};

using Attribute = std::pair<std::string, std::string>;

struct Element {
  // Null when the attribute is absent.
  const std::string* Find(std::string_view name) const;
  // Throws when the attribute is absent.
  const std::string& Need(std::string_view name) const;
  // Removes the attribute and returns its value, or `fallback` when it is absent.
  std::string Take(std::string_view name, std::string_view fallback = "");
  void Set(std::string_view name, std::string value);

  // Calls `visit` on this element, then on each descendant in document order.
  template <class Visit>
  void Walk(const Visit& visit) {
    visit(*this);
    for (Element& child : children) {
      child.Walk(visit);
    }
  }

  // Empty for character data, which is in `text`.
  std::string tag;
  std::string text;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  std::string origin;
};

Element ParseXml(std::string_view xml, const std::string& file);

struct WrittenXml {
  std::string text;
  // The origin of what stands on each line.
  std::vector<std::string> origins;
};

// One tag a line.
WrittenXml WriteXml(const Element& root);

// The runs of `text` between blanks.
std::vector<std::string> Words(std::string_view text);

}  // namespace Content
