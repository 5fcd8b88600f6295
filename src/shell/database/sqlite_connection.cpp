#include "shell/database/sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

#include "core/text/json_helper.h"
#include "engine/background/awaited_disk.h"

namespace KwFramework {

namespace {

using Kind = Document::Kind;

int Bind(sqlite3_stmt* statement, int position, const Document& value) {
  switch (value.kind) {
    case Kind::Null:
      return sqlite3_bind_null(statement, position);
    case Kind::Bool:
    case Kind::Integer:
      return sqlite3_bind_int64(statement, position, value.integer);
    case Kind::Real:
      return sqlite3_bind_double(statement, position, value.real);
    case Kind::List: {
      const std::string json = WriteJson(value);
      return sqlite3_bind_text64(statement, position, json.data(), json.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    default:
      value.Expect(Kind::Text);
      return sqlite3_bind_text64(statement, position, value.text.data(), value.text.size(), nullptr,
                                 SQLITE_UTF8);
  }
}

Document ReadColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return Document();
    case SQLITE_INTEGER: {
      const int64_t number = sqlite3_column_int64(statement, column);
      // SQLite has no truth values, but keeps the type that the column was declared with.
      const bool isBool =
          sqlite3_stricmp(sqlite3_column_decltype(statement, column), "boolean") == 0;
      return isBool ? Document::From(number != 0) : Document::From(number);
    }
    case SQLITE_FLOAT:
      return Document::From(sqlite3_column_double(statement, column));
    default: {
      const unsigned char* text = sqlite3_column_text(statement, column);
      return Document::From(std::string(text, text + sqlite3_column_bytes(statement, column)));
    }
  }
}

}  // namespace

void SQLiteConnection::Closer::operator()(sqlite3* open) const {
  sqlite3_close(open);
}

SQLiteConnection::SQLiteConnection(const std::string& file, Access access) {
  const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* opened = nullptr;
  const int result =
      Engine::Awaited([&] { return sqlite3_open_v2(file.c_str(), &opened, flags, nullptr); });
  database.reset(opened);
  Check(result == SQLITE_OK);
}

// The pages that a query needs come from the disk as it steps.
std::vector<Document> SQLiteConnection::Query(const std::string& sql,
                                              std::span<const Document> values) const {
  return Engine::Awaited([&] { return QueryHere(sql, values); });
}

std::vector<Document> SQLiteConnection::QueryHere(const std::string& sql,
                                                  std::span<const Document> values) const {
  sqlite3_stmt* prepared = nullptr;
  Check(IsOpen() &&
        sqlite3_prepare_v2(database.get(), sql.c_str(), -1, &prepared, nullptr) == SQLITE_OK);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, sqlite3_finalize);
  int position = 0;
  for (const Document& value : values) {
    Check(Bind(prepared, ++position, value) == SQLITE_OK);
  }

  std::vector<Document> rows;
  int step = sqlite3_step(prepared);
  for (; step == SQLITE_ROW; step = sqlite3_step(prepared)) {
    Document& row = rows.emplace_back(Kind::Object);
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      const Document value = ReadColumn(prepared, column);
      const char* type = sqlite3_column_decltype(prepared, column);
      const bool isList = value.kind == Kind::Text && type && type == kListColumn;
      row.Add(sqlite3_column_name(prepared, column), isList ? ParseJson(value.text) : value);
    }
  }
  Check(step == SQLITE_DONE);
  return rows;
}

void SQLiteConnection::Check(bool succeeded) const {
  if (!succeeded) {
    throw std::runtime_error(IsOpen() ? sqlite3_errmsg(database.get()) : "the database is closed");
  }
}

}  // namespace KwFramework
