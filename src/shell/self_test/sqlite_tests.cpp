// The self-tests of the configuration database. They work on a scratch file, while the game's own
// connection is set aside.
#include <algorithm>
#include <optional>

#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/temp_folder.h"
#include "shell/database/sqlite_loder.h"
#include "shell/self_test/unit_test.h"

namespace KwFramework::UnitTest {

namespace {

constexpr int kLast = 10000;

// Its fields cover numbers, text and lists of both, so storing and reading back a row exercises
// each of these.
struct APITestHero {
  double Id = 1;
  std::string Name = "xx";
  std::string Level;
  double StarLevel = 1;
  double NextLevel = 1;
  std::vector<std::string> AttributeName;
  std::vector<double> AttributeValue;
  std::vector<double> Skills;

  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
    visit(Field{"Level"}, self.Level);
    visit(Field{"StarLevel"}, self.StarLevel);
    visit(Field{"NextLevel"}, self.NextLevel);
    visit(Field{"AttributeName"}, self.AttributeName);
    visit(Field{"AttributeValue"}, self.AttributeValue);
    visit(Field{"Skills"}, self.Skills);
  }
};

// Making one takes the game's connection out of SqliteLoder and keeps it here until Close hands it
// back.
struct Scratch {
  TempFolder folder;
  Ref<SQLiteConnection> live = SqliteLoder::ExchangeConnection(nullptr);
};

TableWhereQuery Heroes() {
  return SqliteHelper::DB().GetTableRuntime();
}

// Compares the ids in order and in number, so a surplus row fails too, and an empty list demands
// no rows. The rows are logged first, to be seen even when the check fails.
void ExpectIds(const TableWhereQuery& query, const std::vector<double>& expected) {
  const auto heroes = query.ToSearch<APITestHero>();
  Console::Info(JsonHelper::ToJson(heroes));
  Assert::IsTrue(std::ranges::equal(heroes, expected, {}, &APITestHero::Id));
}

void Insert() {
  // Must precede LoadOnEditor: building the Scratch sets the game's connection aside, and its
  // folder receives the new database. The queries below count on exactly the ids 1, 2 and 3.
  const Scratch& scratch = Global<std::optional<Scratch>>().emplace();
  SqliteLoder::LoadOnEditor(scratch.folder.Path().string());
  SqliteHelper::DB().CreateDB<APITestHero>();
  SqliteHelper::DB().InsertTable<APITestHero>({{.Id = 1}, {.Id = 2}, {.Id = 3}});
}

void Select() {
  ExpectIds(Heroes().Where("id = 1"), {1});
}

void SelectOrAnd() {
  ExpectIds(Heroes().Where("id > 1").And().Where("id < 3"), {2});
  ExpectIds(Heroes().Where("id = 1").Or().Where("id = 3"), {1, 3});
}

// The list becomes one condition per value, joined by AND. No row has an id of both 1 and 2, so
// nothing is found.
void WhereAnd() {
  ExpectIds(Heroes().WhereAnd("id", "=", {1, 2}), {});
}

// The same expansion joined by OR, which finds 2 and 3.
void WhereOr() {
  ExpectIds(Heroes().WhereOr("id", "=", {2, 3}), {2, 3});
}

void Close() {
  // Empty if Insert never ran, and then the game's connection was never moved. Otherwise the
  // scratch database is closed first, the game's connection put back next, and the folder dropped
  // last, when nothing has its file open.
  if (auto& scratch = Global<std::optional<Scratch>>()) {
    SqliteLoder::Close();
    SqliteLoder::ExchangeConnection(scratch->live);
    scratch.reset();
  }
}

}  // namespace

TestClass SqliteTests() {
  return {"Tests.APITest_Sqlite",
          "数据库测试",
          {
              {"Insert", "初始化数据库", Insert},
              {"Select", "单条件查询", Select},
              {"Select_OR_And", "Or And语句查询", SelectOrAnd},
              {"MultiSelect_WhereAnd", "Where and 批量查询", WhereAnd},
              {"MultiSelect_WhereOr", "Where or 批量查询", WhereOr},
              {"Close", "关闭", Close, kLast},
          }};
}

}  // namespace KwFramework::UnitTest
