// Finds and opens the configuration database, of which one is open at a time.
#pragma once

#include "shell/database/sqlite_service.h"
#include "shell/kw_application.h"

namespace KwFramework {

namespace SqliteLoder {

inline constexpr std::string_view DBName = "Local.db";

std::string GetDBPath(std::string_view root, RuntimePlatform platform = KwApplication::kPlatform);

// Opens the file below `root` read-only, or else a writable folder's copy of the packaged one. It
// can be queried as soon as this returns. With neither file, that is logged and nothing is open.
void LoadOnRuntime(std::string_view root);
// For tools: opens the file for writing, and creates it when it is absent.
void LoadOnEditor(std::string_view root, RuntimePlatform platform = KwApplication::kPlatform);
void Close();

Ref<SQLiteConnection> Connection();
// Puts another connection, or none, in its place, and returns it still open.
Ref<SQLiteConnection> ExchangeConnection(Ref<SQLiteConnection> other);

}  // namespace SqliteLoder

namespace SqliteHelper {

// The service over whichever connection is open now.
inline SQLiteService DB() {
  return SQLiteService(SqliteLoder::Connection());
}

}  // namespace SqliteHelper
}  // namespace KwFramework
