#include "shell/database/table_where_query.h"

#include "core/kw_debug.h"

namespace KwFramework {

TableWhereQuery& TableWhereQuery::Where(std::string_view condition) {
  where.append(" ").append(condition);
  return *this;
}

TableWhereQuery& TableWhereQuery::WhereBound(std::string_view condition, const Document& value) {
  std::string text(condition);
  // Between quotes a parameter would be a plain question mark.
  for (const std::string_view placeholder : {"'{0}'", "{0}"}) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
      text.replace(at, placeholder.size(), "?");
      values.push_back(value);
    }
  }
  return Where(text);
}

TableWhereQuery& TableWhereQuery::CompareEach(std::string_view field, std::string_view operation,
                                              std::vector<Document> objs, bool needsAll) {
  values = std::move(objs);
  // The neutral first term also gives an empty list its meaning.
  where = needsAll ? " 1" : " 0";
  for (size_t i = 0; i < values.size(); ++i) {
    Where(Format("{0} {1} {2} ?", needsAll ? "and" : "or", field, operation));
  }
  return *this;
}

TableWhereQuery& TableWhereQuery::Exec(std::string statement) {
  sql = std::move(statement);
  return *this;
}

std::vector<Document> TableWhereQuery::Search(const std::string& table,
                                              std::string_view selection) const {
  std::string statement = Format("select {0} from {1}", selection, table);
  if (!where.empty()) {
    statement += " where" + where;
  } else if (!sql.empty()) {
    statement = sql;
  }
  KwDebug::Log(statement);
  return connection->Query(statement, values);
}

}  // namespace KwFramework
