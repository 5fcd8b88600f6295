#include "app/writable_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <optional>

#include "engine/storage/folder_lock.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stores_kept_aside.h"
#include "shell/database/sqlite_loder.h"
#include "shell/kw_application.h"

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

// The user's name, as the player knows it, or the number where the system knows no name.
std::string UserName(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return found->pw_name;
  }
  return fmt::format("uid {}", user);
}

FolderRefused AnotherUsers(const fs::path& folder, uid_t owner) {
  const std::string user = UserName(owner);
  return {fmt::format("the folder {} belongs to the game of another user, {}: its lock file is "
                      "theirs; give this game a folder of its own with --data",
                      folder.string(), user),
          "这个文件夹属于另一个用户（" + user + "）的星穹猎手：" + folder.string() +
              "\n游戏不会动别人的文件夹。\n请在启动时用 --data（数据）给这个游戏另选一个文件夹。"};
}

FolderRefused InsideAnotherUsers(const fs::path& folder, const fs::path& around, uid_t owner) {
  const std::string user = UserName(owner);
  return {fmt::format("the folder {} lies inside {}, which belongs to the game of another user, "
                      "{}; give this game a folder of its own with --data",
                      folder.string(), around.string(), user),
          "这个游戏的文件夹 " + folder.string() + " 在另一个用户（" + user +
              "）的星穹猎手的文件夹里：" + around.string() +
              "\n请在启动时用 --data（数据）另选一个不在它里面的文件夹。"};
}

FolderRefused InUseAround(const fs::path& folder, const fs::path& around) {
  return {fmt::format("another game is playing on the folder {}, and {} lies inside it; close "
                      "it, or give a second game a folder of its own with --data",
                      around.string(), folder.string()),
          "另一个星穹猎手正在使用文件夹：" + around.string() + "\n这个游戏的文件夹 " +
              folder.string() +
              " 在它里面，是它的一部分。\n请先关闭那个游戏；要同时玩两个，请在启动第二个时用 "
              "--data（数据）另选一个不在它里面的文件夹。"};
}

FolderRefused InUseBelow(const fs::path& folder, const fs::path& below) {
  return {
      fmt::format("another game is playing on the folder {}, which is the Android folder of "
                  "{}; close it, or give this game another folder with --data",
                  below.string(), folder.string()),
      "另一个星穹猎手正在使用文件夹：" + below.string() + "\n它是这个游戏的文件夹 " +
          folder.string() +
          " 中游戏自己的子文件夹。\n请先关闭那个游戏，或在启动时用 --data（数据）另选一个文件夹。"};
}

// The folders around `folder` and its own Android folder, where another game may play: the
// lock of each is looked at, and none is taken.
void RequireNoGameAround(const fs::path& folder) {
  std::error_code error;
  fs::path around = fs::weakly_canonical(folder, error);
  while (!error && around.has_relative_path()) {
    around = around.parent_path();
    const Engine::LockSeen seen = Engine::LookAtTheLock(around);
    if (seen.holder == Engine::LockSeen::AGame) {
      throw InUseAround(folder, around);
    }
    if (seen.holder == Engine::LockSeen::AnotherUser) {
      throw InsideAnotherUsers(folder, around, seen.owner);
    }
  }
  const fs::path below = folder / KwFramework::KwApplication::GetPlatformPath();
  const Engine::LockSeen seen = Engine::LookAtTheLock(below);
  if (seen.holder == Engine::LockSeen::AGame) {
    throw InUseBelow(folder, below);
  }
  if (seen.holder == Engine::LockSeen::AnotherUser) {
    throw AnotherUsers(below, seen.owner);
  }
}

// What the game keeps in its folder, which a log written over it would destroy.
struct Kept {
  const char* what;
  const char* inChinese;
};

constexpr Kept kLock{"the game's lock file", "游戏的锁文件"};
constexpr Kept kLogin{"a file of the saved login", "保存的登录的文件"};
constexpr Kept kPreferences{"the preferences", "游戏的设置"};
constexpr Kept kDatabase{"the database", "游戏的数据库"};

bool IsOrExtends(std::string_view name, std::string_view kept, std::string_view joint) {
  return name == kept || (name.starts_with(kept) && name.substr(kept.size()).starts_with(joint));
}

