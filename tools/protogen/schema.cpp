#include "schema.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>

#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace Protogen {
namespace {

namespace pb = google::protobuf;

std::string Stem(const pb::FileDescriptor& file) {
  return std::filesystem::path(file.name()).replace_extension().string();
}

std::string Comment(const auto& descriptor) {
  pb::SourceLocation location;
  return descriptor.GetSourceLocation(&location) ? location.leading_comments : "";
}

// Our options are unknown fields to the classes that were compiled into the library.
const pb::UnknownField* FindOption(const auto& descriptor, const pb::DescriptorPool& pool,
                                   const std::string& name) {
  const pb::FieldDescriptor* option = pool.FindExtensionByName(name);
  const pb::UnknownFieldSet& values = descriptor.options().unknown_fields();
  for (int i = 0; option && i < values.field_count(); ++i) {
    if (values.field(i).number() == option->number()) {
      return &values.field(i);
    }
  }
  return nullptr;
}

uint64_t NumberOption(const auto& descriptor, const std::string& name) {
  const pb::UnknownField* option = FindOption(descriptor, *descriptor.file()->pool(), name);
  return option ? option->varint() : 0;
}

std::pair<Kind, std::string> TypeOf(const pb::FieldDescriptor& field) {
  switch (field.type()) {
    case pb::FieldDescriptor::TYPE_INT32:
      return {Kind::Number, "int32_t"};
    case pb::FieldDescriptor::TYPE_INT64:
      return {Kind::Number, "int64_t"};
    case pb::FieldDescriptor::TYPE_BOOL:
    case pb::FieldDescriptor::TYPE_FLOAT:
    case pb::FieldDescriptor::TYPE_DOUBLE:
      return {Kind::Number, field.type_name()};
    case pb::FieldDescriptor::TYPE_STRING:
      return {Kind::Text, "std::string"};
    case pb::FieldDescriptor::TYPE_BYTES:
      if (!field.is_repeated()) {
        return {Kind::Bytes, "std::string"};
      }
      break;
    case pb::FieldDescriptor::TYPE_MESSAGE:
      // Qualified, because a field may bear the name of its type.
      return {Kind::Record,
              field.message_type()->file()->package() + "::" + field.message_type()->name()};
    default:
      break;
  }
  throw std::runtime_error(field.full_name() + " has a type that the codec lacks");
}

Field ReadField(const pb::FieldDescriptor& field) {
  if (field.is_map() || field.containing_oneof()) {
    throw std::runtime_error(field.full_name() + " is a map, a oneof or optional");
  }
  auto [kind, cppType] = TypeOf(field);
  return {.name = field.name(),
          .comment = Comment(field),
          .number = field.number(),
          .kind = kind,
          .cppType = std::move(cppType),
          .wireType = pb::internal::WireFormat::WireTypeForFieldType(field.type()),
          .isRepeated = field.is_repeated(),
          .isSecret = NumberOption(field, "secret") != 0};
}

class SchemaReader {
 public:
  File ReadFile(const pb::FileDescriptor& descriptor, std::string opcodeSet) {
    File file{.stem = Stem(descriptor),
              .package = descriptor.package(),
              .opcodeSet = std::move(opcodeSet)};
    for (int i = 0; i < descriptor.dependency_count(); ++i) {
      if (descriptor.dependency(i)->message_type_count() > 0) {
        file.imports.push_back(Stem(*descriptor.dependency(i)));
      }
    }
    for (int i = 0; i < descriptor.message_type_count(); ++i) {
      AddMessage(*descriptor.message_type(i), file);
    }
    return file;
  }

 private:
  void AddMessage(const pb::Descriptor& descriptor, File& file) {
    if (!seen.insert(&descriptor).second) {
      return;
    }
    const auto* roles = descriptor.file()->pool()->FindEnumTypeByName("MessageInterface");
    const auto role = static_cast<int>(NumberOption(descriptor, "implements"));
    Message message{.name = descriptor.name(),
                    .comment = Comment(descriptor),
                    .opcode = ClaimOpcode(descriptor),
                    .role = roles->FindValueByNumber(role)->name()};
    for (int i = 0; i < descriptor.field_count(); ++i) {
      const pb::FieldDescriptor& field = *descriptor.field(i);
      message.fields.push_back(ReadField(field));
      if (field.message_type()) {
        AddMessage(*field.message_type(), file);
      }
    }
    file.messages.push_back(std::move(message));
  }

  uint16_t ClaimOpcode(const pb::Descriptor& descriptor) {
    const uint64_t opcode = NumberOption(descriptor, "opcode");
    if (opcode == 0 || opcode > std::numeric_limits<uint16_t>::max()) {
      throw std::runtime_error(descriptor.full_name() + " needs an opcode from 1 to 65535");
    }
    const auto [owner, isNew] = owners.emplace(opcode, descriptor.full_name());
    if (!isNew) {
      throw std::runtime_error(descriptor.full_name() + " has the opcode of " + owner->second);
    }
    return static_cast<uint16_t>(opcode);
  }

  std::set<const pb::Descriptor*> seen;
  std::map<uint64_t, std::string> owners;
};

}  // namespace

std::vector<File> ReadSchema(const std::filesystem::path& descriptorSet) {
  std::ifstream input(descriptorSet, std::ios::binary);
  pb::FileDescriptorSet set;
  if (!input || !set.ParseFromIstream(&input)) {
    throw std::runtime_error("cannot read " + descriptorSet.string());
  }

  pb::DescriptorPool pool;
  SchemaReader reader;
  std::vector<File> files;
  // protoc lists each file after its imports.
  for (const pb::FileDescriptorProto& source : set.file()) {
    const pb::FileDescriptor* file = pool.BuildFile(source);
    if (!file) {
      throw std::runtime_error("cannot build " + source.name());
    }
    if (const pb::UnknownField* opcodeSet = FindOption(*file, pool, "opcode_set")) {
      files.push_back(reader.ReadFile(*file, opcodeSet->length_delimited()));
    }
  }
  return files;
}

}  // namespace Protogen
