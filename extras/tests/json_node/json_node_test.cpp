/*
 * Checks the parser, the paths and the writer with small texts. Tables of input go through Parse,
 * and the tree is judged by the text it writes or by the node that a path finds; the last test
 * builds and changes a tree by hand.
 */
#include <gtest/gtest.h>

#include "shell/json_node/my_json.h"

namespace MyJson {
namespace {

TEST(JsonNodeTest, ReadsLooseTextAndWritesItCompactly) {
  const std::pair<const char*, const char*> cases[] = {
      {" 42", "42"},
      {"[TRUE,Null,,1e20 -3.25\r\n]", "[true,null,1E+20,-3.25]"},
      {R"({junk "a" 1, "b"::{}})", R"({"a":1,"b":{}})"},
      {R"(["a\"b\\", "\n"])", R"(["a\"b\\","n"])"},
      {R"([{"a}, {"b":}, 2])", "[{},{},2]"},
  };
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(Parse(text)->ToString(), written);
  }
  EXPECT_FALSE(Parse(" \n"));
}

TEST(JsonNodeTest, RefusesWhatItCannotRead) {
  // "[}" and the last text fail because a stray bracket is taken for a number without digits; the
  // unclosed ones run into the end of the text.
  for (const char* text :
       {"word", "nan", "[}", "[1", "\"a\\", "{\"a", R"({"a":1,"a":2})", "{\"a\":]"}) {
    EXPECT_THROW(Parse(text), JsonError) << text;
  }
  EXPECT_THROW(Parse(std::string(100'000, '[')), JsonError);
}

TEST(JsonNodeTest, FollowsPaths) {
  const NodePtr root = Parse(R"({"a":{"b":[10,20]},"x.y":true})");
  for (const char* path : {"a.b[1]", "a[b][1]", R"( ."a"["b"][1])"}) {
    EXPECT_EQ(root->Get(path)->AsInt(), 20) << path;
  }
  // A well-formed path to nothing gives null, while the malformed ones below throw.
  for (const char* path : {"a.c", "a.b[2]", "a.b[-1]", "a.b.c", "a.b[0].c"}) {
    EXPECT_EQ(root->Get(path), nullptr) << path;
  }
  for (const char* path : {". ", "[a", "a.b[x]"}) {
    EXPECT_THROW(root->Get(path), JsonError) << path;
  }
  // Without the quotes the dot would split the key in two.
  IJsonNode& flag = *root->Get("\"x.y\"");
  EXPECT_EQ(flag.AsString(), "1");
  EXPECT_THROW(flag.AsDouble(), JsonError);
  EXPECT_THROW(flag.GetListCount(), NotImplementedError);
}

TEST(JsonNodeTest, WritesAChangedTreeIndentedAndAsArrays) {
  JsonNode_Object root;
  root.SetDictValue("a", "replaced");
  root.SetDictValue("a", std::make_unique<JsonNode_Array>());
  root.GetDictItem("a").AddArrayValue(1);
  // The array has one element, so index 1 is just behind its end.
  EXPECT_THROW(root.GetDictItem("a").SetArrayValue(1, true), std::out_of_range);

  std::string indented;
  root.ConvertToStringWithFormat(indented, 0);
  EXPECT_EQ(indented, "{\n\"a\":[\n    1\n    ]\n}");
  std::string arrays;
  root.ConvertToStringPhp(arrays);
  EXPECT_EQ(arrays, "Array(\"a\"=>Array(1))");
}

}  // namespace
}  // namespace MyJson
