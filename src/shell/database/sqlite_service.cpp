#include "shell/database/sqlite_service.h"

#include <fmt/format.h>

namespace KwFramework {

namespace {

std::string_view ColumnType(const Document& field) {
  switch (field.kind) {
    case Document::Kind::Bool:
      return "boolean";
    case Document::Kind::Integer:
      return "integer";
    case Document::Kind::Real:
      return "real";
    case Document::Kind::List:
      return SQLiteConnection::kListColumn;
    default:
      return "text";
  }
}

}  // namespace

void SQLiteService::CreateTable(const std::string& table, const Document& sample) const {
  std::vector<std::string> columns;
  for (const std::string& name : sample.keys) {
    columns.push_back(fmt::format(R"("{}" {}{})", name, ColumnType(*sample.Find(name)),
                                  name == "Id" ? " primary key" : ""));
  }
  connection->Query("drop table if exists " + table);
  connection->Query(fmt::format("create table {} ({})", table, fmt::join(columns, ", ")));
}

void SQLiteService::InsertRows(const std::string& table, const std::vector<Document>& rows) const {
  connection->Query("begin");
  try {
    for (const Document& row : rows) {
      const std::vector<char> parameters(row.keys.size(), '?');
      connection->Query(fmt::format(R"(insert into {} ("{}") values ({}))", table,
                                    fmt::join(row.keys, R"(", ")"), fmt::join(parameters, ", ")),
                        row.items);
    }
  } catch (...) {
    connection->Query("rollback");
    throw;
  }
  connection->Query("commit");
}

}  // namespace KwFramework
