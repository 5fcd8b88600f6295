// Writing: nodes as compact or indented text, in either notation.
#include <fmt/format.h>

#include <optional>

#include "shell/json_node/my_json.h"

namespace MyJson {

namespace {

// The texts in which the two notations differ; commas, quotes and indentation are common to both.
struct Notation {
  std::string_view openArray, closeArray, openObject, closeObject, afterKey;
};

constexpr Notation kJson{"[", "]", "{", "}", ":"};
constexpr Notation kPhp{"Array(", ")", "Array(", ")", "=>"};
constexpr int kIndentStep = 4;

// None for the compact form.
using Indent = std::optional<int>;

class Writer {
 public:
  Writer(std::string& out, const Notation& notation) : out(out), notation(notation) {}

  void Write(const IJsonNode& node, Indent indent) {
    if (const auto* array = dynamic_cast<const JsonNode_Array*>(&node)) {
      WriteAll(array->elements, notation.openArray, notation.closeArray, indent);
    } else if (const auto* object = dynamic_cast<const JsonNode_Object*>(&node)) {
      WriteAll(object->members, notation.openObject, notation.closeObject, indent);
    } else if (node.type() == jsontype::Value_String) {
      WriteQuoted(node.AsString());
    } else {
      // Only number nodes get here. They override ToString; the version in the base class would
      // call back into Write.
      out += node.ToString();
    }
  }

 private:
  void WriteAll(const auto& entries, std::string_view open, std::string_view close, Indent indent) {
    // Starts each entry and the closing bracket. It is empty in the compact form, and a negative
    // indent counts as 0.
    const std::string lineBreak = indent ? '\n' + std::string(std::max(*indent, 0), ' ') : "";
    out += open;
    std::string_view separator;
    for (const auto& entry : entries) {
      // The exchange yields nothing the first time and a comma from then on, so no comma trails.
      out.append(std::exchange(separator, ",")).append(lineBreak);
      WriteEntry(entry, indent ? Indent(*indent + kIndentStep) : std::nullopt);
    }
    // The closing bracket stands in the column of its entries. With an indent of 0, the entries of
    // the root start in column 0, those of a nested array in column 4, and so does that array's
    // bracket. An empty container still gets the break.
    out.append(lineBreak).append(close);
  }

  void WriteEntry(const NodePtr& element, Indent indent) { Write(*element, indent); }

  void WriteEntry(const std::pair<std::string, NodePtr>& member, Indent indent) {
    out += fmt::format("\"{}\"{}", member.first, notation.afterKey);
    Write(*member.second, indent);
  }

  void WriteQuoted(std::string_view text) {
    out += '"';
    for (const char letter : text) {
      // These two letters would end the string or shield the next letter when read back. Others,
      // line breaks included, go out unchanged, and the parser takes them that way.
      if (letter == '"' || letter == '\\') {
        out += '\\';
      }
      out += letter;
    }
    out += '"';
  }

  std::string& out;
  const Notation& notation;
};

}  // namespace

void IJsonNode::ConvertToString(std::string& sb) const {
  Writer(sb, kJson).Write(*this, std::nullopt);
}

void IJsonNode::ConvertToStringPhp(std::string& sb) const {
  Writer(sb, kPhp).Write(*this, std::nullopt);
}

void IJsonNode::ConvertToStringWithFormat(std::string& sb, int spacesub) const {
  Writer(sb, kJson).Write(*this, spacesub);
}

void IJsonNode::ConvertToStringPhpWithFormat(std::string& sb, int spacesub) const {
  Writer(sb, kPhp).Write(*this, spacesub);
}

std::string IJsonNode::ToString() const {
  std::string text;
  ConvertToString(text);
  return text;
}

std::string JsonNode_ValueNumber::ToString() const {
  // Must come before the null test: SetBool on a null node leaves `isNull` set, and such a node
  // should read as a flag.
  if (isBool) {
    return AsBool() ? "true" : "false";
  }
  return isNull ? "null" : AsString();
}

std::string JsonNode_ValueNumber::AsString() const {
  // Fifteen significant digits hide rounding noise: 0.1 + 0.2 is written as 0.3, and 1e20 as
  // 1E+20. A flag gives "1" or "0", unlike in ToString.
  return fmt::format("{:.15G}", value);
}

}  // namespace MyJson
