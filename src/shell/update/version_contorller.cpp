#include "shell/update/version_contorller.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "core/kw_debug.h"
#include "core/text/format.h"
#include "engine/background/background.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/web/web.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"
#include "shell/ienumerator_tool.h"
#include "shell/kw_application.h"

namespace KwFramework::VersionContorller {

namespace {

constexpr int kNotFound = 404;
constexpr std::string_view kRefused = "版本文件被拒绝: ";
constexpr std::string_view kLinkOnTheWay = "本地文件夹是一个链接，请删除它:\n";
constexpr std::string_view kCannotWrite = "无法写入本地文件，请检查它所在的文件夹和磁盘空间:\n";
// The first line says what the player can do: wait for the network, or install the game again.
constexpr std::string_view kDamagedInstallation = "安装已损坏，";
constexpr std::string_view kReinstall = "请重新安装游戏";
constexpr std::string_view kServerHasItWrong = "服务器上的文件也不符，请重新安装游戏";
constexpr std::string_view kServerUnreachable = "无法从服务器取回，请检查网络或重新安装游戏";
// The first bytes of every SQLite database.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};
// How long a frame may have run on the wall before the first-run copy leaves its next file to the
// next frame: a frame takes one file at least, so the bar moves in each, and keeps its pace.
constexpr double kCopySecondsAFrame = 0.004;
// How long a frame on the virtual clock waits for the check of the device's files.
constexpr std::chrono::milliseconds kVirtualPatience{2000};
// Readers of the files' digests at once: each start reads every file of the game.
constexpr size_t kMostReaders = 4;
// How long the first-run copy waits for a reader of the package that has its next file, before it
// reads that file itself: far longer than a file takes, short of a frame that seems to hang.
constexpr std::chrono::milliseconds kReaderPatience{500};

// What a failed run leaves for the next.
struct PendingWork {
  std::vector<AssetItem> curDownloadList;
  size_t curDonloadIndex = 0;
  // The text of the version file that the list came from.
  std::string serverConfig;
};

std::string PlatformFile(std::string_view root, std::string_view name) {
  return IPath::Combine(root, KwApplication::GetPlatformPath(), name);
}

std::string BelowRoot(std::string_view localPath) {
  return IPath::Combine(KwApplication::GetPlatformPath(), localPath);
}

// Whether these are the bytes that the list promised: the packer names a file by its digest.
bool IsAsListed(std::string_view bytes, const AssetItem& item) {
  return FileHelper::GetHash(bytes) == IPath::ToLower(item.HashName);
}

// A file larger than the list says is not as listed, and is not read. The list rounds up to a KiB;
// a list that names no size bounds nothing more than any read does.
size_t MostBytesOf(const AssetItem& item) {
  constexpr size_t kBytesPerKiB = 1024;
  return item.Size > 0 ? (static_cast<size_t>(item.Size) + 1) * kBytesPerKiB : kMostFileBytes;
}

struct DigestReadHook {
  std::mutex mutex;
  std::function<void(const std::string&)> hook;
};

// Set and cleared only by tests, read from the checking threads: it outlives every global.
DigestReadHook& TheDigestReadHook() {
  static DigestReadHook* const hook = new DigestReadHook();
  return *hook;
}

void BeforeDigestRead(const std::string& file) {
  DigestReadHook& held = TheDigestReadHook();
  std::function<void(const std::string&)> hook;
  {
    const std::scoped_lock lock(held.mutex);
    hook = held.hook;
  }
  if (hook) {
    hook(file);
  }
}

// Only a file of its own counts: a link in its place is replaced, whatever it leads to.
bool IsIntactOnDevice(const std::string& localRoot, const AssetItem& item) {
  try {
    const std::string file = PlatformFile(localRoot, item.LocalPath);
    BeforeDigestRead(file);
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file)) &&
           IsAsListed(FileHelper::ReadAllBytes(file, MostBytesOf(item)), item);
  } catch (const std::exception&) {
    return false;
  }
}

// A folder of the device that the player or another program has made a link. The list is not to
// blame, and nothing of it is written until the link is gone.
[[noreturn]] void RefuseLink(const std::filesystem::path& link) {
  throw std::runtime_error(std::string(kLinkOnTheWay) + link.string());
}

