/*
 * Parses a document with pugixml and lets callbacks walk it one element at a time. ReadDocument
 * starts at the root and ForEachChild goes down; both pass through ReadWhole, which runs the
 * callback and then rejects attributes that ReadWith did not record in `taken`. The ParseValue
 * overloads turn attribute text into typed values, and ReadWith turns their false into a
 * TemplateError with the element's line. Elements point into the document on ReadDocument's stack,
 * so neither they nor their tag may be kept after it returns.
 */
#include "engine/content/xml_element.h"

#include <fmt/format.h>

#include <charconv>
#include <pugixml.hpp>

#include "engine/content/template_reader.h"

namespace Engine {
namespace {

int LineAt(std::string_view xml, ptrdiff_t offset) {
  return 1 + static_cast<int>(std::ranges::count(xml.substr(0, offset), '\n'));
}

bool ParseNumber(std::string_view text, auto& number) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  // Trailing characters fail, so "12px" is not 12. from_chars also accepts "inf" and "nan", which
  // the last test turns away.
  return result.ec == std::errc() && result.ptr == end && std::isfinite(number);
}

// One number for each field, or one for all.
bool ParseFields(std::string_view text, std::initializer_list<float*> fields) {
  // Parsed into a list first, so that malformed text or a wrong count leaves the fields as they
  // were.
  std::vector<float> numbers;
  if (!ParseValue(text, numbers) || (numbers.size() != 1 && numbers.size() != fields.size())) {
    return false;
  }
  // With one number the remainder is always 0, so "8" sets all four edges to 8; with four, each
  // field gets its own.
  size_t index = 0;
  for (float* field : fields) {
    *field = numbers[index++ % numbers.size()];
  }
  return true;
}

}  // namespace

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> runs;
  for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
    const size_t end = text.find_first_of(separators, start);
    runs.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return runs;
}

bool ParseValue(std::string_view text, std::string& value) {
  value = text;
  return true;
}

bool ParseValue(std::string_view text, bool& value) {
  value = text == "true";
  return value || text == "false";
}

bool ParseValue(std::string_view text, int& value) {
  return ParseNumber(text, value);
}

bool ParseValue(std::string_view text, float& value) {
  return ParseNumber(text, value);
}

bool ParseValue(std::string_view text, Color& value) {
  const std::optional<Color> color = Color::Parse(text);
  value = color.value_or(value);
  return color.has_value();
}

bool ParseValue(std::string_view text, Vec2& value) {
  return ParseFields(text, {&value.x, &value.y});
}

bool ParseValue(std::string_view text, Edges& value) {
  return ParseFields(text, {&value.left, &value.top, &value.right, &value.bottom});
}

void XmlElement::ReadDocument(std::string_view xml, const std::function<void(XmlElement&)>& read) {
  pugi::xml_document document;
  if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
    throw TemplateError(LineAt(xml, result.offset), result.description());
  }
  XmlElement(xml, document.document_element().internal_object()).ReadWhole(read);
}

std::string_view XmlElement::Tag() const {
  return pugi::xml_node(node).name();
}

bool XmlElement::Has(const char* name) const {
  return !pugi::xml_node(node).attribute(name).empty();
}

void XmlElement::ForEachChild(const std::function<void(XmlElement&)>& read) const {
  for (const pugi::xml_node child : pugi::xml_node(node).children()) {
    if (child.type() != pugi::node_element) {
      Fail(fmt::format("stray text '{}'", child.value()));
    }
    XmlElement(xml, child.internal_object()).ReadWhole(read);
  }
}

bool XmlElement::ReadWith(const char* name, const std::function<bool(std::string_view)>& parse) {
  const pugi::xml_attribute attribute = pugi::xml_node(node).attribute(name);
  if (!attribute) {
    return false;
  }
  // Recorded under the name that ReadWhole looks for. Has records nothing, so an attribute that is
  // only tested for still ends up reported as unknown.
  taken.emplace_back(attribute.name());
  if (!parse(attribute.value())) {
    Fail(fmt::format("'{}' cannot be \"{}\"", name, attribute.value()));
  }
  return true;
}

void XmlElement::Fail(const std::string& fault) const {
  throw TemplateError(LineAt(xml, pugi::xml_node(node).offset_debug()), fault);
}

void XmlElement::ReadWhole(const std::function<void(XmlElement&)>& read) {
  try {
    read(*this);
  } catch (const TemplateError&) {
    // It already holds the line of the element at fault. TemplateError is itself a runtime_error,
    // so this handler must come first, or an outer element's line would replace it.
    throw;
  } catch (const std::runtime_error& failure) {
    Fail(failure.what());
  }
  for (const pugi::xml_attribute attribute : pugi::xml_node(node).attributes()) {
    if (std::ranges::find(taken, std::string_view(attribute.name())) == taken.end()) {
      Fail(fmt::format("<{}> has no attribute '{}'", Tag(), attribute.name()));
    }
  }
}

}  // namespace Engine
