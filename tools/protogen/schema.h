// The schema as the generator needs it, read from protoc's descriptors and checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Protogen {

enum class Kind { Number, Text, Bytes, Record };

struct Field {
  std::string name;
  std::string comment;
  int number;
  Kind kind;
  // Of one element, when repeated.
  std::string cppType;
  int wireType;
  bool isRepeated;
  bool isSecret;
};

struct Message {
  std::string name;
  std::string comment;
  uint16_t opcode;
  std::string role;
  std::vector<Field> fields;
};

struct File {
  // "game/battle"
  std::string stem;
  std::string package;
  std::string opcodeSet;
  // The stems of the files whose records it uses.
  std::vector<std::string> imports;
  // Each after the records that it holds.
  std::vector<Message> messages;
};

// Throws on a missing or repeated opcode, and on a kind of field that the codec lacks.
std::vector<File> ReadSchema(const std::filesystem::path& descriptorSet);

}  // namespace Protogen
