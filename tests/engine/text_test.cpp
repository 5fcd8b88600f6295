/*
 * Checks text from raw bytes to measured size: UTF-8 decoding, markup tags, line breaking, and the
 * measuring and shrinking of laid-out text. The first tests call free functions on plain values,
 * while the last two run on the engine's fixture. There a Chinese character is as wide as the font
 * size and a measured line is 1.2 times as high, which gives the expected numbers.
 */
#include "engine/widgets/text.h"
#include "engine/text/line_breaks.h"
#include "engine/text/markup.h"
#include "engine/text/text_layout.h"
#include "engine/utf8.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using TextTest = Testing::EngineTest;

TEST(Utf8, CountsCodePointsAndReplacesBadBytes) {
  EXPECT_EQ(Utf8::Decode("aé金😀"), U"aé金😀");
  // Cut short, overlong, a surrogate and a stray continuation.
  for (const std::string_view bad : {"\xE9\x87", "\xC0\x80", "\xED\xA0\x80", "\x80"}) {
    // Each bad byte gives a replacement of its own, so the cut-off start of 金 gives two and the
    // surrogate three.
    EXPECT_EQ(Utf8::Decode(bad), std::u32string(bad.size(), Utf8::kReplacement));
  }
  std::string text = "a金";
  // The first drop takes all three bytes of 金; the last finds the string already empty and must
  // leave it so.
  for (const std::string_view left : {"a", "", ""}) {
    Utf8::DropLast(text);
    EXPECT_EQ(text, left);
  }
}

TEST(Markup, TagsNest) {
  // The last argument bounds the sprite numbers: with 2, sprite 1 becomes a letter, while sprite 2
  // stays text in the next test.
  const auto letters =
      ReadMarkup("<color=red>a<size=40><color=#00FF00><b>b</b></color></size>c</color>d<sprite=1>",
                 {.size = 20}, 2);
  ASSERT_EQ(letters.size(), 5u);
  const auto look = [&](size_t i) {
    return std::tuple(letters[i].size, letters[i].bold, letters[i].color);
  };
  EXPECT_EQ(look(0), std::tuple(20, false, Color::Rgb(0xFF0000)));
  EXPECT_EQ(look(1), std::tuple(40, true, Color::Rgb(0x00FF00)));
  EXPECT_EQ(look(2), look(0));
  EXPECT_EQ(look(3), std::tuple(20, false, std::nullopt));
  EXPECT_EQ(letters[4].sprite, 1u);
}

TEST(Markup, BadTagsStayInTheText) {
  for (const std::string_view text : {"<", "<>", "1<2>0", "<i>", "</b>", "<color=>", "<color=#12>",
                                      "<size=-3>", "<size=0>", "<size=9x>", "<sprite=2>", "<b"}) {
    EXPECT_EQ(ReadMarkup(text, {}, 2).size(), text.size()) << text;
  }
  EXPECT_EQ(ReadMarkup("<<b>>", {}, 0).size(), 2u);
}

TEST(LineBreaks, FollowTheRulesOfBothScripts) {
  // Four characters fit.
  const std::pair<std::u32string_view, std::u32string_view> cases[] = {
      {U"", U"|"},
      {U"一二三四五", U"一二三四|五|"},
      {U"一二三四。五", U"一二三|四。五|"},
      {U"一二三（四）", U"一二三|（四）|"},
      {U"一二100金", U"一二|100金|"},
      {U"ab cde   fg", U"ab|cde|fg|"},
      {U"abcdefghi", U"abcd|efgh|i|"},
      {U"abcd\n\n e\n", U"abcd|| e||"},
  };
  for (const auto& [text, expected] : cases) {
    std::u32string lines;
    // The bar after each line makes empty ones visible: a closing newline opens one more line, and
    // an empty text still has one.
    for (const auto [begin, end] : BreakLines(text, std::vector<float>(text.size(), 1), 4)) {
      lines.append(text.substr(begin, end - begin)).push_back(U'|');
    }
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(TextTest, MeasuresAgainAfterEveryKindOfChange) {
  const Node node = Node::Create("Label");
  node.SetSize({70, 10});
  const Ref<Text> text = node.Add<Text>();
  text->style.size = 30;
  text->SetText("<b></b>金币钻石");
  EXPECT_EQ(text->PreferredSize(), (Vec2{120, 36}));
  // The style is a plain field, so the text must notice the change itself. A width of 70 holds two
  // letters of 30, hence two lines of 36; a width of 5 holds none, yet each line takes one.
  text->style.overflow = Overflow::Wrap;
  EXPECT_EQ(text->PreferredSize(), (Vec2{60, 72}));
  node.SetSize({5, 10});
  EXPECT_EQ(text->PreferredSize(), (Vec2{30, 144}));

  const Ref<Text> copy = node.Clone().Get<Text>();
  copy->SetText("金");
  EXPECT_EQ(copy->PreferredSize(), (Vec2{30, 36}));
  EXPECT_EQ(text->PreferredSize(), (Vec2{30, 144}));

  EXPECT_EQ(text->AdvanceOf("金币"), 60);
  EXPECT_GT(text->AdvanceOf("<b>"), 0);
}

TEST_F(TextTest, ShrinksOnlyAsFarAsItMust) {
  const auto sizeIn = [](Vec2 room) {
    return LayOutText("金币钻石", {.size = 30}, {}, room).letters.front().key.size;
  };
  EXPECT_EQ(sizeIn({120, 30}), 30);
  // Four letters of 20 take 80 of the 83, and of 21 they would take 84. Further down, 8 is the
  // smallest size, and a room of zero shrinks nothing.
  EXPECT_EQ(sizeIn({83, 30}), 20);
  EXPECT_EQ(sizeIn({500, 15}), 15);
  EXPECT_EQ(sizeIn({1, 1}), 8);
  EXPECT_EQ(sizeIn({0, 0}), 30);
}

}  // namespace
}  // namespace Engine