// A link on the way could lead a listed file out of the writable folder.
void RequireNoLinkOnTheWay(const std::string& localRoot, const std::vector<AssetItem>& items) {
  for (const AssetItem& item : items) {
    if (const auto link = LinkOnTheWay(localRoot, BelowRoot(item.LocalPath))) {
      RefuseLink(*link);
    }
  }
}

// Runs `write` on a path below the writable folder, and names a link that it meets, or the file
// that could not be written and why.
void PutBelow(const std::string& localRoot, const std::string& relative, const auto& write) {
  try {
    write(relative);
  } catch (const std::filesystem::filesystem_error& error) {
    if (IsLinkRefusal(error)) {
      RefuseLink(LinkOnTheWay(localRoot, relative).value_or(error.path1()));
    }
    throw std::runtime_error(std::string(kCannotWrite) + IPath::Combine(localRoot, relative) +
                             " (" + error.code().message() + ")");
  }
}

void PutOnDevice(const std::string& localRoot, const AssetItem& item, const auto& write) {
  PutBelow(localRoot, BelowRoot(item.LocalPath), write);
}

// The device's record, written last: it says that every file it lists is there.
void KeepRecord(const std::string& localRoot, std::string_view text) {
  const std::string record = AssetConfig::PathBelow(localRoot);
  // The record's path is the folder's, a "/" and its path below it.
  PutBelow(localRoot, record.substr(localRoot.size() + 1),
           [&](const std::string&) { FileHelper::WriteAllText(record, text); });
}

void KeepOnDevice(const std::string& localRoot, const AssetItem& item, std::string_view bytes) {
  PutOnDevice(localRoot, item,
              [&](const std::string& relative) { WriteFileBelow(localRoot, relative, bytes); });
}

// What the device lacks of the server's list: what its record does not hold as listed, and of what
// it does, what `whichLost` finds lost among them, asked once about them all.
std::vector<AssetItem> Outdated(const std::optional<AssetConfig>& local, const AssetConfig& server,
                                const auto& whichLost) {
  if (!local) {
    return server.Assets;
  }
  if (local->Platfrom != server.Platfrom) {
    return {};
  }
  std::set<std::pair<std::string_view, std::string_view>> known;
  for (const AssetItem& item : local->Assets) {
    known.emplace(item.HashName, item.LocalPath);
  }
  const auto isKnown = [&](const AssetItem& item) {
    return known.contains({item.HashName, item.LocalPath});
  };
  std::vector<const AssetItem*> held;
  for (const AssetItem& item : server.Assets) {
    if (isKnown(item)) {
      held.push_back(&item);
    }
  }
  const std::set<const AssetItem*> lost = whichLost(held);
  std::vector<AssetItem> outdated;
  for (const AssetItem& item : server.Assets) {
    if (!isKnown(item) || lost.contains(&item)) {
      outdated.push_back(item);
    }
  }
  return outdated;
}

size_t Readers() {
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostReaders);
}

enum class OnDevice : char { Unchecked, Intact, Lost };

// Several files are read at once. Once `stop` asks, the files not yet begun are left unchecked.
std::vector<OnDevice> CheckOnDevice(const std::string& localRoot,
                                    const std::vector<const AssetItem*>& items,
                                    const std::stop_token& stop) {
  std::vector<OnDevice> found(items.size(), OnDevice::Unchecked);
  Background::ForEach(items.size(), Readers() - 1, [&](size_t index) {
    if (!stop.stop_requested()) {
      found[index] = IsIntactOnDevice(localRoot, *items[index]) ? OnDevice::Intact : OnDevice::Lost;
    }
  });
  return found;
}

std::set<const AssetItem*> LostOnDevice(const std::string& localRoot,
                                        const std::vector<const AssetItem*>& items) {
  const std::vector<OnDevice> found = CheckOnDevice(localRoot, items, {});
  std::set<const AssetItem*> lost;
  for (size_t index = 0; index < items.size(); ++index) {
    if (found[index] == OnDevice::Lost) {
      lost.insert(items[index]);
    }
  }
  return lost;
}

// The device's record, or the package's when it has none. A damaged one counts as no record, so
// that everything is fetched anew.
std::optional<AssetConfig> ReadLocalRecord(const std::string& localRoot) {
  const bool isOnDevice = IsPersistentDataPathHasConfig(localRoot);
  try {
    const std::string text = FileHelper::ReadAllBytes(
        AssetConfig::PathBelow(isOnDevice ? localRoot : Folders::Packaged().string()),
        AssetConfig::kMostBytes);
    if (!isOnDevice) {
      KwDebug::Log("streamingAssets资源配置:" + text);
    }
    return AssetConfig::Parse(text);
  } catch (const std::exception& error) {
    Console::Error(error.what());
    return std::nullopt;
  }
}

