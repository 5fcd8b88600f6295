// A query whose condition is put together piece by piece:
//
//   SqliteHelper::DB().GetTableRuntime().Where("Id > {0}", 1).And().Where("Id < 9").ToSearch<Row>()
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/text/json_helper.h"
#include "shell/database/sqlite_connection.h"

namespace KwFramework {

// A table is named after its row type, and its columns after the row's fields.
template <Record Row>
std::string TableNameOf() {
  return '"' + ShortTypeName(typeid(Row)) + '"';
}

// Conditions, fields and operations are SQL that the program writes. Only values may be outside
// input.
class TableWhereQuery {
 public:
  explicit TableWhereQuery(Ref<SQLiteConnection> connection) : connection(std::move(connection)) {}

  TableWhereQuery& Where(std::string_view condition);
  // "{0}" stands for the value.
  TableWhereQuery& Where(std::string_view condition, const auto& value) {
    return WhereBound(condition, Document::From(value));
  }
  TableWhereQuery& And() { return Where("and"); }
  TableWhereQuery& Or() { return Where("or"); }

  // These replace the whole condition by one comparison with each value.
  template <class Values = std::initializer_list<int>>
  TableWhereQuery& WhereAnd(std::string_view field, std::string_view operation,
                            const Values& objs) {
    return CompareEach(field, operation, Document::From(objs).items, true);
  }
  template <class Values = std::initializer_list<int>>
  TableWhereQuery& WhereOr(std::string_view field, std::string_view operation, const Values& objs) {
    return CompareEach(field, operation, Document::From(objs).items, false);
  }

  // A whole statement, which is used when there is no condition.
  TableWhereQuery& Exec(std::string statement);

  template <Record Row>
  std::vector<Row> ToSearch(std::string_view selection = "*") const {
    std::vector<Row> rows;
    for (const Document& row : Search(TableNameOf<Row>(), selection)) {
      rows.push_back(FromDocument<Row>(row));
    }
    return rows;
  }

 private:
  TableWhereQuery& WhereBound(std::string_view condition, const Document& value);
  TableWhereQuery& CompareEach(std::string_view field, std::string_view operation,
                               std::vector<Document> objs, bool needsAll);
  std::vector<Document> Search(const std::string& table, std::string_view selection) const;

  Ref<SQLiteConnection> connection;
  std::string where;
  std::vector<Document> values;
  std::string sql;
};

}  // namespace KwFramework
