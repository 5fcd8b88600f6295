/*
 * Checks how values become text and text becomes values: numbers, amounts, durations, dates,
 * records and log lines. Tables of pairs hold a formatted result beside the text expected of it.
 * Two small records describe their fields through VisitFields, and the dumper, JSON and BSON all
 * work from that one description. The log tests compare the captured entries, level and text
 * together.
 */
#include <cmath>
#include <map>

#include "core/bus/msg.h"
#include "core/define.h"
#include "core/kw_debug.h"
#include "core/log.h"
#include "core/text/date_time.h"
#include "core/text/json_helper.h"
#include "core_support/core_test.h"

namespace ZoModel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using ZoHotfix::Msg;

using TextTest = Testing::EngineTest;

struct Point {
  // self is deduced, so the same list of fields serves a const record being written and a mutable
  // one being read.
  static void VisitFields(auto& self, auto&& visit) { visit(Field{"X"}, self.X); }
  bool operator==(const Point&) const = default;

  float X = 0;
};

struct Login {
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Account"}, self.Account);
    // The mark makes the dumper and the default JSON write *** for this field.
    visit(Field{"Password", Secrecy::Secret}, self.Password);
    visit(Field{"Items"}, self.Items);
    visit(Field{"At"}, self.At);
    visit(Field{"Key"}, self.Key);
    visit(Field{"IsNew"}, self.IsNew);
  }
  // Counts the calls made by the readers. The counter is not a visited field, so it is never
  // written out, and a copy's count starts at 0.
  void EndInit() { ++inits; }

  std::string Account;
  std::string Password;
  std::vector<int> Items;
  std::optional<Point> At;
  Msg Key = Msg::Sign;
  bool IsNew = true;
  int inits = 0;
};

TEST_F(TextTest, NumbersReadAsThePlayerExpects) {
  // Halves round away from zero, judged by the decimal digits of the number and not its binary
  // value: 1.15f lies just below 1.15 but gives 1.2. A float keeps seven digits, hence
  // 123456800.0, and a result that rounds to zero loses its minus. Padding and Substring count
  // characters, not UTF-8 bytes, and a start past the end gives an empty text.
  const std::pair<std::string, std::string> kCases[] = {
      {Fixed(1.25f, 1), "1.3"},
      {Fixed(1.15f, 1), "1.2"},
      {Fixed(-2.5, 0), "-3"},
      {Fixed(9.996, 2), "10.00"},
      {Fixed(0.005, 2), "0.01"},
      {Fixed(-0.0004f, 2), "0.00"},
      {Fixed(123456789.f, 1), "123456800.0"},
      {General(0.1f), "0.1"},
      {General(0.1 + 0.2), "0.3"},
      {General(1e7f), "1E+07"},
      {ZeroPadded(7, 2), "07"},
      {Format("{1}/{0} {{{2}}} {1}", 2.5, "a", true), "a/2.5 {True} a"},
      {PadLeft("金币", 3, '*'), "*金币"},
      {Substring("a金币b", 1, 2), "金币"},
      {Substring("金", 5), ""},
  };
  for (const auto& [actual, expected] : kCases) {
    EXPECT_EQ(actual, expected);
  }
  // With one argument only {0} is valid; any other index, a lone brace or a brace without a number
  // must throw.
  for (const char* pattern : {"{1}", "{", "}", "{0", "{}", "{x}", "{-1}"}) {
    EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
  }
}