// Whether each file of a list is as listed, by its name and path.
using IntactFiles = std::map<std::pair<std::string, std::string>, bool>;

// A file that the stop left unchecked is not named, so that whoever needs it checks it then.
IntactFiles IntactOnDevice(const std::string& localRoot, const AssetConfig& record,
                           const std::stop_token& stop) {
  std::vector<const AssetItem*> items;
  for (const AssetItem& item : record.Assets) {
    items.push_back(&item);
  }
  const std::vector<OnDevice> found = CheckOnDevice(localRoot, items, stop);
  IntactFiles intact;
  for (size_t index = 0; index < items.size(); ++index) {
    if (found[index] != OnDevice::Unchecked) {
      intact.emplace(std::pair(items[index]->HashName, items[index]->LocalPath),
                     found[index] == OnDevice::Intact);
    }
  }
  return intact;
}

// What the first-run copy has put on the device as listed, for the update that follows it: those
// files were read for their digests a moment ago, and need not be read again.
struct JustCopied {
  // Taken by an update of the same folder only.
  IntactFiles TakeFor(const std::string& localRoot) {
    IntactFiles taken = std::exchange(files, {});
    return std::exchange(folder, {}) == localRoot ? taken : IntactFiles();
  }

  std::string folder;
  IntactFiles files;
};

// The files that the device's record lists, checked on other threads but for those in `known`.
// None where the record cannot be read (the check itself reports it) or no thread can be had: the
// check is then made when needed. Teardown stops it between files.
Pending<IntactFiles> CheckAhead(const std::string& localRoot, IntactFiles known) {
  try {
    AssetConfig record = AssetConfig::Parse(
        FileHelper::ReadAllBytes(AssetConfig::PathBelow(localRoot), AssetConfig::kMostBytes));
    std::erase_if(record.Assets, [&](const AssetItem& item) {
      return known.contains({item.HashName, item.LocalPath});
    });
    return Background::Run([localRoot, record = std::move(record),
                            known = std::move(known)](const std::stop_token& stop) {
      IntactFiles intact = IntactOnDevice(localRoot, record, stop);
      intact.insert(known.begin(), known.end());
      return intact;
    });
  } catch (const std::exception&) {
    return {};
  }
}

// Until a job has ended, for a routine.
template <class T>
struct HasEnded {
  bool IsDone() const { return pending.IsReady(); }

  Pending<T> pending;
};

// `Repair`, where the device's files in `checked` have been read already.
std::vector<AssetItem> RepairKnowing(const std::optional<AssetConfig>& local,
                                     const AssetConfig& server, const std::string& localRoot,
                                     const IntactFiles& checked) {
  return Outdated(local, server, [&](const std::vector<const AssetItem*>& held) {
    std::set<const AssetItem*> lost;
    std::vector<const AssetItem*> unchecked;
    for (const AssetItem* item : held) {
      const auto found = checked.find({item->HashName, item->LocalPath});
      if (found == checked.end()) {
        unchecked.push_back(item);
      } else if (!found->second) {
        lost.insert(item);
      }
    }
    lost.merge(LostOnDevice(localRoot, unchecked));
    return lost;
  });
}

// What a packaged file holds, as far as the copy needs to know. `Unknown` where its reader failed
// outside the reading of the file itself (the file's address, or a throw of no standard kind): the
// game's thread then reads the file itself.
enum class Packaged : char { Unread, Unknown, Damaged, AsListed, Database };

// Whoever opens a database for writing writes it in place, which must never reach the package.
bool IsDatabase(std::string_view bytes) {
  return bytes.starts_with(kDatabaseHeader);
}

Packaged ReadPackaged(const std::string& address, const AssetItem& item) {
  try {
    BeforeDigestRead(address);
    const std::optional<std::string> bytes = ReadFile(address);
    if (!bytes || !IsAsListed(*bytes, item)) {
      return Packaged::Damaged;
    }
    return IsDatabase(*bytes) ? Packaged::Database : Packaged::AsListed;
  } catch (const std::exception&) {
    return Packaged::Damaged;
  }
}

