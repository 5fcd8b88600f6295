// Keeps the device's resource files in step with the package and with the file server. Files are
// taken in the list's order (the first-run copy's readers put several on the device at once), and
// the version file is written last, so a run may be cut off at any point.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/kit/callback.h"
#include "shell/update/asset_config.h"
#include "shell/update/off_the_games_thread.h"

namespace KwFramework {

// `Repair` also fetches what is listed but missing or changed on the device.
enum class UpdateMode { CompareVersionConfig, Repair };

// A run of n files first reports 0 of n, and then each file's index of n - 1. A run with nothing to
// do reports 1 of 1.
struct UpdateProgress {
  bool IsComplete() const { return index == last; }
  bool operator==(const UpdateProgress&) const = default;

  int index = 0;
  int last = 0;
  // In KiB.
  int64_t done = 0;
  int64_t total = 0;
  // The build time of the resources; all zeros in a resumed run.
  std::string time;
};

// Runs begin in the scheduler's next pass, and only one may be active. A run that fails on a file
// is resumed there by the next.
namespace VersionContorller {

using ProgressCallback = Callback<const UpdateProgress&>;
using ErrorCallback = Callback<const std::string&>;

// Whether the device's record is there: a look at the disk, which a stalled one can hold.
bool IsPersistentDataPathHasConfig(const std::string& localRoot);
// The same look, made off the game's thread, for a routine to wait for over frames.
OffTheGamesThread<bool> LookForRecord(std::string localRoot);

// The first run's copy from the packaged folder to the writable one. Each archive is linked where
// the two folders share a filesystem, and copied otherwise, on worker threads: no frame waits for
// the disk. A packaged file that is not as listed is fetched from the file server at `serverUrl`,
// if one is given.
void StartUnZip(ProgressCallback progress, ErrorCallback error, std::string serverUrl = {});
void Start(UpdateMode mode, std::string serverUrl, std::string localRoot, ProgressCallback progress,
           ErrorCallback error);
// The next run begins anew, whatever a failed one has left. Not while a run is active.
void ForgetProgress();

// For tests: `hook` is called with a file's path on the thread that is about to read or write it
// for a run: a file of the device or the package read for its digest, the device's or the package's
// record read, a fetched file or the record written; and with the device's platform folder before
// a run's plan looks it over for links and drafts. None of these is the game's thread. It may hold
// the call there, or throw. An empty one ends it. May be set and ended while files are read;
// without one, a call costs a look at a flag.
void OnFileCall(std::function<void(const std::string& file)> hook);

// What has to be fetched, in the server's order. Nothing, when the platforms differ.
std::vector<AssetItem> CompareVersionConfig(const std::optional<AssetConfig>& local,
                                            const AssetConfig& server);
std::vector<AssetItem> Repair(const std::optional<AssetConfig>& local, const AssetConfig& server,
                              const std::string& localRoot);

}  // namespace VersionContorller
}  // namespace KwFramework
