#include "shell/update/first_run_copy.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/kw_debug.h"
#include "core/text/format.h"
#include "engine/background/background.h"
#include "engine/clock.h"
#include "engine/storage/files.h"
#include "engine/web/web.h"
#include "shell/files/file_helper.h"
#include "shell/update/off_the_games_thread.h"

namespace KwFramework::VersionContorller {

namespace {

// The first line says what the player can do: wait for the network, or install the game again.
constexpr std::string_view kDamagedInstallation = "安装已损坏，";
constexpr std::string_view kReinstall = "请重新安装游戏";
constexpr std::string_view kServerHasItWrong = "服务器上的文件也不符，请重新安装游戏";
constexpr std::string_view kServerUnreachable = "无法从服务器取回，请检查网络或重新安装游戏";
// The first bytes of every SQLite database.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

// What became of a packaged file. A damaged one (not as listed, or not read) is left off the
// device; one that could not be written says why.
enum class Placed : char { Linked, Copied, Damaged, Failed };

struct Placing {
  Placed placed = Placed::Failed;
  std::string failure;
};

// Whoever opens a database for writing writes it in place, which must never reach the package.
bool IsDatabase(std::string_view bytes) {
  return bytes.starts_with(kDatabaseHeader);
}

// The file's bytes where they are as listed.
std::optional<std::string> ReadPackaged(const std::string& address, const AssetItem& item) {
  try {
    BeforeFileCall(address);
    std::optional<std::string> bytes = ReadFile(address);
    return bytes && IsAsListed(*bytes, item) ? bytes : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

// What the readers of the package share, which a reader left behind at teardown keeps.
struct Reading {
  Reading(std::string packaged, std::string localRoot, std::vector<AssetItem> items, size_t from)
      : packaged(std::move(packaged)),
        localRoot(std::move(localRoot)),
        items(std::move(items)),
        promises(this->items.size()),
        next(from) {
    for (std::promise<Placing>& promise : promises) {
      placed.push_back(promise.get_future().share());
    }
  }

  // Game thread only.
  static void StartReaders(const std::shared_ptr<Reading>& reading) {
    while (reading->readers < Readers()) {
      const Pending<int> started = Background::Run([reading](const std::stop_token& stop) {
        reading->ReadAhead(stop);
        return 0;
      });
      if (!started.IsValid()) {
        return;
      }
      ++reading->readers;
    }
  }

  void ReadAhead(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const size_t index = next++;
      if (index >= items.size()) {
        return;
      }
      Placing placing;
      try {
        placing.placed = PlaceHere(items[index]);
      } catch (const std::exception& error) {
        placing.failure = error.what();
      } catch (...) {
        placing.placed = Placed::Damaged;
      }
      promises[index].set_value(std::move(placing));
    }
  }

  // The bytes already read are the ones copied: a database, or where the two folders cannot share
  // the file.
  Placed PlaceHere(const AssetItem& item) const {
    const std::string address = PlatformFile(packaged, item.HashName);
    const std::optional<std::string> bytes = ReadPackaged(address, item);
    if (!bytes) {
      return Placed::Damaged;
    }
    if (!IsDatabase(*bytes)) {
      bool isLinked = false;
      PutOnDevice(localRoot, item, [&](const std::string& relative) {
        isLinked = LinkFileBelow(localRoot, relative, address);
      });
      if (isLinked) {
        return Placed::Linked;
      }
    }
    KeepOnDevice(localRoot, item, *bytes);
    return Placed::Copied;
  }

  const std::string packaged;
  const std::string localRoot;
  const std::vector<AssetItem> items;
  std::vector<std::promise<Placing>> promises;
  std::vector<std::shared_future<Placing>> placed;
  // The first file that no reader has taken.
  std::atomic<size_t> next;
  // Those that have been given a thread.
  size_t readers = 0;
};

// The packaged files of a list, each read for its digest and put on the device by readers on
// worker threads, which take the files in the list's order. The game's thread takes what they have
// done in that order; for a file that a reader holds it waits over frames, and it never reads or
// writes a file itself. A reader whose thread cannot be had now is sought again at the next frame,
// so the copy goes on once the workers are free. Teardown stops the readers between files.
class PackageReaders {
 public:
  PackageReaders(std::string packaged, std::string localRoot, std::vector<AssetItem> items,
                 size_t from)
      : reading(std::make_shared<Reading>(std::move(packaged), std::move(localRoot),
                                          std::move(items), from)) {
    Reading::StartReaders(reading);
  }
  PackageReaders(const PackageReaders&) = delete;
  // The readers stop after the file that they are on.
  ~PackageReaders() { reading->next = reading->items.size(); }

  // Until the file at `index` is on the device or found damaged, for a routine.
  class Waiting {
   public:
    // Within what is left of the frame's wait.
    bool IsDone() const {
      Reading::StartReaders(reading);
      return reading->placed.at(index).wait_for(WaitLeftInFrame()) == kReady;
    }
    // Throws where the file could not be written.
    Placed Result() const {
      const Placing& placing = reading->placed.at(index).get();
      if (placing.placed == Placed::Failed) {
        throw std::runtime_error(placing.failure);
      }
      return placing.placed;
    }

   private:
    friend class PackageReaders;
    static constexpr auto kReady = std::future_status::ready;

    std::shared_ptr<Reading> reading;
    size_t index = 0;
  };

  Waiting Place(size_t index) const {
    Waiting waiting;
    waiting.reading = reading;
    waiting.index = index;
    return waiting;
  }

 private:
  std::shared_ptr<Reading> reading;
};

class CopyRun final : public Run {
 public:
  explicit CopyRun(std::string serverUrl)
      : Run(kWording, Folders::Packaged(), Folders::Writable()), serverUrl(std::move(serverUrl)) {}

 private:
  static constexpr Wording kWording{"streamingAssetsPath:",
                                    "streamingAssets资源配置:",
                                    "streamingAssets解压成功：",
                                    "streamingAssets解压失败:",
                                    "不用解压",
                                    /*namesFailedSource=*/true};

  Routine Fetch(std::string address) override {
    fetched = co_await OffTheGamesThread<std::string>([address] {
      BeforeFileCall(address);
      return FileHelper::ReadAllBytes(address);
    });
  }

  std::function<Choice()> Chooser(AssetConfig offered) const override {
    return [assets = std::move(offered.Assets)] { return Choice{.chosen = assets}; };
  }

  // A frame takes the files that are ready until it has spent its share. The first file waits for
  // the frame after the first report, so that the bar is seen to start, and the readers begin
  // before.
  Routine FetchFile(AssetItem item) override {
    if (!readers) {
      readers.emplace(source, localRoot, work.curDownloadList, work.curDonloadIndex);
      co_await NextFrame();
    } else if (Clock::FrameWallSeconds() >= kRunSecondsAFrame) {
      co_await NextFrame();
    }
    const PackageReaders::Waiting waiting = readers->Place(work.curDonloadIndex);
    if (!waiting.IsDone()) {
      co_await waiting;
    }
    const std::string address = PlatformFile(source, item.HashName);
    if (waiting.Result() == Placed::Damaged) {
      KwDebug::LogError("安装包中的文件已损坏: " + address);
      co_await FetchFromServer(item);
      co_return;
    }
    KwDebug::LogFormat("{0}{1}", kWording.fetched, address);
    JustCopied& copied = Global<JustCopied>();
    if (copied.folder != localRoot) {
      copied = {.folder = localRoot};
    }
    copied.files[{item.HashName, item.LocalPath}] = true;
  }

  // A packaged file that is not as listed has been damaged since it was installed; the file server
  // keeps the same file under the same name.
  Routine FetchFromServer(AssetItem item) {
    std::string_view advice = kReinstall;
    std::string reason = "没有文件服务器";
    if (!serverUrl.empty()) {
      const std::string address = PlatformFile(serverUrl, item.HashName);
      WebResponse answer = co_await Web::Get(address);
      if (answer.Succeeded() && co_await KeepIfAsListed(localRoot, item, std::move(answer.body))) {
        KwDebug::LogFormat("{0}{1}", kWording.fetched, address);
        co_return;
      }
      advice = answer.Succeeded() ? kServerHasItWrong : kServerUnreachable;
      reason = answer.Succeeded() ? "校验不符" : answer.error;
    }
    throw std::runtime_error(
        Format("{0}{1}\n{2} ({3})", kDamagedInstallation, advice, item.LocalPath, reason));
  }

  // Where a damaged packaged file can be had again.
  const std::string serverUrl;
  // From the first file on.
  std::optional<PackageReaders> readers;
};

}  // namespace

Ref<Run> FirstRunCopy(std::string serverUrl) {
  return MakeRef<CopyRun>(std::move(serverUrl));
}

}  // namespace KwFramework::VersionContorller