// The packaged files of a list, read for their digests on other threads in the list's order while
// the copy links those read already. The game's thread reads a file itself rather than wait for a
// reader that has not reached it, so it only ever waits for the one file that a reader is reading,
// and that for `kReaderPatience` at most: after it, or where the reader failed, it reads the file
// itself.
class PackageCheck {
 public:
  PackageCheck(std::string packaged, std::vector<AssetItem> items, size_t from)
      : reading(std::make_shared<Reading>(std::move(packaged), std::move(items), from)) {
    for (size_t reader = 0; reader < Readers(); ++reader) {
      Background::Run(
          [reading = reading](const std::stop_token& stop) { reading->ReadAhead(stop); });
    }
  }
  PackageCheck(const PackageCheck&) = delete;
  // The readers stop after the file that they are reading.
  ~PackageCheck() { reading->next = reading->items.size(); }

  // Game thread only, for each index in turn from `from`.
  Packaged Take(size_t index) {
    std::atomic<Packaged>& verdict = reading->verdicts.at(index);
    size_t unclaimed = index;
    if (verdict.load() == Packaged::Unread &&
        reading->next.compare_exchange_strong(unclaimed, index + 1)) {
      reading->Read(index);
    }
    {
      std::unique_lock lock(reading->mutex);
      reading->read.wait_for(lock, kReaderPatience,
                             [&] { return verdict.load() != Packaged::Unread; });
    }
    const Packaged found = verdict.load();
    if (found == Packaged::Unread || found == Packaged::Unknown) {
      return reading->ReadHere(index);
    }
    return found;
  }

 private:
  struct Reading {
    Reading(std::string packaged, std::vector<AssetItem> items, size_t from)
        : packaged(std::move(packaged)),
          items(std::move(items)),
          verdicts(this->items.size()),
          next(from) {}

    // A file that a reader takes is read: the game's thread may be waiting for it.
    void ReadAhead(const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        const size_t index = next++;
        if (index >= items.size()) {
          return;
        }
        Read(index);
      }
    }

    // Whatever happens, the file gets a verdict: the game's thread may be waiting for it.
    void Read(size_t index) {
      Packaged verdict = Packaged::Unknown;
      try {
        verdict = ReadHere(index);
      } catch (...) {
        verdict = Packaged::Unknown;
      }
      {
        const std::scoped_lock lock(mutex);
        verdicts[index] = verdict;
      }
      read.notify_all();
    }

    Packaged ReadHere(size_t index) const {
      const AssetItem& item = items[index];
      return ReadPackaged(PlatformFile(packaged, item.HashName), item);
    }

    const std::string packaged;
    const std::vector<AssetItem> items;
    std::vector<std::atomic<Packaged>> verdicts;
    // Wakes the game's thread as each verdict is given.
    std::mutex mutex;
    std::condition_variable read;
    // The first file that no reader has taken.
    std::atomic<size_t> next;
  };

  std::shared_ptr<Reading> reading;
};

// One run. The first-run copy and the update differ in their source and in their words.
class Run : public Shared {
 public:
  struct Wording {
    std::string_view versionFile;
    std::string_view versions;
    std::string_view fetched;
    std::string_view failed;
    std::string_view nothingToDo;
    // Whether a failure is logged a second time with the address of the file that failed.
    bool namesFailedSource = false;
  };

  Run(const Wording& wording, std::string source, std::string localRoot)
      : localRoot(std::move(localRoot)), source(std::move(source)), wording(wording) {}

  Routine Execute(ProgressCallback onProgress, ErrorCallback onError) {
    progress = std::move(onProgress);
    try {
      if (work.curDownloadList.empty()) {
        co_await Plan();
      }
      co_await FetchFiles();
    } catch (const std::exception& error) {
      ReportFailure(error.what());
      onError(error.what());
    }
  }

 protected:
  // Puts the bytes at `address` into `fetched`, or throws.
  virtual Routine Fetch(std::string address) = 0;
  // Waits, over frames, for what Choose needs.
  virtual Routine BeforeChoosing() { return {}; }
  virtual std::vector<AssetItem> Choose(const AssetConfig& offered) const = 0;

  const std::string localRoot;
  const std::string source;
  PendingWork& work = Global<PendingWork>();
  std::string fetched;

