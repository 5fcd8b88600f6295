// One run of the update or of the first-run copy: the plan, the listed files one after another,
// and the device's record written last. The two differ in their source, in their words and in how
// a file comes to the device; what they share is here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kit/global.h"
#include "engine/kit/ref.h"
#include "engine/routine/routine.h"
#include "shell/update/off_the_games_thread.h"
#include "shell/update/version_contorller.h"

namespace KwFramework::VersionContorller {

// What a failed run leaves for the next.
struct PendingWork {
  std::vector<AssetItem> curDownloadList;
  size_t curDonloadIndex = 0;
  // The text of the version file that the list came from.
  std::string serverConfig;
};

std::string PlatformFile(std::string_view root, std::string_view name);
// Whether these are the bytes that the list promised: the packer names a file by its digest.
bool IsAsListed(std::string_view bytes, const AssetItem& item);
// How many files are read for their digests at once: each start reads every file of the game.
size_t Readers();
// The tests' hook (`OnFileCall`), on the thread that is about to read `file`.
void BeforeFileCall(const std::string& file);

// Runs `write` on the item's path below the writable folder, and names a link that it meets on the
// way, or the file that could not be written and why.
void PutOnDevice(const std::string& localRoot, const AssetItem& item,
                 const std::function<void(const std::string& relative)>& write);
void KeepOnDevice(const std::string& localRoot, const AssetItem& item, std::string_view bytes);
// Keeps the bytes on the device where they are the listed ones, on a worker; whether they were.
OffTheGamesThread<bool> KeepIfAsListed(std::string localRoot, AssetItem item, std::string bytes);
// The device's record, written last: it says that every file it lists is there.
void KeepRecord(const std::string& localRoot, std::string_view text);

// Whether each file of a list is as listed, by its name and path.
using IntactFiles = std::map<std::pair<std::string, std::string>, bool>;

// What the first-run copy has put on the device as listed, for the update that follows it: those
// files were read for their digests a moment ago, and need not be read again.
struct JustCopied {
  // Taken by an update of the same folder only.
  IntactFiles TakeFor(const std::string& localRoot);

  std::string folder;
  IntactFiles files;
};

class Run : public Shared {
 public:
  struct Wording {
    std::string_view versionFile;
    std::string_view versions;
    std::string_view fetched;
    std::string_view failed;
    std::string_view nothingToDo;
    // Whether a failure is logged a second time with the file that failed.
    bool namesFailedSource = false;
  };

  Run(const Wording& wording, std::string source, std::string localRoot)
      : localRoot(std::move(localRoot)),
        source(std::move(source)),
        work(Global<PendingWork>()),
        wording(wording) {}

  Routine Execute(ProgressCallback onProgress, ErrorCallback onError);

 protected:
  // Puts the bytes at `address` into `fetched`, or throws.
  virtual Routine Fetch(std::string address) = 0;
  // What to fetch of what is offered, and the text of the package's record where the choice read
  // it, which the game's thread logs.
  struct Choice {
    std::vector<AssetItem> chosen;
    std::optional<std::string> packagedRecord;
  };
  // Waits, over frames, for what the chooser needs.
  virtual Routine BeforeChoosing() { return {}; }
  // The choice is made on a worker: it may read the device's files. It owns what it uses.
  virtual std::function<Choice()> Chooser(AssetConfig offered) const = 0;
  // Puts one listed file on the device; nothing is replaced unless the bytes are the listed ones.
  virtual Routine FetchFile(AssetItem item);

  const std::string localRoot;
  const std::string source;
  PendingWork& work;
  std::string fetched;

 private:
  Routine Plan();
  // Off the game's thread: it walks the device's folders, which a stalled disk can hold.
  Routine LookOverTheDevice(std::vector<AssetItem> chosen) const;
  Routine FetchFiles();
  Routine KeepTheRecord();
  int Count() const;
  int64_t TotalSize() const;
  // A listener's fault is not a failed download.
  void Report(const UpdateProgress& state) const;
  void ReportFailure(const std::string& error) const;

  const Wording& wording;
  std::string time = "000000000000";
  ProgressCallback progress;
  // Whether the run has got as far as its record, which a failure then names.
  bool isKeepingRecord = false;
};

}  // namespace KwFramework::VersionContorller