// What the file of `folder` at `place` (relative to it) is to the game, if it keeps it.
std::optional<Kept> KeptAt(const fs::path& place) {
  namespace Credentials = Engine::Credentials;
  const std::string name = place.filename().string();
  if (place.parent_path().empty()) {
    if (name == Engine::kFolderLockName) {
      return kLock;
    }
    if (name == Engine::Preferences::kFile) {
      return kPreferences;
    }
    // The store and its key, both under the names that they are set aside as, and the mark of
    // one set aside that the player has not been told of.
    if (IsOrExtends(name, Credentials::kStoreFile, ".") ||
        IsOrExtends(name, Credentials::kKeyFile, ".") || name == Credentials::kUntoldFile) {
      return kLogin;
    }
  } else if (place.parent_path() == KwFramework::KwApplication::GetPlatformPath() &&
             IsOrExtends(name, KwFramework::SqliteLoder::DBName, "-")) {
    // Its journal too.
    return kDatabase;
  }
  return std::nullopt;
}

// Far more links than a path of the player's holds; a loop of links ends here.
constexpr int kMostLinks = 40;

// The place that a log at `file` would be written, links followed, one that leads nowhere yet
// included: the log would make the file that it names.
fs::path WhereItLeads(const fs::path& file) {
  std::error_code error;
  fs::path place = fs::absolute(file, error);
  for (int link = 0; link < kMostLinks && !error; ++link) {
    place = fs::weakly_canonical(place, error);
    std::error_code notThere;
    if (error || !fs::is_symlink(fs::symlink_status(place, notThere))) {
      break;
    }
    place = place.parent_path() / fs::read_symlink(place, error);
  }
  return place.lexically_normal();
}

// A file that exists is the kept one where it is the same file, by any name.
std::optional<std::pair<fs::path, Kept>> SameFileAs(const fs::path& log, const fs::path& folder) {
  struct stat logs{};
  if (stat(log.c_str(), &logs) != 0) {
    return std::nullopt;
  }
  for (const fs::path& within :
       {fs::path(), fs::path(KwFramework::KwApplication::GetPlatformPath())}) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / within, error)) {
      const fs::path place = within / entry.path().filename();
      const std::optional<Kept> kept = KeptAt(place);
      struct stat status{};
      if (kept && stat(entry.path().c_str(), &status) == 0 && status.st_dev == logs.st_dev &&
          status.st_ino == logs.st_ino) {
        return std::pair(entry.path(), *kept);
      }
    }
  }
  return std::nullopt;
}

FolderRefused KeptByTheGame(const fs::path& log, const fs::path& folder, const Kept& kept) {
  return {fmt::format("--log names {}, which is {} in the folder {}: the log would write over "
                      "it; give the log a file of its own, or leave --log out to write it to "
                      "tavrel.log in the folder",
                      log.string(), kept.what, folder.string()),
          "日志不能写进游戏自己的文件：" + log.string() + "\n它是文件夹 " + folder.string() +
              " 中" + kept.inChinese +
              "，写入日志会毁掉它，游戏没有动它。\n请用 --log（日志）另选一个文件，或不用 "
              "--log，日志就写到这个文件夹的 tavrel.log。"};
}

}  // namespace

void RequireALogOfItsOwn(const fs::path& log, const fs::path& folder) {
  // By its place first, as the file may not be there yet: a place outside the folder is "../…".
  if (const std::optional<Kept> kept =
          KeptAt(WhereItLeads(log).lexically_relative(WhereItLeads(folder)))) {
    throw KeptByTheGame(log, folder, *kept);
  }
  if (const auto same = SameFileAs(log, folder)) {
    throw KeptByTheGame(log, folder, same->second);
  }
}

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
  // Once before anything is made, so that nothing is left in another game's folder; once after
  // the lock, for a game that began meanwhile.
  RequireNoGameAround(folder);
  RequireWritableFolder(folder);
  const Engine::FolderLock lock = Engine::LockFolderUntilTheEnd(folder);
  switch (lock.outcome) {
    case Engine::FolderLockOutcome::HeldElsewhere:
      throw InUse(folder);
    case Engine::FolderLockOutcome::Foreign:
      throw NotALockFile(lock);
    case Engine::FolderLockOutcome::OtherUsers:
      throw AnotherUsers(folder, lock.owner);
    case Engine::FolderLockOutcome::Held:
    case Engine::FolderLockOutcome::NoLocks:
      break;
  }
  RequireNoGameAround(folder);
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
