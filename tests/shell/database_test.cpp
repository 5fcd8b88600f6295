/*
 * Tests the SQLite layer on a table of three pilots: how conditions are built, what a failed
 * insert leaves, and how a runtime root without a database gets one. The fixture makes the
 * database in the packaged folder. The later tests then load from the writable folder, where a
 * copy has to appear.
 */
#include <sys/stat.h>

#include <algorithm>

#include "engine/storage/files.h"
#include "shell/database/sqlite_loder.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Pilot {
  int Id = 0;
  std::string Name;
  double Speed = 0;
  bool IsAce = false;

  bool operator==(const Pilot&) const = default;

  // `self` is deduced, so one function serves both constant rows and rows being filled.
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"Id"}, self.Id);
    visit(Field{"Name"}, self.Name);
    visit(Field{"Speed"}, self.Speed);
    visit(Field{"IsAce"}, self.IsAce);
  }
};

class DatabaseTest : public Testing::EngineTest {
 protected:
  // The folders are set before the load, and the load opens the database that the table is then
  // made in.
  DatabaseTest() {
    Folders::SetPackaged(packaged.Path());
    Folders::SetWritable(writable.Path());
    SqliteLoder::LoadOnEditor(packaged.Path().string());
    SqliteHelper::DB().CreateDB<Pilot>();
    SqliteHelper::DB().InsertTable(pilots);
  }

  static TableWhereQuery Query() { return SqliteHelper::DB().GetTableRuntime(); }

  static std::vector<int> Ids(const TableWhereQuery& query) {
    std::vector<int> ids;
    for (const Pilot& pilot : query.ToSearch<Pilot>("Id")) {
      ids.push_back(pilot.Id);
    }
    return ids;
  }

  // The quote in O'Hara would end an SQL text early if names were pasted into the statement.
  const std::vector<Pilot> pilots = {{1, "阿星", 1.5, true}, {2, "O'Hara", 2}, {3, "", 3}};
  Testing::TempFolder packaged;
  Testing::TempFolder writable;
};

TEST_F(DatabaseTest, ConditionsCombineAndTheirValuesAreOnlyData) {
  // Each Where counts its placeholders from {0} again.
  EXPECT_THAT(Ids(Query().Where("Id > {0}", 1).And().Where("Speed < {0}", 2.5)), ElementsAre(2));
  // One condition for each value, joined by "and": no id is both 1 and 3.
  EXPECT_THAT(Ids(Query().WhereAnd("id", "=", {1, 3})), IsEmpty());
  // Pilot 2 is missing from the result, so WhereOr takes the place of the Where before it.
  EXPECT_THAT(Ids(Query().Where("Id = {0}", 2).WhereOr("id", "=", {1, 3})), ElementsAre(1, 3));
  EXPECT_THAT(Ids(Query().Exec("select * from Pilot order by Id desc")), ElementsAre(3, 2, 1));

  EXPECT_THAT(Ids(Query().Where("Name = '{0}'", "O'Hara")), ElementsAre(2));
  // Pasted into the statement, this value would match all the rows; as data it is a name that
  // nobody has.
  EXPECT_THAT(Ids(Query().Where("Name = {0}", "x' or '1'='1")), IsEmpty());
}

TEST_F(DatabaseTest, AFailedInsertLeavesNoRowBehind) {
  // Pilot 4 would fit, but Id 1 is taken, and the batch succeeds or fails as a whole.
  EXPECT_THROW(SqliteHelper::DB().InsertTable<Pilot>({{4}, {1}}), std::runtime_error);
  EXPECT_EQ(SqliteHelper::DB().GetTable<Pilot>(), pilots);
}

TEST_F(DatabaseTest, ARootWithoutTheFileGetsAReadOnlyCopyAtOnce) {
  SqliteLoder::Close();
  EXPECT_THROW(SqliteHelper::DB().GetTable<Pilot>(), std::runtime_error);

  SqliteLoder::LoadOnRuntime(writable.Path().string());
  EXPECT_EQ(SqliteHelper::DB().GetTable<Pilot>(), pilots);
  EXPECT_TRUE(exists(writable.Path() / "Android/Local.db"));
  EXPECT_THROW(SqliteHelper::DB().Insert(Pilot{4}), std::runtime_error);

  // Now neither folder has the file. The load logs one error for each and leaves the database
  // closed instead of throwing.
  remove_all(packaged.Path());
  SqliteLoder::LoadOnRuntime(packaged.Path().string());
  EXPECT_TRUE(SqliteHelper::DB().IsClose());
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("第一目录DB不存在"), HasSubstr("第二目录DB不存在")));
}

TEST_F(DatabaseTest, AFifoInTheCopysPlaceIsLoggedAndReplacedByTheCopy) {
  const std::filesystem::path copy = writable.Path() / "Android/Local.db";
  std::filesystem::create_directories(copy.parent_path());
  // Opening a FIFO for reading waits for a writer, so the loader has to look at the kind of file
  // first or the test would hang.
  ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0);
  SqliteLoder::LoadOnRuntime(writable.Path().string());
  EXPECT_EQ(SqliteHelper::DB().GetTable<Pilot>(), pilots);
  EXPECT_TRUE(std::filesystem::is_regular_file(copy));
  EXPECT_TRUE(std::ranges::any_of(log, [&](const Testing::LogEntry& entry) {
    return entry.text == copy.string() + " is not a regular file, so it is read as a missing one";
  }));
}

}  // namespace
}  // namespace KwFramework
