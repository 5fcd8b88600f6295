#include "app/writable_folder.h"

#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>

#include "engine/storage/folder_lock.h"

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

std::string_view InChinese(Engine::ForeignLockFile foreign) {
  using enum Engine::ForeignLockFile;
  switch (foreign) {
    case None:
      return "游戏自己的锁文件";
    case Link:
      return "一个链接";
    case SecondName:
      return "另一个文件的第二个名字";
    case Fifo:
      return "一个管道";
    case Folder:
      return "一个文件夹";
    case Socket:
      return "一个套接字";
    case Device:
      return "一个设备";
  }
  return "别的东西";
}

FolderRefused InUse(const fs::path& folder) {
  return {
      fmt::format("another game is playing on the folder {}; close it, or give a second game "
                  "a folder of its own with --data",
                  folder.string()),
      "另一个星穹猎手正在使用这个文件夹：" + folder.string() +
          "\n同一个文件夹一次只能由一个游戏使用。\n请先关闭那个游戏；要同时玩两个，请在启动第二个"
          "时用 --data（数据）给它另选一个文件夹。"};
}

FolderRefused NotALockFile(const Engine::FolderLock& lock) {
  return {fmt::format("{} is {}, not the game's lock file, so the folder cannot be kept to one "
                      "game; remove it, or give the game another folder with --data",
                      lock.file.string(), Engine::Describe(lock.foreign)),
          "游戏无法锁定它的文件夹：" + lock.file.parent_path().string() + "\n原因：其中的 " +
              lock.file.filename().string() + " 是" + std::string(InChinese(lock.foreign)) +
              "，不是游戏自己的锁文件，游戏没有动它。\n"
              "请在游戏关闭时删除它，或在启动时用 --data（数据）另选一个文件夹。"};
}

}  // namespace

fs::path FromTheRoot(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  if (error || folder.empty()) {
    return folder;
  }
  fs::path steps;
  for (const fs::path& step : absolute) {
    if (step != "." && !step.empty()) {
      steps /= step;
    }
  }
  return steps;
}

void ClaimWritableFolder(const fs::path& folder) {
  RequireWritableFolder(folder);
  const Engine::FolderLock lock = Engine::LockFolderUntilTheEnd(folder);
  switch (lock.outcome) {
    case Engine::FolderLockOutcome::HeldElsewhere:
      throw InUse(folder);
    case Engine::FolderLockOutcome::Foreign:
      throw NotALockFile(lock);
    case Engine::FolderLockOutcome::Held:
    case Engine::FolderLockOutcome::NoLocks:
      break;
  }
}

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