// Each window picks its form of an amount or a duration from these and their parameters.
TEST_F(TextTest, AmountsAndDurationsReadInTheFormsThatWindowsPick) {
  // An amount gets its unit from the given limit on, 10000 by default, so 10000 stays plain when
  // the limit is kWan + 1, and so do negatives unless kAlwaysInWan is given. WholeWan cuts toward
  // zero (25000 gives 2万), GeneralWan keeps every digit and FixedWan rounds. WanOrYi picks the
  // unit before rounding, so 99,999,999 gives 10000.0万. A negative duration counts as zero.
  // Without a form for days the hours run on: 86400 seconds are 24 hours, no hours when days are
  // dropped. 90060 is a day, an hour and a minute.
  const std::pair<std::string, std::string> kCases[] = {
      {WholeWan(0), "0"},
      {WholeWan(9999), "9999"},
      {WholeWan(10000), "1万"},
      {WholeWan(25000), "2万"},
      {WholeWan(-25000), "-25000"},
      {WholeWan(10000, kWan + 1), "10000"},
      {WholeWan(10001, kWan + 1), "1万"},
      {WholeWan(100000, 100001), "100000"},
      {WholeWan(200000, 100001), "20万"},
      {WholeWan(0, kAlwaysInWan), "0万"},
      {WholeWan(9999, kAlwaysInWan), "0万"},
      {WholeWan(-15000, kAlwaysInWan), "-1万"},
      {WholeWan(59999, kAlwaysInWan, "元"), "5元"},

      {GeneralWan(9999), "9999"},
      {GeneralWan(12000), "1.2万"},
      {GeneralWan(10000, kWan + 1), "10000"},
      {GeneralWan(20000, kWan + 1), "2万"},
      {GeneralWan(12345, kAlwaysInWan), "1.2345万"},
      {GeneralWan(5000, kAlwaysInWan), "0.5万"},
      {GeneralWan(0, kAlwaysInWan, "元"), "0元"},
      {GeneralWan(20000, kAlwaysInWan, "元"), "2元"},

      {FixedWan(12345678, 2), "1234.57万"},
      {FixedWan(10000, 2, kWan + 1), "10000"},
      {FixedWan(10001, 2, kWan + 1), "1.00万"},
      {FixedWan(9999, 0, kAlwaysInWan), "1万"},
      {FixedWan(15000, 0, kAlwaysInWan), "2万"},
      {FixedWan(0, 1, kAlwaysInWan, "W"), "0.0W"},
      {FixedWan(12500, 1, kAlwaysInWan, "W"), "1.3W"},
      {FixedWan(-12500, 1, kAlwaysInWan), "-1.3万"},

      {WanOrYi(-5), "-5"},
      {WanOrYi(9999), "9999"},
      {WanOrYi(10000), "1.0万"},
      {WanOrYi(12500), "1.3万"},
      {WanOrYi(99'999'999), "10000.0万"},
      {WanOrYi(kYi), "1.0亿"},
      {WanOrYi(123456, 2), "12.35万"},
      {WanOrYi(250'000'000, 2), "2.50亿"},

      {DurationInWords(0), "0时0分0秒"},
      {DurationInWords(-5), "0时0分0秒"},
      {DurationInWords(3725), "1时2分5秒"},
      {DurationInWords(100 * 3600 + 65), "100时1分5秒"},
      {DurationInWords(86400 + 3725, WholeDays::Dropped), "1时2分5秒"},
      {DurationInWords(86400, WholeDays::Dropped), "0时0分0秒"},
      {DurationInWords(86400), "24时0分0秒"},
      {DurationInWords(90060, WholeDays::Named), "1天1时1分0秒"},
      {DurationInWords(59, WholeDays::Named), "0天0时0分59秒"},
      {DurationInWords(-1, WholeDays::Named), "0天0时0分0秒"},

      {DurationWithColons(125, FirstUnit::Minutes), "02:05"},
      {DurationWithColons(3725, FirstUnit::Minutes), "62:05"},
      {DurationWithColons(-3, FirstUnit::Minutes), "00:00"},
      {DurationWithColons(3725, FirstUnit::Hours), "01:02:05"},
      {DurationWithColons(100 * 3600 + 65, FirstUnit::Hours), "100:01:05"},
  };
  for (const auto& [actual, expected] : kCases) {
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(TextTest, NumbersFromOutsideAreParsedStrictlyAndNarrowedSafely) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseLong("2147483648"), 2147483648);
  // Outer spaces and one sign are accepted; a fraction, an inner space or a number one above
  // INT32_MAX gives no value.
  for (const char* text : {"", " ", "+", "+-1", "1.0", "1x", "1 2", "2147483648"}) {
    EXPECT_FALSE(ParseInt(text)) << text;
  }
  // Out-of-range values stop at the nearest limit, so -1 becomes 0 and not 65535. Fractions are
  // cut toward zero and NaN gives 0, where a plain cast would be undefined.
  EXPECT_EQ(Saturate<int>(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(Saturate<uint16_t>(-1), 0);
  EXPECT_EQ(Saturate<int64_t>(9.3e18), INT64_MAX);
  EXPECT_EQ(Saturate<int>(-1.9f), -1);
  EXPECT_EQ(Saturate<int>(NAN), 0);
}

TEST_F(TextTest, DatesAreReadInTheServersForms) {
  const DateTime leapDay = DateTime::Parse("2024-02-29 08:05:09").value();
  EXPECT_EQ(DateTime::Parse("2024/2/29 8:05:09"), leapDay);
  // The fraction is read as a part of a second, so .25 is 250 ms and not 25.
  EXPECT_EQ(DateTime::Parse("2024-02-29T08:05:09.25"), leapDay + TimeSpan::FromMilliseconds(250));
  EXPECT_EQ(DateTime::Parse("2024-02-29"), leapDay.Date());
  EXPECT_EQ(leapDay.DayOfWeek(), Weekday::Thursday);
  EXPECT_EQ(leapDay.ToString("M月d日 HH:mm"), "2月29日 08:05");
  EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:01")->ToString(), "0001-01-01 00:00:01");
  // Refused are days and months that don't exist, hour 24, an hour without minutes, a point
  // without digits, a year too large to hold and anything after the end.
  for (const char* text : {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-01-01 1",
                           "2024-01-01 1:00:00.", "99999999999-1-1", "2024-01-01x"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }

  // The test clock stands at a fixed moment, which the difference below depends on.
  EXPECT_EQ(DateTime::Now().ToString(), "2023-11-14 22:13:20");
  // From 14 November to 29 February are 107 days; the time of day is 14:08:11 earlier, which
  // leaves 106 days and 9:51:49. Hours, minutes and seconds are the remainders, not totals.
  const TimeSpan left = leapDay - DateTime::Now();
  EXPECT_EQ(Format("{0} {1} {2} {3}", left.Days(), left.Hours(), left.Minutes(), left.Seconds()),
            "106 9 51 49");
}

TEST_F(TextTest, NoTextOfARecordShowsItsSecret) {
  const Login login{.Account = "amy", .Password = "hunter2", .Items = {1, 2}, .At = Point{0.1f}};
  // The format is pinned as it is: a comma follows each element, even the last, but none follows a
  // list or a nested record. The dump names the enum value, while JSON writes its number.
  EXPECT_EQ(Dumper::DumpAsString(login),
            R"(<Login>{Account:"amy", Password:***, Items:[1, 2, ]At:<Point>{X:0.1, })"
            R"(Key:Sign, IsNew:True, })");
  EXPECT_THAT(Dumper::DumpAsString(Login{}), HasSubstr("Items:[]At:null,Key"));
  EXPECT_EQ(JsonHelper::ToJson(login),
            R"({"Account":"amy","Password":"***","Items":[1,2],"At":{"X":0.1},"Key":26,)"
            R"("IsNew":true})");

  // Every way of copying must keep the password. JSON does so only with Secrets::Keep, since its
  // default text would bring back the asterisks. Each reader calls EndInit once.
  for (const Login& copy :
       {JsonHelper::Clone(login), BsonHelper::FromBson<Login>(BsonHelper::ToBson(login)),
        JsonHelper::FromJson<Login>(JsonHelper::ToJson(login, Secrets::Keep))}) {
    EXPECT_EQ(copy.Password, "hunter2");
    EXPECT_EQ(copy.At, login.At);
    EXPECT_EQ(copy.inits, 1);
  }
}

TEST_F(TextTest, JsonMayLackKeysOrHaveOthersButNotWrongValues) {
  // The unknown key is skipped with all it contains, and the absent IsNew keeps the true it was
  // declared with.
  const auto login =
      JsonHelper::FromJson<Login>(R"({"Other":[{}],"Account":null,"At":{"X":3},"Key":2})");
  EXPECT_EQ(login.At, Point{3});
  EXPECT_EQ(login.Key, Msg::UpdatePearl);
  EXPECT_TRUE(login.IsNew);
  EXPECT_THAT((JsonHelper::FromJson<std::map<std::string, std::vector<int>>>(R"({"a":[1]})")),
              ElementsAre(testing::Pair("a", ElementsAre(1))));

  // 4294967296 is 2^32 and would turn into 0 if it were narrowed to an int. The 100,000 brackets
  // must end in the same error, not in an exhausted stack.
  for (const std::string& text : std::vector<std::string>{
           "", "{", "{} x", "[]", R"({"Items":[1.5]})", R"({"Items":[4294967296]})",
           R"({"Account":1})", std::string(100'000, '[')}) {
    EXPECT_THROW(JsonHelper::FromJson<Login>(text), FormatError) << text.substr(0, 30);
  }
}

TEST_F(TextTest, TheLayersLogExceptionsDifferently) {
  struct ScriptError : std::runtime_error, ZoHotfix::ScriptStackTrace {
    ScriptError() : runtime_error("lost"), ScriptStackTrace{"in Start"} {}
  } error;
  // Without arguments the text is no pattern, so its braces stay.
  Log::Info("{0} alone");
  Log::Warning("{0}!", 1);
  // Leaves no entry in the log.
  Log::Fatal("nothing");
  ZoHotfix::Log::VqInfo("x");
  Log::Error(error);
  // With this set, the hotfix log puts the script's own stack before the description and uses the
  // Error level; the model's call above logged the same error as an Exception.
  Define::SetScriptVm(true);
  ZoHotfix::Log::Error(error);
  EXPECT_THAT(
      std::exchange(log, {}),
      ElementsAre(FieldsAre(LogLevel::Info, "{0} alone"), FieldsAre(LogLevel::Warning, "1!"),
                  FieldsAre(LogLevel::Info, "<color=#FFFF00>x</color>"),
                  FieldsAre(LogLevel::Exception, Describe(error)),
                  FieldsAre(LogLevel::Error, "in Start \n\n " + Describe(error))));
}

TEST_F(TextTest, TheLaunchersLogFollowsItsSwitchInTheScene) {
  // Dropped, because no KwDebug is in the scene yet.
  KwDebug::LogError("before");
  const auto debug = GlobalNode().Add<KwDebug>();
  // Takes effect at the next frame and not at once, so "on" is still logged and "off" is not.
  debug->isLog = false;
  KwDebug::Log("on", "red");
  RunFrames();
  KwDebug::Log("off");
  EXPECT_THAT(log, ElementsAre(FieldsAre(LogLevel::Info, "<color=red>on</color>")));
}

}  // namespace
}  // namespace ZoModel
