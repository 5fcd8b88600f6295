/*
 * Checks the language of the content sources in two layers: Substitute works out the expressions
 * between braces, and Expand resolves parts, repeats, tables and styles into plain elements. The
 * expansion tests go through Expanded, which turns a fragment into one line of text to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/expander.h"
#include "content/expression.h"

namespace Content {
namespace {

// Wraps the fragment in a family, since XML allows one root only, and expands it with an empty
// library, so it sees just the parts and styles it defines. Dropping line breaks and double quotes
// keeps the expected strings readable.
std::string Expanded(const std::string& family, Dialect dialect = Dialect::Template) {
  std::string text;
  for (const Element& root :
       Expand(ParseXml("<family>" + family + "</family>", "test"), Library(), dialect)) {
    text += WriteXml(root).text;
  }
  std::erase(text, '\n');
  std::ranges::replace(text, '"', '\'');
  return text;
}

TEST(Expression, WorksOutEachForm) {
  const Variables variables{{"i", "7"}, {"size", "60 90"}, {"none", ""}};
  // A doubled brace stands for one. Angles are in degrees, a single number answers for every axis,
  // and an empty value counts as false. In the last row half of FF rounds to 80, and the alpha
  // comes last.
  const std::pair<const char*, const char*> cases[] = {
      {"Item{i}/{{0}", "Item7/{0}"},
      {"{10 - i - 2 * -(1 + 2)} {i % 3} {floor(i / 2)} {cos(270)}", "9 1 3 0"},
      {"{size.x / 2} {size.y} {i.y}", "30 90 7"},
      {"{none or 'blank'} {i > 6 and !none ? 'a b' : 'c'}", "blank a b"},
      {"{alpha(mix(#000, #F00, 0.5), 0)}", "#80000000"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(Substitute(source, variables), expected);
  }
}

TEST(Expansion, APartTakesParametersChildrenAndChanges) {
  // The default of h is worked out from the caller's w, so 3 gives 6. The text is written by the
  // caller and sees the outer w, 9. Children land at the slot, before Z, and the empty lid drops
  // its node.
  EXPECT_EQ(Expanded(R"(
    <part name="box" w="2" h="{w * 2}" lid="">
      <node size="{w} {h}" at="0">
        <node name="A"><node name="B"/><node name="C"/></node>
        <slot/>
        <node name="Z"/>
        <node if="{lid}"/>
      </node>
    </part>
    <let w="9"/>
    <use part="box" w="3" at="1" as="button">
      <text text="{w}"/>
      <set path="A/B" name="Mine"><image/></set>
      <set path="A/C" remove="true"/>
    </use>)"),
            "<button size='3 6' at='1'><node name='A'><node name='Mine'><image/></node></node>"
            "<text text='9'/><node name='Z'/></button>");
}

TEST(Expansion, RepeatsOverNumbersWordsAndRows) {
  // The inner repeat counts i from 1 for each k, because the outer one has named its index k. A
  // row without n falls back on the n of its repeat.
  EXPECT_EQ(Expanded(R"(
    <table name="sizes"><with n="5"/></table>
    <repeat index="k" from="0" to="1"><repeat each="w" in="x y"><a v="{k}{w}{i}"/></repeat></repeat>
    <repeat n="1"><with/><with n="2"/><b v="{n}"/></repeat>
    <repeat table="sizes"><c v="{n}"/></repeat>)"),
            "<a v='0x1'/><a v='0y2'/><a v='1x1'/><a v='1y2'/><b v='1'/><b v='2'/><c v='5'/>");
}

TEST(Expansion, OwnAttributesBeatLaterStylesWhichBeatEarlierOnesAndTheirBases) {
  EXPECT_EQ(Expanded(R"(
    <style name="base" a="base" b="base" c="base" d="base"/>
    <style name="one" style="base" a="one" b="one" c="one"/>
    <style name="two" a="two" b="two"/>
    <text style="one two" a="own"/>)"),
            "<text a='own' b='two' c='one' d='base'/>");
  // In a picture, style is an ordinary SVG attribute and must pass through untouched.
  EXPECT_EQ(Expanded("<use href='#a' style='fill:red'/>", Dialect::Picture),
            "<use href='#a' style='fill:red'/>");
}

}  // namespace
}  // namespace Content
