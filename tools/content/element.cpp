/*
 * Reads XML into a tree of elements that remember their file and line, and writes such a tree
 * back. Parsing counts line breaks to turn pugixml's offsets into lines. Writing starts a new line
 * for an element and notes its origin at the same moment, so that a line of the output can be
 * traced to its source.
 */
#include "content/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/content/xml_element.h"

namespace Content {
namespace {

class Parser {
 public:
  Parser(std::string_view xml, const std::string& file) : file(file) {
    for (size_t at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1)) {
      lineEnds.push_back(static_cast<ptrdiff_t>(at));
    }
  }

  std::string OriginAt(ptrdiff_t offset) const {
    const auto line = std::ranges::lower_bound(lineEnds, offset) - lineEnds.begin() + 1;
    return fmt::format("{}:{}", file, line);
  }

  Element Convert(pugi::xml_node node) const {
    // A text node has a value but no name, so an empty tag marks text from here on.
    Element element{
        .tag = node.name(), .text = node.value(), .origin = OriginAt(node.offset_debug())};
    for (const pugi::xml_attribute attribute : node.attributes()) {
      // pugixml accepts a repeated attribute, and Find would then see just the first.
      if (element.Find(attribute.name())) {
        throw SourceError(element.origin, fmt::format("'{}' is given twice", attribute.name()));
      }
      element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node child : node.children()) {
      element.children.push_back(Convert(child));
    }
    return element;
  }

 private:
  // Borrowed, so the name must outlive the parser.
  const std::string& file;
  std::vector<ptrdiff_t> lineEnds;
};

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    // A raw line break in a value would add a line without an origin and shift the lines after it;
    // as "&#10;" it keeps its meaning and the count stays right.
    if (c == '&' || c == '<' || c == '"' || c == '\n') {
      out += fmt::format("&#{};", static_cast<int>(c));
    } else {
      out += c;
    }
  }
}

void Write(const Element& element, WrittenXml& out, bool breaksLines) {
  if (element.tag.empty()) {
    AppendEscaped(out.text, element.text);
    return;
  }
  // Text and origins grow together: one entry for each line, with no break before the first. An
  // element that stays on its parent's line adds neither.
  if (breaksLines) {
    out.text += out.origins.empty() ? "" : "\n";
    out.origins.push_back(element.origin);
  }
  out.text += '<' + element.tag;
  for (const auto& [name, value] : element.attributes) {
    out.text += ' ' + name + "=\"";
    AppendEscaped(out.text, value);
    out.text += '"';
  }
  if (element.children.empty()) {
    out.text += "/>";
    return;
  }
  out.text += '>';
  for (const Element& child : element.children) {
    // A line break inside a picture's text would show as a blank.
    Write(child, out, child.tag != "tspan");
  }
  out.text += "</" + element.tag + '>';
}

}  // namespace

const std::string* Element::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::first);
  return found == attributes.end() ? nullptr : &found->second;
}

const std::string& Element::Need(std::string_view name) const {
  const std::string* value = Find(name);
  if (!value) {
    throw SourceError(origin, fmt::format("<{}> needs '{}'", tag, name));
  }
  return *value;
}

// An attribute that is present but empty gives the empty string; the fallback is for a missing
// one.
std::string Element::Take(std::string_view name, std::string_view fallback) {
  const auto found = std::ranges::find(attributes, name, &Attribute::first);
  if (found == attributes.end()) {
    return std::string(fallback);
  }
  // Moved out first, because erasing destroys the entry that `found` points to.
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

void Element::Set(std::string_view name, std::string value) {
  const auto found = std::ranges::find(attributes, name, &Attribute::first);
  if (found == attributes.end()) {
    attributes.emplace_back(name, std::move(value));
  } else {
    found->second = std::move(value);
  }
}

Element ParseXml(std::string_view xml, const std::string& file) {
  const Parser parser(xml, file);
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) {
    throw SourceError(parser.OriginAt(result.offset), result.description());
  }
  // pugixml allows several elements at the top level, and those after the first would otherwise be
  // dropped without a word.
  if (const pugi::xml_node extra = document.document_element().next_sibling()) {
    throw SourceError(parser.OriginAt(extra.offset_debug()), "a file has one root element");
  }
  return parser.Convert(document.document_element());
}

WrittenXml WriteXml(const Element& root) {
  WrittenXml out;
  Write(root, out, true);
  out.text += '\n';
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  const auto words = Engine::SplitText(text, " \t\r\n");
  // Copies the words into strings of their own, so the result stays valid when `text` is gone.
  return {words.begin(), words.end()};
}

}  // namespace Content
