// Holds the generated structs against protobuf's own messages, built from the same schema.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "proto/codec.h"
#include "proto/messages.h"

namespace {

namespace pb = google::protobuf;

// One "Path.Of.Field=value" for each value in a message, in the order of declaration.
using Listing = std::vector<std::string>;

// Out of line, so that it is not compiled into every class.
struct FieldLister {
  [[gnu::noinline]] void operator()(ZoModel::Field field, const auto& member) const;

  // References suffice, since a lister lives only for the one VisitFields call it is made for.
  const std::string& path;
  Listing& listing;
};

// Text is tested for before the last branch, because a string can also be walked like a list. List
// elements get no index in their path: two numbers in a list give two lines with the same name,
// told apart by their order alone.
template <class T>
void List(const T& value, const std::string& path, Listing& listing) {
  if constexpr (ZoModel::Record<T>) {
    T::VisitFields(value, FieldLister{path, listing});
  } else if constexpr (requires { value.has_value(); }) {
    // An optional adds no level to the path.
    List(value.value(), path, listing);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    listing.push_back(fmt::format("{}={}", path, value));
  } else {
    for (const typename T::value_type& element : value) {
      List(element, path, listing);
    }
  }
}

void FieldLister::operator()(ZoModel::Field field, const auto& member) const {
  // The root path is empty, so every path starts with a dot: ".User" and "Gold" give ".User.Gold".
  // Filler joins its paths the same way, or the listings could not match.
  List(member, fmt::format("{}.{}", path, field.name), listing);
}

// Gives every field a value that no other has, and every list two.
class Filler {
 public:
  // Goes through the fields in the order of declaration, which VisitFields has to follow too, as
  // the listings are compared line by line. The recursion ends only because no message type
  // contains itself.
  void Fill(pb::Message& message, const std::string& path) {
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
      const pb::FieldDescriptor* field = message.GetDescriptor()->field(i);
      for (int count = field->is_repeated() ? 2 : 1; count > 0; --count) {
        FillOne(message, field, path + "." + field->name());
      }
    }
  }

  Listing listing;

 private:
  void FillOne(pb::Message& message, const pb::FieldDescriptor* field, const std::string& path) {
    using R = pb::Reflection;
    const R& reflection = *message.GetReflection();
    // Sets the value in protobuf's message and lists it with the same List that the struct goes
    // through, so both sides format numbers alike.
    const auto put = [&](auto set, auto add, auto value) {
      (reflection.*(field->is_repeated() ? add : set))(&message, field, value);
      List(value, path, listing);
    };
    // Gives -1, 2, -3, 4 and so on: never zero, which would look like a field that was not sent,
    // and with both signs.
    const int32_t number = ++serial % 2 == 0 ? serial : -serial;
    switch (field->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32:
        return put(&R::SetInt32, &R::AddInt32, number * 1000);
      case pb::FieldDescriptor::CPPTYPE_INT64:
        // Goes beyond 32 bits, so a value cut to an int would show: 2 becomes 20'000'000'002.
        return put(&R::SetInt64, &R::AddInt64, number * int64_t{10'000'000'001});
      case pb::FieldDescriptor::CPPTYPE_BOOL:
        // A single bool is true, since false is the default. The two in a list have neighbouring
        // numbers, so one is true and the other false.
        return put(&R::SetBool, &R::AddBool, !field->is_repeated() || number > 0);
      case pb::FieldDescriptor::CPPTYPE_FLOAT:
        return put(&R::SetFloat, &R::AddFloat, static_cast<float>(number) / 3);
      case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        return put(&R::SetDouble, &R::AddDouble, number / 3.0);
      case pb::FieldDescriptor::CPPTYPE_STRING:
        // Each of the two characters takes three bytes, so a length counted in characters would be
        // wrong.
        return put(&R::SetString, &R::AddString, fmt::format("机长{}", number));
      default:
        // A record gets no line of its own, only its fields do.
        return Fill(field->is_repeated() ? *reflection.AddMessage(&message, field)
                                         : *reflection.MutableMessage(&message, field),
                    path);
    }
  }

  // Shared by all levels of the recursion, which keeps nested values distinct as well.
  int32_t serial = 0;
};

class Schema : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream input(DESCRIPTOR_SET, std::ios::binary);
    pb::FileDescriptorSet set;
    ASSERT_TRUE(set.ParseFromIstream(&input));
    // A file can be built only after the files it imports, so the set has to list them in that
    // order.
    for (const pb::FileDescriptorProto& file : set.file()) {
      ASSERT_TRUE(pool.BuildFile(file));
    }
  }

  // `relay` decodes bytes into the struct, lists its values and encodes it again.
  void ExpectAgreement(const char* name, Proto::Bytes (*relay)(Proto::ByteView, Listing&)) {
    SCOPED_TRACE(name);
    const std::unique_ptr<pb::Message> theirs(
        factory.GetPrototype(pool.FindMessageTypeByName(name))->New());
    Filler filler;
    filler.Fill(*theirs, "");
    const std::string text = theirs->SerializeAsString();
    const Proto::Bytes bytes(text.begin(), text.end());

    Listing ours;
    // Has to come first, as relay fills `ours`. Equal bytes alone would not notice two fields of
    // one type that are swapped in reading and in writing; the listing, which has their names,
    // does.
    EXPECT_EQ(relay(bytes, ours), bytes);
    EXPECT_EQ(ours, filler.listing);
  }

  pb::DescriptorPool pool;
  // Declared after the pool, so it is destroyed before the descriptors it works with.
  pb::DynamicMessageFactory factory;
};

TEST_F(Schema, EveryClassAgreesWithProtobufInBothDirections) {
  Proto::ForEachClass([&]<class T>() {
    ExpectAgreement(T::kFullName, [](Proto::ByteView bytes, Listing& listing) {
      const T message = Proto::Decode<T>(bytes);
      List(message, "", listing);
      return Proto::Encode(message);
    });
  });
}

TEST_F(Schema, OpcodesFillTheirRanges) {
  std::set<int> expected;
  // Both ends belong to the range. The first pair is spelled out to give the list its element
  // type, which the plain braces after it take on.
  for (const auto& [first, last] : {std::pair{101, 115},
                                    {17001, 17126},
                                    {18001, 18042},
                                    {19001, 19039},
                                    {21001, 21006},
                                    {22001, 22064}}) {
    for (int opcode = first; opcode <= last; ++opcode) {
      expected.insert(opcode);
    }
  }
  std::set<int> opcodes;
  Proto::ForEachClass([&]<class T>() { opcodes.insert(int{T::kOpcode}); });
  EXPECT_EQ(opcodes, expected);
}

}  // namespace
