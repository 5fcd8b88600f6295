// Tables of records (see core/fields.h) over one connection. Without an open one, all of it throws.
#pragma once

#include "shell/database/table_where_query.h"

namespace KwFramework {

class SQLiteService {
 public:
  explicit SQLiteService(Ref<SQLiteConnection> connection) : connection(std::move(connection)) {}

  bool IsClose() const { return !connection || !connection->IsOpen(); }

  // Every row, in the table's order.
  template <Record Row>
  std::vector<Row> GetTable() const {
    return GetTableRuntime().ToSearch<Row>();
  }
  TableWhereQuery GetTableRuntime() const { return TableWhereQuery(connection); }

  // Drops the table if it is there. A field "Id" becomes the primary key.
  template <Record Row>
  void CreateDB() const {
    CreateTable(TableNameOf<Row>(), Document::From(Row()));
  }

  template <Record Row>
  void Insert(const Row& row) const {
    InsertRows(TableNameOf<Row>(), {Document::From(row)});
  }
  // All of them, or none.
  template <Record Row>
  void InsertTable(const std::vector<Row>& rows) const {
    InsertRows(TableNameOf<Row>(), Document::From(rows).items);
  }

 private:
  void CreateTable(const std::string& table, const Document& sample) const;
  void InsertRows(const std::string& table, const std::vector<Document>& rows) const;

  Ref<SQLiteConnection> connection;
};

}  // namespace KwFramework
