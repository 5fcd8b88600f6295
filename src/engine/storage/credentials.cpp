#include "engine/storage/credentials.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/background/awaited_disk.h"
#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"
#include "engine/storage/sealed_store.h"
#include "engine/storage/stores_kept_aside.h"

namespace Engine::Credentials {
namespace {

namespace fs = std::filesystem;

constexpr size_t kSecretBytes = 16;
// Far more than a key: it takes 32.
constexpr size_t kMostKeyBytes = 1024;

using Values = std::map<std::string, std::string, std::less<>>;

// The key waits in the desktop's Secret Service where one answers, and in a file beside the store
// where none does; a key found in that file moves to the Secret Service once it answers. Only the
// jobs of the store's lane, one at a time, look at or change where it lies.
struct Key {
  enum class Place { Nowhere, File, Keyring };

  std::string bytes;
  Place place = Place::Nowhere;
  // False where the Secret Service does not keep it for this very folder at its path: it keeps it
  // for the folder that this one was renamed or copied from, whose next key may forget it, or in
  // an item of a version before the folders' identities.
  bool isKeptForFolder = true;
  // False where it was found by the folder's path alone: a version before the keys' fingerprints
  // kept it in an item without its own, which a store that names the key would not find.
  bool isNamed = true;
};

// A key that may lie only in an item without its fingerprint is not named until it has been kept
// with it: the store says only that the Secret Service keeps it, and is found by its folder.
Record RecordOf(const Key& key) {
  if (key.place == Key::Place::File) {
    return {KeptAt::Beside};
  }
  if (!key.isNamed) {
    return {KeptAt::Keyring};
  }
  return {KeptAt::NamedInKeyring, Keyring::Fingerprint(Hex(key.bytes))};
}

// How long the first use of the store waits for a call to the Secret Service before this run goes
// on without it (asking one that is there takes a few milliseconds), and how long it waits for the
// reading in all, whatever the disk and the workers are doing.
constexpr std::chrono::milliseconds kPatience(400);
constexpr std::chrono::milliseconds kMostWait(500);
constexpr std::chrono::milliseconds kLook(2);

using Clock = std::chrono::steady_clock;

// What the game's thread and the store's lane share, under one lock. The lane posts how far its
// reading has gone and what became of a store that it moved aside; the game posts that it has
// stopped waiting for the Secret Service, which cuts the reading's call short and leaves the
// store as the player is told it is.
class Shared {
  // Before their first use, for the type that they give.
  template <class Reading>
  auto Look(const Reading& read) const {
    const std::scoped_lock lock(mutex);
    return read();
  }
  template <class Changing>
  void Change(const Changing& change) {
    const std::scoped_lock lock(mutex);
    change();
  }

 public:
  enum class Step { Queued, ReadingFiles, NoStore, AskingKeyring };

  // The lane's.
  void Reach(Step reached, KeptAt record = KeptAt::Untold, std::string wayOut = "") {
    const std::scoped_lock lock(mutex);
    step = reached;
    keptAt = record;
    wayOutSuffix = std::move(wayOut);
  }
  void MarkKeyringCall(bool isCalling) {
    Change([&] { keyringCallSince = isCalling ? std::optional(Clock::now()) : std::nullopt; });
  }
  bool MayAskKeyring() const {
    return Look([&] { return mayAskKeyring; });
  }
  void SilenceKeyring() {
    Change([&] { mayAskKeyring = false; });
  }
  bool MayWrite() const {
    return Look([&] { return mayWrite; });
  }
  // False where the game has told the player that the store stays as it is. Under the same lock,
  // the store is being set aside until `EndSettingAside`, so that a game that finds it claimed
  // waits for what becomes of it.
  bool ClaimForSettingAside() {
    const std::scoped_lock lock(mutex);
    isSettingAside = ClaimUnderLock(Claimed::SetAside);
    return isSettingAside;
  }
  void EndSettingAside() {
    Change([&] { isSettingAside = false; });
  }
  // Where nothing could be moved, nothing of this run may be written over the store; where there
  // was no store, there is nothing to tell.
  void PostKeptAside(std::optional<std::string> name, bool isDamaged) {
    if (!name) {
      return;
    }
    const std::scoped_lock lock(mutex);
    mayWrite = mayWrite && !name->empty();
    keptAside = KeptAside{std::move(*name), isDamaged};
  }
  std::stop_token GiveUpToken() const { return giveUp.get_token(); }
  void CutShort() { giveUp.request_stop(); }

