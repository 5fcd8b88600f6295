#include "shell/update/version_contorller.h"

#include <algorithm>
#include <atomic>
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
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/web/web.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"
#include "shell/ienumerator_tool.h"
#include "shell/kw_application.h"
#include "shell/update/first_run_copy.h"
#include "shell/update/run.h"

namespace KwFramework::VersionContorller {

namespace {

constexpr int kNotFound = 404;
constexpr std::string_view kRefused = "版本文件被拒绝: ";
constexpr std::string_view kLinkOnTheWay = "本地文件夹是一个链接，请删除它:\n";
constexpr std::string_view kCannotWrite = "无法写入本地文件，请检查它所在的文件夹和磁盘空间:\n";
// Readers of the files' digests at once: each start reads every file of the game.
constexpr size_t kMostReaders = 4;

std::string BelowRoot(std::string_view localPath) {
  return IPath::Combine(KwApplication::GetPlatformPath(), localPath);
}

// A file larger than the list says is not as listed, and is not read. The list rounds up to a KiB;
// a list that names no size bounds nothing more than any read does.
size_t MostBytesOf(const AssetItem& item) {
  constexpr size_t kBytesPerKiB = 1024;
  return item.Size > 0 ? (static_cast<size_t>(item.Size) + 1) * kBytesPerKiB : kMostFileBytes;
}

// Set and cleared only by tests while the checking threads read: the flag, looked at first, spares
// every read of a program without a hook the lock.
struct FileCallHook {
  std::atomic<bool> isSet = false;
  std::mutex mutex;
  std::function<void(const std::string&)> hook;
};

// It outlives every global.
FileCallHook& TheFileCallHook() {
  static FileCallHook* const hook = new FileCallHook();
  return *hook;
}

// Only a file of its own counts: a link in its place is replaced, whatever it leads to. Anything
// else there but a file (a FIFO, a socket, a device, a folder) is logged, as every read logs it.
bool IsIntactOnDevice(const std::string& localRoot, const AssetItem& item) {
  try {
    const std::string file = PlatformFile(localRoot, item.LocalPath);
    BeforeFileCall(file);
    const std::filesystem::file_status status = std::filesystem::symlink_status(file);
    if (std::filesystem::is_regular_file(status)) {
      return IsAsListed(FileHelper::ReadAllBytes(file, MostBytesOf(item)), item);
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_symlink(status)) {
      Console::Warning(file + " is not a regular file, so it is read as a missing one");
    }
    return false;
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

// The device's record, or the package's when it has none; on a worker.
struct LocalRecord {
  // None where it is damaged, so that everything is fetched anew.
  std::optional<AssetConfig> record;
  // The package's text, for the game's thread to log.
  std::optional<std::string> packagedText;
};

LocalRecord ReadLocalRecord(const std::string& localRoot) {
  LocalRecord local;
  try {
    BeforeFileCall(AssetConfig::PathBelow(localRoot));
    const bool isOnDevice = IsPersistentDataPathHasConfig(localRoot);
    const std::string file =
        AssetConfig::PathBelow(isOnDevice ? localRoot : Folders::Packaged().string());
    if (!isOnDevice) {
      BeforeFileCall(file);
    }
    std::string text = FileHelper::ReadAllBytes(file, AssetConfig::kMostBytes);
    if (!isOnDevice) {
      local.packagedText = text;
    }
    local.record = AssetConfig::Parse(text);
  } catch (const std::exception& error) {
    Console::Error(error.what());
  }
  return local;
}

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

// The files that the device's record lists, checked on other threads but for those in `known`.
// None where the device has no record, it cannot be read (the choice reports it) or no thread can
// be had: the check is then made when needed. Teardown stops it between files.
Pending<IntactFiles> CheckAhead(std::string localRoot, IntactFiles known) {
  return Background::Run(
      [localRoot = std::move(localRoot), known = std::move(known)](const std::stop_token& stop) {
        AssetConfig record;
        try {
          // A record that is not there cannot be read either.
          const std::string file = AssetConfig::PathBelow(localRoot);
          BeforeFileCall(file);
          record = AssetConfig::Parse(FileHelper::ReadAllBytes(file, AssetConfig::kMostBytes));
        } catch (const std::exception&) {
          return IntactFiles();
        }
        std::erase_if(record.Assets, [&](const AssetItem& item) {
          return known.contains({item.HashName, item.LocalPath});
        });
        IntactFiles intact = IntactOnDevice(localRoot, record, stop);
        intact.insert(known.begin(), known.end());
        return intact;
      });
}

// Until a job has ended, for a routine, within what is left of the frame's wait.
template <class T>
struct HasEnded {
  bool IsDoneAtOnce() const { return pending.WaitFor(kPatienceAtOnce); }
  bool IsDone() const { return pending.WaitFor(WaitLeftInFrame()); }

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

class UpdateRun final : public Run {
 public:
  UpdateRun(UpdateMode mode, std::string serverUrl, std::string root)
      : Run(kWording, std::move(serverUrl), std::move(root)), mode(mode) {
    if (mode == UpdateMode::Repair) {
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

  // No frame waits for the check: where it is still reading, the routine waits in its place.
  Routine BeforeChoosing() override {
    if (checkedAhead.IsValid()) {
      co_await HasEnded<IntactFiles>{checkedAhead};
    }
  }

  std::function<Choice()> Chooser(AssetConfig offered) const override {
    IntactFiles checked = checkedAhead.IsValid() ? checkedAhead.Get() : IntactFiles();
    return [localRoot = localRoot, mode = mode, offered = std::move(offered),
            checked = std::move(checked)] {
      LocalRecord local = ReadLocalRecord(localRoot);
      std::vector<AssetItem> chosen = mode == UpdateMode::Repair
                                          ? RepairKnowing(local.record, offered, localRoot, checked)
                                          : CompareVersionConfig(local.record, offered);
      return Choice{.chosen = std::move(chosen), .packagedRecord = std::move(local.packagedText)};
    };
  }

  UpdateMode mode;
  // The files of the device's record, read for their digests from the start, while the server's
  // list is on its way.
  Pending<IntactFiles> checkedAhead;
};

}  // namespace

std::string PlatformFile(std::string_view root, std::string_view name) {
  return IPath::Combine(root, KwApplication::GetPlatformPath(), name);
}

bool IsAsListed(std::string_view bytes, const AssetItem& item) {
  return FileHelper::GetHash(bytes) == IPath::ToLower(item.HashName);
}

size_t Readers() {
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostReaders);
}

void BeforeFileCall(const std::string& file) {
  FileCallHook& held = TheFileCallHook();
  if (!held.isSet.load(std::memory_order_acquire)) {
    return;
  }
  std::function<void(const std::string&)> hook;
  {
    const std::scoped_lock lock(held.mutex);
    hook = held.hook;
  }
  if (hook) {
    hook(file);
  }
}

void PutOnDevice(const std::string& localRoot, const AssetItem& item,
                 const std::function<void(const std::string& relative)>& write) {
  PutBelow(localRoot, BelowRoot(item.LocalPath), write);
}

void KeepOnDevice(const std::string& localRoot, const AssetItem& item, std::string_view bytes) {
  BeforeFileCall(PlatformFile(localRoot, item.LocalPath));
  PutOnDevice(localRoot, item,
              [&](const std::string& relative) { WriteFileBelow(localRoot, relative, bytes); });
}

OffTheGamesThread<bool> KeepIfAsListed(std::string localRoot, AssetItem item, std::string bytes) {
  // Shared, so that the work can be offered again without copying the bytes.
  return OffTheGamesThread<bool>([localRoot = std::move(localRoot), item = std::move(item),
                                  bytes = std::make_shared<const std::string>(std::move(bytes))] {
    if (!IsAsListed(*bytes, item)) {
      return false;
    }
    KeepOnDevice(localRoot, item, *bytes);
    return true;
  });
}

void KeepRecord(const std::string& localRoot, std::string_view text) {
  const std::string record = AssetConfig::PathBelow(localRoot);
  BeforeFileCall(record);
  // The record's path is the folder's, a "/" and its path below it.
  PutBelow(localRoot, record.substr(localRoot.size() + 1),
           [&](const std::string&) { FileHelper::WriteAllText(record, text); });
}

IntactFiles JustCopied::TakeFor(const std::string& localRoot) {
  IntactFiles taken = std::exchange(files, {});
  return std::exchange(folder, {}) == localRoot ? taken : IntactFiles();
}

Routine Run::Execute(ProgressCallback onProgress, ErrorCallback onError) {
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

Routine Run::Plan() {
  const std::string address = AssetConfig::PathBelow(source);
  KwDebug::LogFormat("{0}{1}", wording.versionFile, address);
  co_await Fetch(address);
  KwDebug::LogFormat("{0}{1}", wording.versions, fetched);
  co_await BeforeChoosing();

  // Both the log and the screen say why a list is refused.
  const auto refused = [](const std::exception& error) {
    return std::runtime_error(std::string(kRefused) + error.what());
  };
  AssetConfig offered;
  try {
    offered = AssetConfig::Parse(fetched);
  } catch (const std::exception& error) {
    throw refused(error);
  }
  const std::string offeredTime = offered.Time;
  Choice choice;
  try {
    choice = co_await OffTheGamesThread<Choice>(Chooser(std::move(offered)));
  } catch (const std::exception& error) {
    throw refused(error);
  }
  if (choice.packagedRecord) {
    KwDebug::Log("streamingAssets资源配置:" + *choice.packagedRecord);
  }
  co_await LookOverTheDevice(choice.chosen);
  work = {.curDownloadList = std::move(choice.chosen), .serverConfig = fetched};
  time = offeredTime;
  if (!work.curDownloadList.empty()) {
    Report({0, Count(), 0, TotalSize(), time});
  }
}

// A link on the way stops the run before any file is written, and the drafts of a run cut off go
// before the first file. Both walk the device's folders, which a stalled disk can hold.
Routine Run::LookOverTheDevice(std::vector<AssetItem> chosen) const {
  co_await OffTheGamesThread<bool>([localRoot = localRoot, chosen = std::move(chosen)] {
    const std::string folder = IPath::Combine(localRoot, KwApplication::GetPlatformPath());
    BeforeFileCall(folder);
    RequireNoLinkOnTheWay(localRoot, chosen);
    RemoveDrafts(folder);
    return true;
  });
}

Routine Run::FetchFiles() {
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
      isKeepingRecord = true;
      co_await KeepTheRecord();
      work = {};
    } else {
      ++work.curDonloadIndex;
    }
    Report(state);
  } while (!state.IsComplete());
}

Routine Run::FetchFile(AssetItem item) {
  const std::string address = PlatformFile(source, item.HashName);
  co_await Fetch(address);
  if (!co_await KeepIfAsListed(localRoot, item, std::move(fetched))) {
    throw std::runtime_error("文件校验失败: " + item.LocalPath);
  }
  KwDebug::LogFormat("{0}{1}", wording.fetched, address);
}

Routine Run::KeepTheRecord() {
  co_await OffTheGamesThread<bool>([localRoot = localRoot, text = work.serverConfig] {
    KeepRecord(localRoot, text);
    return true;
  });
}

int Run::Count() const {
  return static_cast<int>(work.curDownloadList.size());
}

int64_t Run::TotalSize() const {
  int64_t total = 0;
  for (const AssetItem& item : work.curDownloadList) {
    total += std::max(item.Size, 0);
  }
  return total;
}

void Run::Report(const UpdateProgress& state) const {
  Guarded([&] { progress(state); });
}

void Run::ReportFailure(const std::string& error) const {
  if (work.curDownloadList.empty()) {
    Console::Error(error);
    return;
  }
  KwDebug::LogError(std::string(wording.failed) + error);
  if (wording.namesFailedSource && work.curDonloadIndex < work.curDownloadList.size()) {
    const AssetItem& item = work.curDownloadList[work.curDonloadIndex];
    const std::string failed =
        isKeepingRecord ? AssetConfig::PathBelow(localRoot) : PlatformFile(source, item.HashName);
    KwDebug::LogError(std::string(wording.failed) + failed);
  }
}

bool IsPersistentDataPathHasConfig(const std::string& localRoot) {
  return FileHelper::Exists(AssetConfig::PathBelow(localRoot));
}

OffTheGamesThread<bool> LookForRecord(std::string localRoot) {
  return OffTheGamesThread<bool>(
      [localRoot = std::move(localRoot)] { return IsPersistentDataPathHasConfig(localRoot); });
}

void StartUnZip(ProgressCallback progress, ErrorCallback error, std::string serverUrl) {
  const Ref<Run> run = FirstRunCopy(std::move(serverUrl));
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

void OnFileCall(std::function<void(const std::string& file)> hook) {
  FileCallHook& held = TheFileCallHook();
  const std::scoped_lock lock(held.mutex);
  held.hook = std::move(hook);
  held.isSet.store(static_cast<bool>(held.hook), std::memory_order_release);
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
