// What the desktop program says when a folder of its own cannot be written.
#include "app/writable_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/log_file.h"
#include "engine/storage/files.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/temp_folder.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The claim of `folder` is refused, naming it with `line` on standard error and `words` to the
// player, with the way out.
void ExpectClaimRefused(const fs::path& folder, const char* line, const char* words) {
  try {
    ClaimWritableFolder(folder);
    ADD_FAILURE() << "claimed";
  } catch (const FolderRefused& refused) {
    EXPECT_THAT(refused.what(), HasSubstr(line));
    EXPECT_THAT(refused.what(), HasSubstr(folder.string()));
    EXPECT_THAT(refused.ForPlayer(), HasSubstr(words));
    EXPECT_THAT(refused.ForPlayer(), HasSubstr(folder.string()));
    EXPECT_THAT(refused.ForPlayer(), HasSubstr("--data（数据）"));
  }
}

std::string ReasonOf(const std::function<void()>& start) {
  try {
    start();
  } catch (const fs::filesystem_error& error) {
    return DescribeUnwritable(error);
  }
  return "started";
}

TEST(WritableFolderTest, AFolderOrLogThatCannotBeWrittenIsRefusedWithItsPlaceAndReason) {
  const Engine::TempFolder temp;
  const fs::path file = temp.Path() / "a file";
  Engine::WriteFileAtomically(file, "");
  const fs::path readOnly = temp.Path() / "read-only";
  fs::create_directories(readOnly);
  chmod(readOnly.c_str(), 0500);
  const fs::path unread = temp.Path() / "unread";
  ASSERT_EQ(mkfifo(unread.c_str(), 0600), 0);

  struct Case {
    const char* what;
    std::function<void()> start;
    fs::path shown;
    const char* reason;
  };
  const Case cases[] = {
      {"a data folder below a file", [&] { RequireWritableFolder(file / "data"); }, file / "data",
       "路径中有一项不是文件夹"},
      {"a folder in the log's place", [&] { LogTo(temp.Path(), LogName::Chosen); }, temp.Path(),
       "这里是一个文件夹，不是文件"},
      {"a FIFO that nobody reads", [&] { LogTo(unread, LogName::Chosen); }, unread,
       "没有程序在读取这个管道"},
      {"a folder of the owner's that is read-only", [&] { RequireWritableFolder(readOnly); },
       readOnly, "没有写入的权限"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (geteuid() == 0 && test.shown == readOnly) {
      continue;  // nothing is read-only to root
    }
    const std::string reason = ReasonOf(test.start);
    EXPECT_THAT(reason, HasSubstr("游戏无法写入：" + test.shown.string() + "\n"));
    EXPECT_THAT(reason, HasSubstr(std::string("原因：") + test.reason + "。"));
    EXPECT_THAT(reason, HasSubstr("--data"));
  }
  EXPECT_EQ(ReasonOf([&] { RequireWritableFolder(temp.Path() / "new/data"); }), "started");
  EXPECT_TRUE(fs::is_directory(temp.Path() / "new/data"));
  chmod(readOnly.c_str(), 0700);
}

// The box's words for a second game, and for a lock file that is not the game's: the folder, why,
// and that --data gives another folder.
TEST(WritableFolderTest, ASecondGameOrAForeignLockFileIsRefusedWithTheFolderAndAWayOut) {
  const Engine::TempFolder temp;
  const fs::path data = temp.Path() / "new/data";
  const fs::path other = temp.Path() / "other";
  ClaimWritableFolder(data);
  fs::create_directories(other);
  ASSERT_EQ(mkfifo((other / Engine::kFolderLockName).c_str(), 0600), 0);
  struct Case {
    fs::path folder;
    const char* line;
    const char* words;
  };
  const Case cases[] = {
      {data, "another game is playing on the folder", "另一个星穹猎手正在使用这个文件夹："},
      {other, "is a FIFO, not the game's lock file", "是一个管道，不是游戏自己的锁文件"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    ExpectClaimRefused(test.folder, test.line, test.words);
  }
}

// A folder inside one that a live game holds is that game's, and so is a folder whose Android
// folder a game holds; a folder whose lock is another user's is that user's game's. Each is
// refused before anything is made there, and a lock left by a game that has ended refuses none.
TEST(WritableFolderTest, AFolderOfAnotherLiveGameOrOfAnotherUsersIsRefusedUntouched) {
  const Engine::TempFolder temp;
  const fs::path held = temp.Path() / "held";
  const fs::path android = temp.Path() / "android";
  const fs::path others = temp.Path() / "another user's";
  for (const fs::path& folder : {held, android / "Android"}) {
    fs::create_directories(folder);
    ASSERT_EQ(Engine::LockFolderUntilTheEnd(folder).outcome, Engine::FolderLockOutcome::Held);
  }
  const bool canGiveAway = geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  fs::create_directories(others);
  Engine::WriteFileAtomically(others / Engine::kFolderLockName, "");
  if (canGiveAway) {
    ASSERT_EQ(chown((others / Engine::kFolderLockName).c_str(), kNobody, kNobody), 0);
  }
  struct Case {
    fs::path folder;
    const char* line;
    const char* words;
    bool needsRoot = false;
  };
  const Case cases[] = {
      {held / "a/b", "another game is playing on the folder", "另一个星穹猎手正在使用文件夹："},
      {android, "which is the Android folder of", "中游戏自己的子文件夹"},
      {others, "belongs to the game of another user", "这个文件夹属于另一个用户", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.folder);
    if (test.needsRoot && !canGiveAway) {
      continue;  // only root can give a file to another user
    }
    const bool wasThere = fs::exists(test.folder);
    ExpectClaimRefused(test.folder, test.line, test.words);
    EXPECT_EQ(fs::exists(test.folder), wasThere);
    EXPECT_FALSE(fs::exists(test.folder / Engine::kFolderLockName) && test.folder != others);
  }
  // A game that has ended there (another user's too, where its lock can be looked at), one
  // beside, or one that plays in a sub-folder that is not the Android folder, keeps no game out.
  Engine::WriteFileAtomically(temp.Path() / "ended" / Engine::kFolderLockName, "");
  ClaimWritableFolder(temp.Path() / "ended/a");
  if (canGiveAway) {
    ClaimWritableFolder(others / "a");
  }
  ClaimWritableFolder(temp.Path() / "beside");
  fs::create_directories(temp.Path() / "around/elsewhere");
  ASSERT_EQ(Engine::LockFolderUntilTheEnd(temp.Path() / "around/elsewhere").outcome,
            Engine::FolderLockOutcome::Held);
  ClaimWritableFolder(temp.Path() / "around");
}

// Whatever name it is given, a log never writes over a file that the game keeps: by its place,
// where the file is not there yet, and as the same file, by a link or a second name.
TEST(WritableFolderTest, ALogThatWouldWriteOverAFileOfTheGamesIsRefused) {
  const Engine::TempFolder temp;
  const fs::path data = temp.Path() / "data";
  const fs::path elsewhere = temp.Path() / "elsewhere";
  fs::create_directories(data / "Android");
  fs::create_directories(elsewhere);
  Engine::WriteFileAtomically(data / "preferences.json", "{}");
  Engine::WriteFileAtomically(data / "credentials.key", "key");
  Engine::WriteFileAtomically(data / "Android/Local.db", "db");
  fs::create_symlink(data / "preferences.json", elsewhere / "to the preferences");
  fs::create_symlink(data / "credentials.bin", elsewhere / "to a store not there yet");
  fs::create_symlink(elsewhere / "to a store not there yet", elsewhere / "to that link");
  fs::create_hard_link(data / "credentials.key", elsewhere / "second name of the key");
  fs::create_directory_symlink(data / "Android", elsewhere / "android");
  struct Case {
    fs::path log;
    const char* what;
  };
  const Case refused[] = {
      {data / Engine::kFolderLockName, "the game's lock file"},
      {data / "credentials.bin", "a file of the saved login"},
      {data / "credentials.key", "a file of the saved login"},
      {data / "credentials.bin.damaged-2", "a file of the saved login"},
      {data / "credentials.key.unopened", "a file of the saved login"},
      {data / "credentials.untold", "a file of the saved login"},
      {data / "preferences.json", "the preferences"},
      {data / "Android/Local.db", "the database"},
      {data / "Android/Local.db-journal", "the database"},
      {elsewhere / "../data/./preferences.json", "the preferences"},
      {elsewhere / "to the preferences", "the preferences"},
      {elsewhere / "to that link", "a file of the saved login"},
      {elsewhere / "second name of the key", "a file of the saved login"},
      {elsewhere / "android/Local.db", "the database"},
  };
  for (const Case& test : refused) {
    SCOPED_TRACE(test.log);
    try {
      RequireALogOfItsOwn(test.log, data);
      ADD_FAILURE() << "allowed";
    } catch (const FolderRefused& refusal) {
      EXPECT_THAT(refusal.what(), HasSubstr("--log names " + test.log.string() + ", which is " +
                                            test.what + " in the folder " + data.string()));
      EXPECT_THAT(refusal.ForPlayer(),
                  HasSubstr("日志不能写进游戏自己的文件：" + test.log.string()));
      EXPECT_THAT(refusal.ForPlayer(), HasSubstr("--log（日志）"));
    }
  }
  EXPECT_FALSE(fs::exists(data / "credentials.bin"));
  EXPECT_FALSE(fs::exists(data / Engine::kFolderLockName));
  for (const fs::path& log :
       {data / "tavrel.log", data / "credentials", data / "credentials.binary",
        data / "Android/preferences.json", data / "Android/credentials.bin", data / "Local.db",
        elsewhere / "preferences.json"}) {
    EXPECT_NO_THROW(RequireALogOfItsOwn(log, data)) << log;
  }
}

// A folder given relative (`--data w1`) is named from the root in the texts, as the player can find
// it again; a link on the way stays the link that the player named.
TEST(WritableFolderTest, AFolderGivenRelativeIsNamedFromTheRoot) {
  const Engine::TempFolder temp;
  fs::create_directories(temp.Path() / "real");
  fs::create_directory_symlink(temp.Path() / "real", temp.Path() / "link");
  const fs::path current = fs::current_path();
  fs::current_path(temp.Path());
  const std::pair<fs::path, fs::path> cases[] = {
      {"w1", temp.Path() / "w1"},
      {"./link/./w1/", temp.Path() / "link/w1"},
      {"link/../w1", temp.Path() / "link/../w1"},
      {temp.Path() / "w1", temp.Path() / "w1"},
  };
  for (const auto& [given, shown] : cases) {
    EXPECT_EQ(FromTheRoot(given), shown) << given;
  }
  fs::current_path(current);
}

}  // namespace
}  // namespace App