 private:
  Routine Plan() {
    const std::string address = AssetConfig::PathBelow(source);
    KwDebug::LogFormat("{0}{1}", wording.versionFile, address);
    co_await Fetch(address);
    KwDebug::LogFormat("{0}{1}", wording.versions, fetched);
    co_await BeforeChoosing();

    AssetConfig offered;
    std::vector<AssetItem> chosen;
    try {
      offered = AssetConfig::Parse(fetched);
      chosen = Choose(offered);
    } catch (const std::exception& error) {
      // Both the log and the screen say why.
      throw std::runtime_error(std::string(kRefused) + error.what());
    }
    RequireNoLinkOnTheWay(localRoot, chosen);
    RemoveDrafts(IPath::Combine(localRoot, KwApplication::GetPlatformPath()));
    work = {.curDownloadList = std::move(chosen), .serverConfig = fetched};
    time = offered.Time;
    if (!work.curDownloadList.empty()) {
      Report({0, Count(), 0, TotalSize(), time});
    }
  }

  Routine FetchFiles() {
    if (work.curDownloadList.empty()) {
      KwDebug::Log(wording.nothingToDo);
      Report({1, 1, 0, 0, time});
      co_return;
    }
    UpdateProgress state{.last = Count() - 1, .total = TotalSize(), .time = time};
    do {
      const AssetItem item = work.curDownloadList.at(work.curDonloadIndex);
      state.index = static_cast<int>(work.curDonloadIndex);
      co_await FetchFile(item);
      state.done += item.Size;
      // The last report sets the next step going, so the run has to be over by then.
      if (state.IsComplete()) {
        KeepRecord(localRoot, work.serverConfig);
        work = {};
      } else {
        ++work.curDonloadIndex;
      }
      Report(state);
    } while (!state.IsComplete());
  }

  // Nothing is replaced unless the bytes are the listed ones.
  virtual Routine FetchFile(AssetItem item) {
    const std::string address = PlatformFile(source, item.HashName);
    co_await Fetch(address);
    if (!IsAsListed(fetched, item)) {
      throw std::runtime_error("文件校验失败: " + item.LocalPath);
    }
    KeepOnDevice(localRoot, item, fetched);
    KwDebug::LogFormat("{0}{1}", wording.fetched, address);
  }

  int Count() const { return static_cast<int>(work.curDownloadList.size()); }

  int64_t TotalSize() const {
    int64_t total = 0;
    for (const AssetItem& item : work.curDownloadList) {
      total += std::max(item.Size, 0);
    }
    return total;
  }

  // A listener's fault is not a failed download.
  void Report(const UpdateProgress& state) const {
    Guarded([&] { progress(state); });
  }

  void ReportFailure(const std::string& error) const {
    if (work.curDownloadList.empty()) {
      Console::Error(error);
    } else {
      KwDebug::LogError(std::string(wording.failed) + error);
      if (wording.namesFailedSource && work.curDonloadIndex < work.curDownloadList.size()) {
        const AssetItem& item = work.curDownloadList[work.curDonloadIndex];
        KwDebug::LogError(std::string(wording.failed) + PlatformFile(source, item.HashName));
      }
    }
  }

