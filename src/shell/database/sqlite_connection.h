// An open SQLite database. Values always reach it as bound parameters.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/text/document.h"

struct sqlite3;

namespace KwFramework {

// Every failure, use after Close among them, throws std::runtime_error.
class SQLiteConnection {
 public:
  enum class Access { ReadOnly, ReadWriteCreate };

  // The type of a column that holds lists, which are stored as JSON.
  static constexpr std::string_view kListColumn = "json text";

  SQLiteConnection(const std::string& file, Access access);

  bool IsOpen() const { return database != nullptr; }
  void Close() { database.reset(); }

  // One statement, with a value for each "?". Each row is an object with the columns by name.
  std::vector<Document> Query(const std::string& sql, std::span<const Document> values = {}) const;

 private:
  struct Closer {
    void operator()(sqlite3* open) const;
  };

  std::vector<Document> QueryHere(const std::string& sql, std::span<const Document> values) const;
  void Check(bool succeeded) const;

  std::unique_ptr<sqlite3, Closer> database;
};

}  // namespace KwFramework
