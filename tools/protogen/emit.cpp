#include "emit.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "proto/wire.h"

namespace Protogen {
namespace {

constexpr auto kLengthWireType = static_cast<int>(Proto::WireType::Length);

class Code {
 public:
  explicit Code(std::string_view origin) { Line("// Generated from {}. Do not edit.", origin); }

  template <class... Args>
  void Line(fmt::format_string<Args...> format, Args&&... args) {
    text += fmt::format(format, std::forward<Args>(args)...) + '\n';
  }

  void Comment(std::string_view indent, const std::string& comment) {
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) {
      Line("{}//{}", indent, line);
    }
  }

  std::string text;
};

int Tag(const Field& field, int wireType) {
  return field.number << Proto::kWireTypeBits | wireType;
}

std::string MemberType(const Field& field) {
  if (field.isRepeated) {
    return fmt::format("std::vector<{}>", field.cppType);
  }
  return field.kind == Kind::Record ? fmt::format("Proto::Optional<{}>", field.cppType)
                                    : field.cppType;
}

void EmitVisitFields(Code& code, const Message& message) {
  code.Line(
      "  static void VisitFields([[maybe_unused]] auto& self, [[maybe_unused]] auto&& visit) {{");
  for (const Field& field : message.fields) {
    code.Line("    visit(ZoModel::Field{{\"{0}\"{1}}}, self.{0}{2});", field.name,
              field.isSecret ? ", ZoModel::Secrecy::Secret" : "",
              field.kind == Kind::Record && !field.isRepeated ? ".Unchecked()" : "");
  }
  code.Line("  }}");
}

void EmitStruct(Code& code, const File& file, const Message& message) {
  code.Comment("", message.comment);
  code.Line("struct {} {{", message.name);
  code.Line("  using Role = Proto::Role::{};", message.role);
  code.Line("  static constexpr uint16_t kOpcode = {}::{};", file.opcodeSet, message.name);
  code.Line("  static constexpr const char* kFullName = \"{}.{}\";\n", file.package, message.name);
  for (const Field& field : message.fields) {
    code.Comment("  ", field.comment);
    code.Line("  {} {}{};", MemberType(field), field.name,
              field.kind == Kind::Number && !field.isRepeated ? "{}" : "");
  }
  code.Line("\n  void WriteTo(Proto::Writer& out) const;");
  code.Line("  size_t CalculateSize() const;");
  code.Line("  void MergeFrom(Proto::Reader& in);");
  code.Line("  bool operator==(const {}&) const;\n", message.name);
  EmitVisitFields(code, message);
  code.Line("}};\n");
}

void EmitWriting(Code& code, const Message& message) {
  std::vector<Field> wireOrder = message.fields;
  std::ranges::sort(wireOrder, {}, &Field::number);
  code.Line("void {}::WriteTo([[maybe_unused]] Proto::Writer& out) const {{", message.name);
  for (const Field& field : wireOrder) {
    code.Line("  out.Write({}, {});", field.number, field.name);
  }
  code.Line("}}\n");

  code.Line("size_t {}::CalculateSize() const {{", message.name);
  code.Line("  Proto::Writer counter;\n  WriteTo(counter);\n  return counter.Size();\n}}\n");
}

void EmitReset(Code& code, const Field& field) {
  if (field.isRepeated && field.kind == Kind::Record) {
    code.Line("  Proto::ListRefill refill{0}(in, {0});", field.name);
  } else if (field.kind == Kind::Record) {
    code.Line("  {}.reset();", field.name);
  } else if (field.isRepeated || field.kind != Kind::Number) {
    code.Line("  {}.clear();", field.name);
  } else {
    code.Line("  {} = {{}};", field.name);
  }
}

void EmitCases(Code& code, const Field& field) {
  const int tag = Tag(field, field.wireType);
  if (!field.isRepeated) {
    code.Line("      case {}: in.{}({}); break;", tag,
              field.kind == Kind::Bytes ? "ReadBytes" : "Read", field.name);
  } else if (field.kind == Kind::Record) {
    code.Line("      case {}: refill{}.ReadElement(); break;", tag, field.name);
  } else {
    code.Line("      case {}: in.ReadElement({}); break;", tag, field.name);
  }
  if (field.isRepeated && field.kind == Kind::Number) {
    code.Line("      case {}: in.ReadPacked({}); break;", Tag(field, kLengthWireType), field.name);
  }
}

void EmitReading(Code& code, const Message& message) {
  code.Line("void {}::MergeFrom(Proto::Reader& in) {{", message.name);
  for (const Field& field : message.fields) {
    EmitReset(code, field);
  }
  code.Line("  while (const uint32_t tag = in.NextTag()) {{\n    switch (tag) {{");
  for (const Field& field : message.fields) {
    EmitCases(code, field);
  }
  code.Line("      default: in.Skip(tag);\n    }}\n  }}\n}}\n");
}

}  // namespace

std::string EmitHeader(const File& file) {
  Code code(file.stem + ".proto");
  code.Line("#pragma once\n");
  for (const std::string& import : file.imports) {
    code.Line("#include \"proto/{}.h\"", import);
  }
  code.Line("#include \"proto/message.h\"\n\nnamespace {} {{\n", file.package);
  code.Line("namespace {} {{", file.opcodeSet);
  for (const Message& message : file.messages) {
    code.Line("inline constexpr uint16_t {} = {};", message.name, message.opcode);
  }
  code.Line("}}\n");
  for (const Message& message : file.messages) {
    EmitStruct(code, file, message);
  }
  code.Line("}}");
  return code.text;
}

std::string EmitSource(const File& file) {
  Code code(file.stem + ".proto");
  code.Line("#include \"proto/{}.h\"\n", file.stem);
  code.Line("#include \"proto/reader.h\"\n#include \"proto/writer.h\"\n");
  code.Line("namespace {} {{\n", file.package);
  for (const Message& message : file.messages) {
    EmitWriting(code, message);
    EmitReading(code, message);
    code.Line("bool {0}::operator==(const {0}&) const = default;\n", message.name);
  }
  code.Line("}}");
  return code.text;
}

std::string EmitDeclarations(const std::vector<File>& files) {
  Code code("the .proto files");
  code.Line("#pragma once");
  for (const File& file : files) {
    code.Line("\n// proto/{}.h\nnamespace {} {{", file.stem, file.package);
    for (const Message& message : file.messages) {
      code.Line("struct {};", message.name);
    }
    code.Line("}}");
  }
  return code.text;
}

std::string EmitTable(const std::vector<File>& files) {
  Code code("the .proto files");
  code.Line("#pragma once\n");
  std::map<uint16_t, std::string> classes;
  for (const File& file : files) {
    code.Line("#include \"proto/{}.h\"", file.stem);
    for (const Message& message : file.messages) {
      classes[message.opcode] = file.package + "::" + message.name;
    }
  }
  code.Line("\nnamespace Proto {{\n");
  code.Line("inline constexpr size_t kClassCount = {};\n", classes.size());
  code.Line(
      "// Calls `[]<class T>() {{ ... }}` for every message and record, by ascending opcode.");
  code.Line("constexpr void ForEachClass(auto&& visit) {{");
  for (const auto& [opcode, name] : classes) {
    code.Line("  visit.template operator()<{}>();", name);
  }
  code.Line("}}\n\n}}");
  return code.text;
}

}  // namespace Protogen