  // The game's.
  // Why the store is out of reach where the game stops waiting at `now`: the Secret Service is
  // blamed only where the reading's own call has lasted the patience, and a reading that the disk
  // or the workers held up is said to be that, whatever step it had reached.
  OutOfReach WhyWhenGivenUp(Clock::time_point now) const {
    const std::scoped_lock lock(mutex);
    if (step == Step::NoStore) {
      return OutOfReach::No;
    }
    if (step != Step::AskingKeyring || !HasKeyringLasted(now)) {
      return OutOfReach::Unread;
    }
    return keptAt == KeptAt::Untold ? OutOfReach::UnknownKey : OutOfReach::Keyring;
  }
  bool HasKeyringCallLasted(Clock::time_point now) const {
    const std::scoped_lock lock(mutex);
    return HasKeyringLasted(now);
  }
  // Stops asking the Secret Service. False where the reading has claimed the store first, to set
  // it aside; otherwise it stays as it is.
  bool GiveUpOnKeyring() {
    CutShort();
    SilenceKeyring();
    return Claim(Claimed::Left);
  }
  std::string WayOutSuffix() const {
    return Look([&] { return wayOutSuffix; });
  }
  std::optional<KeptAside> TakeKeptAside() {
    const std::scoped_lock lock(mutex);
    return std::exchange(keptAside, std::nullopt);
  }
  std::optional<KeptAside> TakeSetAsideUnderANewName() {
    const std::scoped_lock lock(mutex);
    if (!keptAside || !keptAside->isDamaged || keptAside->name.empty()) {
      return std::nullopt;
    }
    return std::exchange(keptAside, std::nullopt);
  }
  bool IsSettingAside() const {
    return Look([&] { return isSettingAside; });
  }

 private:
  enum class Claimed { Nobody, SetAside, Left };

  bool HasKeyringLasted(Clock::time_point now) const {
    return keyringCallSince && now - *keyringCallSince > kPatience;
  }
  bool Claim(Claimed by) {
    const std::scoped_lock lock(mutex);
    return ClaimUnderLock(by);
  }
  bool ClaimUnderLock(Claimed by) {
    if (claimed == Claimed::Nobody) {
      claimed = by;
    }
    return claimed == by;
  }

