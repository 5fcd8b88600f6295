/*
 * Converts between JSON or BSON and the Document tree. Reading goes through the library's event
 * parser, whose callbacks build the tree directly, without a library value in between. Writing
 * first copies the tree into a library value and then serializes that. Both formats share the two
 * paths and differ in the last call.
 */
#include "core/text/json_helper.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace ZoModel {
namespace {

using Json = nlohmann::ordered_json;
using Kind = Document::Kind;

// Texts come from servers, and each level of nesting takes stack.
constexpr size_t kMaxDepth = 100;

// Builds a Document from the events of the library's readers.
class DocumentBuilder {
 public:
  bool null() { return Put(Document()); }
  bool boolean(bool value) { return Put(Document::From(value)); }
  bool number_integer(int64_t value) { return Put(Document::From(value)); }
  // Integers above the int64_t maximum become reals, which may cost them their lowest digits.
  bool number_unsigned(uint64_t value) {
    return std::in_range<int64_t>(value) ? Put(Document::From(value))
                                         : Put(Document::From(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) { return Put(Document::From(value)); }
  bool string(const std::string& value) { return Put(Document::From(value)); }
  // Bytes are kept as a text, so writing them back gives a string and not binary data.
  bool binary(const Json::binary_t& bytes) { return string({bytes.begin(), bytes.end()}); }

  bool start_array(size_t) { return Open(Kind::List); }
  bool start_object(size_t) { return Open(Kind::Object); }
  // The name comes before its value, so keys[i] belongs to items[i] once the value has been put.
  bool key(const std::string& name) {
    open.back().keys.push_back(name);
    return true;
  }
  bool end_array() { return Close(); }
  bool end_object() { return Close(); }

  // Not the library's message: it quotes the text, which may hold a secret.
  bool parse_error(size_t position, const std::string&, const std::exception&) {
    throw FormatError("the document is malformed at byte " + std::to_string(position));
  }

  Document root;

 private:
  // A finished value goes into the innermost open container, or becomes the root when none is
  // open.
  bool Put(Document value) {
    (open.empty() ? root : open.back().items.emplace_back()) = std::move(value);
    return true;
  }

  // The container stays on the stack until it closes, so at 100 open levels the next one throws.
  bool Open(Kind kind) {
    if (open.size() == kMaxDepth) {
      throw FormatError("the document is nested too deeply");
    }
    open.emplace_back(kind);
    return true;
  }

  bool Close() {
    // Taken off the stack before Put, which would otherwise add the container to itself and not to
    // its parent.
    Document finished = std::move(open.back());
    open.pop_back();
    return Put(std::move(finished));
  }

  // The unfinished containers, outermost first.
  std::vector<Document> open;
};

Document Parse(std::string_view input, Json::input_format_t format) {
  DocumentBuilder builder;
  // The result can be ignored: the callbacks return true or throw. Parsing is strict by default,
  // so anything but blanks after a JSON value is an error too.
  Json::sax_parse(input, &builder, format);
  return std::move(builder.root);
}

Json ToLibrary(const Document& document) {
  Json json;
  switch (document.kind) {
    case Kind::Null:
      break;
    case Kind::Bool:
      return document.integer != 0;
    case Kind::Integer:
      return document.integer;
    case Kind::Real:
      return document.real;
    case Kind::Text:
      return document.text;
    case Kind::List:
      json = Json::array();
      for (const Document& item : document.items) {
        json.push_back(ToLibrary(item));
      }
      break;
    case Kind::Object:
      json = Json::object();
      for (size_t i = 0; i < document.items.size(); ++i) {
        // If a key occurs twice, the later value replaces the earlier one, in the earlier one's
        // place.
        json[document.keys[i]] = ToLibrary(document.items[i]);
      }
      break;
  }
  return json;
}

}  // namespace

Document ParseJson(std::string_view text) {
  return Parse(text, Json::input_format_t::json);
}

std::string WriteJson(const Document& document, JsonLayout layout) {
  const int indent = layout == JsonLayout::Indented ? 2 : -1;
  // Bytes that are not valid UTF-8 are written as the replacement character, where the default
  // handler would throw. Other characters stay unescaped.
  return ToLibrary(document).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Document ParseBson(std::span<const uint8_t> bytes) {
  return Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
               Json::input_format_t::bson);
}

std::vector<uint8_t> WriteBson(const Document& document) {
  // BSON allows nothing but an object at the top level.
  document.Expect(Kind::Object);
  return Json::to_bson(ToLibrary(document));
}

}  // namespace ZoModel
