#include "shell/database/sqlite_loder.h"

#include "core/kw_debug.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"

namespace KwFramework::SqliteLoder {

namespace {

void Open(const std::string& file, SQLiteConnection::Access access) {
  Global<Ref<SQLiteConnection>>() = MakeRef<SQLiteConnection>(file, access);
  KwDebug::Log("DB加载路径:" + file, "red");
}

void OpenCopyOfPackaged() {
  const std::string target = GetDBPath(Folders::Writable().string());
  const std::string source = GetDBPath(Folders::Packaged().string());
  const std::optional<std::string> bytes = ReadFile(source);
  if (!bytes) {
    Console::Error(" 第一目录DB不存在:" + target);
    Console::Error(" 第二目录DB不存在:" + source);
    return;
  }
  FileHelper::WriteAllBytes(target, *bytes);
  KwDebug::Log("拷贝DB成功:" + target, "red");
  Open(target, SQLiteConnection::Access::ReadOnly);
}

}  // namespace

std::string GetDBPath(std::string_view root, RuntimePlatform platform) {
  return IPath::Combine(root, KwApplication::GetPlatformPath(platform), DBName);
}

void LoadOnRuntime(std::string_view root) {
  Close();
  if (const std::string file = GetDBPath(root); FileHelper::Exists(file)) {
    Open(file, SQLiteConnection::Access::ReadOnly);
  } else {
    OpenCopyOfPackaged();
  }
}

void LoadOnEditor(std::string_view root, RuntimePlatform platform) {
  Close();
  const std::string file = GetDBPath(root, platform);
  FileHelper::CheckDirectory(file);
  Open(file, SQLiteConnection::Access::ReadWriteCreate);
}

void Close() {
  if (const auto connection = ExchangeConnection(nullptr)) {
    connection->Close();
  }
}

Ref<SQLiteConnection> Connection() {
  return Global<Ref<SQLiteConnection>>();
}

Ref<SQLiteConnection> ExchangeConnection(Ref<SQLiteConnection> other) {
  return std::exchange(Global<Ref<SQLiteConnection>>(), std::move(other));
}

}  // namespace KwFramework::SqliteLoder