  mutable std::mutex mutex;
  Step step = Step::Queued;
  KeptAt keptAt = KeptAt::Untold;
  // Only the reading's own call counts: one of a write is no sign of a silent keyring.
  std::optional<Clock::time_point> keyringCallSince;
  Claimed claimed = Claimed::Nobody;
  bool isSettingAside = false;
  bool mayAskKeyring = true;
  bool mayWrite = true;
  std::string wayOutSuffix;
  std::optional<KeptAside> keptAside;
  std::stop_source giveUp;
};

// What reading a folder's store found.
struct Reading {
  Values values;
  std::shared_ptr<Key> key;
  OutOfReach outOfReach = OutOfReach::No;
  // The store does not say where its key is now: the next write says it.
  bool isRecordBehind = false;
};

// Nothing happens where the game has stopped waiting for the reading and told the player that the
// store stays.
Reading SetAside(const fs::path& folder, std::string_view why, Shared& shared) {
  if (shared.ClaimForSettingAside()) {
    shared.PostKeptAside(MoveAside(folder, kDamaged, "", why), true);
    shared.EndSettingAside();
  }
  return {};
}

// The map that the game wrote, or none where the bytes hold anything else.
std::optional<Values> Decoded(const std::string& plain) {
  try {
    // Unlike JSON text, this form keeps bytes that are not UTF-8.
    return nlohmann::json::from_msgpack(plain).get<Values>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

Reading Opened(const fs::path& folder, const std::string& plain, Key key, const Record& record,
               Shared& shared) {
  auto values = Decoded(plain);
  if (!values) {
    return SetAside(folder, "do not hold what the game wrote", shared);
  }
  // One found by the folder's path names its key once the key is kept with its fingerprint.
  const bool isRecordBehind = record != RecordOf(key) || !key.isNamed;
  return {std::move(*values), std::make_shared<Key>(std::move(key)), OutOfReach::No,
          isRecordBehind};
}

// The reading's one call to the Secret Service: for the key that the store names, or, for an
// older store, for every key of the folder.
Keyring::Lookup AskKeyring(const fs::path& folder, const Record& record, Shared& shared,
                           const std::stop_token& stop) {
  shared.MarkKeyringCall(true);
  Keyring::Lookup lookup = record.keyName.empty()
                               ? Keyring::Find(folder, stop)
                               : Keyring::FindNamed(record.keyName, folder, stop);
  shared.MarkKeyringCall(false);
  return lookup;
}

// On the lane: the Secret Service may keep it waiting until `stop` is requested. A store that says
// its key lies beside it, and that the key beside it does not open, is damaged or has lost its
// key: it is set aside, with no call to the Secret Service. Any other is set aside only where the
// Secret Service answered and had no key that opens it. Where it did not answer (no bus, a
// refusal, a locked keyring, no answer in time), it may hold the key, so the store is left as it
// is, even beside a key file that does not open it (a folder restored from a machine without a
// keyring, a key copied from another folder): a later run that reaches the key opens it.
Reading Read(const fs::path& folder, Shared& shared, const std::stop_token& stop) {
  shared.Reach(Shared::Step::ReadingFiles);
  const FileRead store = ReadFileWithin(folder / kStoreFile, kMostStoreBytes);
  if (store.status == ReadStatus::Missing) {
    shared.Reach(Shared::Step::NoStore);
    return {};
  }
  if (store.status == ReadStatus::TooLarge) {
    return SetAside(folder, "are far larger than any that the game writes", shared);
  }
  const FileRead key = store.status == ReadStatus::Failed
                           ? FileRead()
                           : ReadFileWithin(folder / kKeyFile, kMostKeyBytes);
  if (store.status == ReadStatus::Failed || key.status == ReadStatus::Failed) {
    Console::Warning(fmt::format(
        "the stored credentials cannot be read now ({} fails to be read); this run leaves them as "
        "they are",
        store.status == ReadStatus::Failed ? kStoreFile : kKeyFile));
    return {.outOfReach = OutOfReach::Unread};
  }
  const Sealed sealed = TakeApart(store.bytes);
  // A key file too large to be a key is none.
  const bool hasKeyBeside = key.status == ReadStatus::Read;
  if (const auto plain = hasKeyBeside ? Unseal(key.bytes, sealed) : std::nullopt) {
    return Opened(folder, *plain, {key.bytes, Key::Place::File}, sealed.record, shared);
  }
  if (sealed.record.keptAt == KeptAt::Beside) {
    return SetAside(
        folder,
        hasKeyBeside ? "do not open with the key beside them" : "have lost the key beside them",
        shared);
  }
  shared.Reach(Shared::Step::AskingKeyring, sealed.record.keptAt,
               FreeSuffix(folder, kUnopened).value_or(""));
  const Keyring::Lookup lookup = AskKeyring(folder, sealed.record, shared, stop);
  for (const std::string& secret : lookup.secrets) {
    const std::string bytes = FromHex(secret);
    if (const auto plain = Unseal(bytes, sealed)) {
      return Opened(
          folder, *plain,
          {bytes, Key::Place::Keyring, !lookup.isKeptElsewhere, !sealed.record.keyName.empty()},
          sealed.record, shared);
    }
  }
  if (!lookup.isAnswered) {
    shared.SilenceKeyring();
    const bool isOlder = sealed.record.keptAt == KeptAt::Untold;
    return {.outOfReach = isOlder ? OutOfReach::UnknownKey : OutOfReach::Keyring};
  }
  return SetAside(folder,
                  hasKeyBeside ? "open neither with the key beside them nor with the Secret "
                                 "Service's"
                               : "have lost their key",
                  shared);
}

// On the store's lane. A key that cannot be kept by the Secret Service stays in the file, which
// only its owner can read, and a Secret Service that did not keep it is not asked again in this
// run. True where the key has just gone into the Secret Service. Throws where the key can be kept
// nowhere.
bool KeepKey(const fs::path& folder, Key& key, Shared& shared, const std::stop_token& stop) {
  if (key.place == Key::Place::Keyring) {
    return false;
  }
  // The key is kept for the folder by its identity, so the folder is there before its first file.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  if (shared.MayAskKeyring() && Keyring::Keep(folder, Hex(key.bytes), stop)) {
    key.place = Key::Place::Keyring;
    return true;
  }
  shared.SilenceKeyring();
  if (key.place == Key::Place::Nowhere) {
    WriteFileAtomically(folder / kKeyFile, key.bytes);
    key.place = Key::Place::File;
  }
  return false;
}

// A key found in the Secret Service under the folder that this one was renamed or copied from is
// kept for this folder too, before the first new key kept there could forget it; one that a
// version before the folders' identities kept is kept again with this folder's; and one found by
// the folder's path alone is kept with its fingerprint, before the store names it.
void KeepForThisFolderToo(const fs::path& folder, Key& key, const std::stop_token& stop) {
  if (key.place == Key::Place::Keyring && !(key.isKeptForFolder && key.isNamed) &&
      Keyring::Keep(folder, Hex(key.bytes), stop)) {
    key.isKeptForFolder = true;
    key.isNamed = true;
  }
}

// Whether a write is of what this run set, or only keeps the key where it belongs.
enum class Writing { Store, KeyOnly };

// Keeps the key, then writes the store sealed, saying where the key is. A key that has moved to the
// Secret Service leaves its file once the store says so (a kill at any point leaves a store that
// opens), and the keys of the folder that no store names any more are forgotten.
void Write(const fs::path& folder, Key& key, const std::string& plain, Writing writing,
           Shared& shared, const std::stop_token& stop) {
  if (!shared.MayWrite()) {
    return;
  }
  KeepForThisFolderToo(folder, key, stop);
  const bool wasInFile = key.place == Key::Place::File;
  const bool isNewInKeyring = KeepKey(folder, key, shared, stop);
  if (writing == Writing::KeyOnly && !isNewInKeyring) {
    return;
  }
  WriteFileAtomically(folder / kStoreFile, Seal(key.bytes, RecordOf(key), plain));
  if (!isNewInKeyring) {
    return;
  }
  if (wasInFile) {
    std::error_code ignored;
    fs::remove(folder / kKeyFile, ignored);
  }
  if (const auto named = KeysNamedInTheFolder(folder)) {
    Keyring::Forget(folder, *named, stop);
  }
}

// The store of the writable folder, and the work that reads and writes it in order, off the game's
// thread. Its jobs hold copies of what they need, so they may outlive it.
struct Keeper {
  fs::path folder;
  Values values;
  std::shared_ptr<Key> key;
  // A store lies there that cannot be opened now: nothing of this run is written over it.
  OutOfReach outOfReach = OutOfReach::No;
  // Never on the game's thread: where no thread can be had, the store stays unread.
  Background::Lane lane{Background::Lane::WithoutThread::Wait};
  // Made again for each folder.
  std::shared_ptr<Shared> shared;
  Pending<Reading> reading;
  // Whether the first use has waited for the reading: after that, nothing waits for it.
  bool hasWaited = false;
  // Whether this run has set something while the reading had not ended.
  bool hasSetMeanwhile = false;

  void StartReading(const fs::path& newFolder) {
    folder = newFolder;
    values.clear();
    key = nullptr;
    outOfReach = OutOfReach::No;
    shared = std::make_shared<Shared>();
    hasWaited = false;
    hasSetMeanwhile = false;
    QueueReading();
  }

  void QueueReading() {
    reading = lane.Run([folder = folder, shared = shared](const std::stop_token& stop) {
      const std::stop_callback forward(stop, [&shared] { shared->CutShort(); });
      try {
        return Read(folder, *shared, shared->GiveUpToken());
      } catch (const std::exception& error) {
        Console::Exception(error);
        shared->EndSettingAside();
        // What could not be read is left as it is.
        const bool hasStore = shared->WhyWhenGivenUp(Clock::now()) != OutOfReach::No;
        return Reading{.outOfReach = hasStore ? OutOfReach::Unread : OutOfReach::No};
      }
    });
  }

  // False once a call to the Secret Service has kept the lane for longer than the patience, or the
  // wait has lasted the most that a frame may wait.
  bool WaitForReading() const {
    bool isGivenUp = false;
    const bool isEnded = AwaitedDisk::Wait(
        [&](std::chrono::milliseconds slice) {
          const Clock::time_point end = Clock::now() + slice;
          do {
            if (reading.WaitFor(kLook)) {
              return true;
            }
            isGivenUp = shared->HasKeyringCallLasted(Clock::now());
          } while (!isGivenUp && Clock::now() < end);
          return isGivenUp;
        },
        kMostWait);
    return isEnded && !isGivenUp;
  }

  // The first use waits for the reading, the most that a frame may. Where it has not ended then,
  // this run goes on without it, deciding by how far it has gone.
  void FinishReading() {
    hasWaited = true;
    if (WaitForReading()) {
      Take(reading.Get());
    } else {
      GoOnWithout(shared->WhyWhenGivenUp(Clock::now()));
    }
  }

  void GoOnWithout(OutOfReach why) {
    if (why == OutOfReach::Unread) {
      outOfReach = OutOfReach::Unread;
      Console::Warning(
          "the stored credentials could not be read in time (the disk or the machine is slow); "
          "until they are, this run keeps what it sets in memory only");
      TakeWhenRead();
      return;
    }
    reading = {};
    if (why == OutOfReach::No) {
      // The reading found no store and is ending: what this run sets is kept.
      outOfReach = OutOfReach::No;
    } else if (shared->GiveUpOnKeyring()) {
      outOfReach = why;
      Console::Warning(
          "the Secret Service, which keeps the key of the stored credentials, does not answer in "
          "time; this run leaves them as they are");
    } else {
      // The reading has set the store aside, and what this run keeps is written after that, on
      // the same lane.
      outOfReach = OutOfReach::No;
    }
    if (outOfReach == OutOfReach::No && hasSetMeanwhile) {
      Save();
    }
  }

  // Taken at the frame after it ends, if no use has taken it before.
  void TakeWhenRead() {
    WhenEnded(reading, Action([] { Global<Keeper>().TakeLateReading(); }));
  }

  // Runs `then` at the frame after `job` has ended; until then, each frame gives the lane another
  // chance at a thread, should it have found none.
  template <class T>
  void WhenEnded(const Pending<T>& job, Action then) {
    Background::Detail::WhenReady(
        [lane = lane, job]() mutable {
          lane.Resume();
          return job.IsReady();
        },
        std::move(then));
  }

  // Where the reading is moving the store aside, `then` runs once it is done.
  bool WhenSetAside(Action then) const {
    if (!shared->IsSettingAside()) {
      return false;
    }
    Background::Detail::WhenReady([shared = shared] { return !shared->IsSettingAside(); },
                                  std::move(then));
    return true;
  }

  // A store that could not be read is read again at a later use, which nothing waits for.
  void ReadAgain() {
    if (outOfReach == OutOfReach::Unread && !hasSetMeanwhile) {
      QueueReading();
      TakeWhenRead();
    }
  }

  // A reading that goes on after the first use had stopped waiting. Its call to the Secret Service
  // keeps the same patience. Once it has ended, where this run has set nothing meanwhile, this run
  // takes what it found; where it has, it keeps its own, and writes it only where the reading found
  // no store that it would replace.
  void TakeLateReading() {
    if (outOfReach != OutOfReach::Unread) {
      return;
    }
    if (!reading.IsReady()) {
      const Clock::time_point now = Clock::now();
      if (shared->HasKeyringCallLasted(now)) {
        GoOnWithout(shared->WhyWhenGivenUp(now));
      }
      return;
    }
    Reading read = reading.Get();
    if (!hasSetMeanwhile) {
      Take(std::move(read));
      return;
    }
    reading = {};
    if (read.values.empty() && !read.key && read.outOfReach == OutOfReach::No) {
      outOfReach = OutOfReach::No;
      Save();
    }
  }

  void Take(Reading read) {
    reading = {};
    values = std::move(read.values);
    key = std::move(read.key);
    outOfReach = read.outOfReach;
    if (key) {
      QueueWrite(read.isRecordBehind ? Writing::Store : Writing::KeyOnly);
    }
  }

  // What this run sets, from now on, is its own: a late reading no longer replaces it.
  void KeepWhatThisRunSets() {
    hasSetMeanwhile = hasSetMeanwhile || outOfReach == OutOfReach::Unread;
  }

  void QueueWrite(Writing writing) {
    std::string plain;
    nlohmann::json::to_msgpack(values, plain);
    lane.Run([folder = folder, key = key, plain = std::move(plain), writing,
              shared = shared](const std::stop_token& stop) {
      Guarded([&] { Write(folder, *key, plain, writing, *shared, stop); });
    });
  }

  void KeepAnew(Action then) {
    const Pending<void> moved =
        lane.Run([folder = folder, shared = shared](const std::stop_token&) {
          Guarded([&] {
            shared->PostKeptAside(
                MoveAside(folder, kUnopened, shared->WayOutSuffix(), "could not be opened"), false);
          });
        });
    if (then) {
      WhenEnded(moved, std::move(then));
    }
    outOfReach = OutOfReach::No;
    key = nullptr;
    Save();
  }

  void Save() {
    if (outOfReach != OutOfReach::No) {
      return;
    }
    if (!key) {
      key = std::make_shared<Key>(Key{RandomBytes(kKeyBytes)});
    }
    QueueWrite(Writing::Store);
  }
};

Keeper& KeeperOfThisFolder() {
  Keeper& keeper = Global<Keeper>();
  if (const auto folder = Folders::Writable(); folder != keeper.folder) {
    keeper.StartReading(folder);
  }
  return keeper;
}

// Each use gives the lane another chance at a thread, should its jobs have found none.
Keeper& CurrentStore() {
  Keeper& keeper = KeeperOfThisFolder();
  keeper.lane.Resume();
  if (!keeper.hasWaited) {
    keeper.FinishReading();
  } else if (keeper.reading.IsValid()) {
    keeper.TakeLateReading();
  } else {
    keeper.ReadAgain();
  }
  return keeper;
}

// Where the store is out of reach, the change holds in memory only.
template <class Change>
void ChangeStore(const Change& change) {
  Keeper& keeper = CurrentStore();
  if (change(keeper.values)) {
    keeper.KeepWhatThisRunSets();
    keeper.Save();
  }
}

bool CanKeepAnew(OutOfReach why) {
  return why == OutOfReach::Keyring || why == OutOfReach::UnknownKey;
}

}  // namespace

std::string Get(std::string_view key) {
  const Values& values = CurrentStore().values;
  const auto found = values.find(key);
  return found == values.end() ? "" : found->second;
}

void StartReading() {
  KeeperOfThisFolder();
}

OutOfReach WhyOutOfReach() {
  return CurrentStore().outOfReach;
}

std::optional<KeptAside> TakeKeptAside() {
  return CurrentStore().shared->TakeKeptAside();
}

std::optional<KeptAside> TakeSetAsideSoFar() {
  return KeeperOfThisFolder().shared->TakeSetAsideUnderANewName();
}

bool WhenSetAside(Action then) {
  return CurrentStore().WhenSetAside(std::move(then));
}

void KeepAnew(Action then) {
  Keeper& keeper = CurrentStore();
  if (CanKeepAnew(keeper.outOfReach)) {
    keeper.KeepAnew(std::move(then));
  }
}

std::string NameForKeepingAnew() {
  Keeper& keeper = CurrentStore();
  const std::string suffix = keeper.shared->WayOutSuffix();
  return CanKeepAnew(keeper.outOfReach) && !suffix.empty() ? std::string(kStoreFile) + suffix : "";
}

void Set(std::string_view key, std::string_view value) {
  ChangeStore(
      [&](Values& values) { return std::exchange(values[std::string(key)], value) != value; });
}

void Delete(std::string_view key) {
  ChangeStore([&](Values& values) { return values.erase(std::string(key)) > 0; });
}

bool WaitForWrites(std::chrono::milliseconds most) {
  return Global<Keeper>().lane.Run([](const std::stop_token&) {}).WaitFor(most);
}

std::string NewSecret() {
  return Hex(RandomBytes(kSecretBytes));
}

}  // namespace Engine::Credentials