  const Wording& wording;
  std::string time = "000000000000";
  ProgressCallback progress;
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
    fetched = FileHelper::ReadAllBytes(address);
    co_return;
  }

  std::vector<AssetItem> Choose(const AssetConfig& offered) const override {
    return offered.Assets;
  }

  // A frame takes on files until it has spent its share on them. The first file waits for the
  // frame after the first report, so that the bar is seen to start, and the readers begin before.
  Routine FetchFile(AssetItem item) override {
    if (!check) {
      check.emplace(source, work.curDownloadList, work.curDonloadIndex);
      co_await NextFrame();
    } else if (Clock::FrameWallSeconds() >= kCopySecondsAFrame) {
      co_await NextFrame();
    }
    const std::string address = PlatformFile(source, item.HashName);
    const Packaged verdict = check->Take(work.curDonloadIndex);
    bool isLinked = false;
    if (verdict == Packaged::AsListed) {
      PutOnDevice(localRoot, item, [&](const std::string& relative) {
        isLinked = LinkFileBelow(localRoot, relative, address);
      });
    }
    if (!isLinked) {
      // A database, or a file that cannot be linked here: its bytes are read again and copied.
      const std::optional<std::string> bytes =
          verdict == Packaged::Damaged ? std::nullopt : ReadFile(address);
      if (!bytes || !IsAsListed(*bytes, item)) {
        KwDebug::LogError("安装包中的文件已损坏: " + address);
        co_await FetchFromServer(item);
        co_return;
      }
      KeepOnDevice(localRoot, item, *bytes);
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
      const WebResponse answer = co_await Web::Get(address);
      if (answer.Succeeded() && IsAsListed(answer.body, item)) {
        KeepOnDevice(localRoot, item, answer.body);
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
  std::optional<PackageCheck> check;
};

class UpdateRun final : public Run {
 public:
  UpdateRun(UpdateMode mode, std::string serverUrl, std::string root)
      : Run(kWording, std::move(serverUrl), std::move(root)), mode(mode) {
    if (mode == UpdateMode::Repair && IsPersistentDataPathHasConfig(localRoot)) {
      checkedAhead = CheckAhead(localRoot, Global<JustCopied>().TakeFor(localRoot));
    }
  }

 private:
  static constexpr Wording kWording{"server:", "服务器资源配置:", "下载成功：",
                                    "下载失败:", "不用更新"};

  Routine Fetch(std::string address) override {
    WebResponse answer = co_await Web::Get(address);
    if (answer.status == kNotFound) {
      // The server has moved on to another build, so this list could never be finished.
      work = {};
    }
    if (!answer.Succeeded()) {
      throw std::runtime_error(answer.error);
    }
    fetched = std::move(answer.body);
  }

  // No frame waits for the check: where it is still reading, the routine waits in its place. On
  // the virtual clock, whose frames take no real time, the frame gives it a while first, as it
  // gives a request (`Web::Settle`), so that its reading does not become seconds of the game.
  Routine BeforeChoosing() override {
    const auto patience = Clock::IsVirtual() ? kVirtualPatience : std::chrono::milliseconds(0);
    if (checkedAhead.IsValid() && !checkedAhead.WaitFor(patience)) {
      co_await HasEnded<IntactFiles>{checkedAhead};
    }
  }

  std::vector<AssetItem> Choose(const AssetConfig& offered) const override {
    const std::optional<AssetConfig> local = ReadLocalRecord(localRoot);
    if (mode != UpdateMode::Repair) {
      return CompareVersionConfig(local, offered);
    }
    static const IntactFiles kNothingChecked;
    return RepairKnowing(local, offered, localRoot,
                         checkedAhead.IsValid() ? checkedAhead.Get() : kNothingChecked);
  }

  UpdateMode mode;
  // The files of the device's record, read for their digests from the start, while the server's
  // list is on its way.
  Pending<IntactFiles> checkedAhead;
};

}  // namespace

bool IsPersistentDataPathHasConfig(const std::string& localRoot) {
  return FileHelper::Exists(AssetConfig::PathBelow(localRoot));
}

void StartUnZip(ProgressCallback progress, ErrorCallback error, std::string serverUrl) {
  const auto run = MakeRef<CopyRun>(std::move(serverUrl));
  IEnumeratorTool::StartRoutine(run->Execute(std::move(progress), std::move(error)));
}

void Start(UpdateMode mode, std::string serverUrl, std::string localRoot, ProgressCallback progress,
           ErrorCallback error) {
  const auto run = MakeRef<UpdateRun>(mode, std::move(serverUrl), std::move(localRoot));
  IEnumeratorTool::StartRoutine(run->Execute(std::move(progress), std::move(error)));
}

void ForgetProgress() {
  Global<PendingWork>() = {};
  Global<JustCopied>() = {};
}

void OnDigestRead(std::function<void(const std::string& file)> hook) {
  DigestReadHook& held = TheDigestReadHook();
  const std::scoped_lock lock(held.mutex);
  held.hook = std::move(hook);
}

std::vector<AssetItem> CompareVersionConfig(const std::optional<AssetConfig>& local,
                                            const AssetConfig& server) {
  return Outdated(local, server, [](const std::vector<const AssetItem*>&) {
    return std::set<const AssetItem*>();
  });
}

std::vector<AssetItem> Repair(const std::optional<AssetConfig>& local, const AssetConfig& server,
                              const std::string& localRoot) {
  return RepairKnowing(local, server, localRoot, {});
}

}  // namespace KwFramework::VersionContorller
