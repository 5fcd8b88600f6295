#include "app/writable_folder.h"

#include <unistd.h>

#include <cerrno>

namespace App {
namespace {

namespace fs = std::filesystem;

std::string ReasonFor(const std::error_code& error) {
  switch (error.value()) {
    case EACCES:
    case EPERM:
      return "没有写入的权限";
    case EROFS:
      return "它所在的磁盘只能读取";
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满";
    case ENOTDIR:
      return "路径中有一项不是文件夹";
    case EISDIR:
      return "这里是一个文件夹，不是文件";
    case ENOENT:
      return "路径中有一项不存在，也无法创建";
    case ENXIO:
      return "没有程序在读取这个管道";
    default:
      return "系统说：" + error.message();
  }
}

}  // namespace

void RequireWritableFolder(const fs::path& folder) {
  fs::create_directories(folder);
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    const std::error_code error(errno, std::generic_category());
    throw fs::filesystem_error("cannot write", folder, error);
  }
}

std::string DescribeUnwritable(const fs::filesystem_error& error) {
  return "游戏无法写入：" + error.path1().string() + "\n原因：" + ReasonFor(error.code()) +
         "。\n请检查这个位置的权限和磁盘空间，或在启动时用 --data（数据）或 --log（日志）另选一个"
         "位置。";
}

}  // namespace App
