#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/background/awaited_disk.h"
#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"
#include "engine/storage/sealed_store.h"

namespace Engine::Credentials {
namespace {

namespace fs = std::filesystem;

constexpr size_t kSecretBytes = 16;
// Far more than a key: it takes 32.
constexpr size_t kMostKeyBytes = 1024;
// The least that a store sealed by any version holds: its nonce and its tag.
constexpr size_t kLeastSealedBytes = 28;

using Values = std::map<std::string, std::string, std::less<>>;

// Where the key lies: nowhere yet (a new one), in a file beside the store, in an item found by the
// folder's path alone (an older store's, which may lack the fingerprint until it is kept with it),
// or in the Secret Service under its fingerprint. Only the store's lane looks at or changes it.
struct Key {
  enum class Place { Nowhere, File, ByFolder, Named };

  std::string bytes;
  Place place = Place::Nowhere;
};

Record RecordOf(const Key& key) {
  return key.place == Key::Place::File ? Record{KeptAt::Beside}
         : key.place == Key::Place::ByFolder
             ? Record{KeptAt::Keyring}
             : Record{KeptAt::NamedInKeyring, Keyring::Fingerprint(Hex(key.bytes))};
}

// How long the first use of the store waits for a call to the Secret Service before this run goes
// on without it (asking one that is there takes a few milliseconds), and how long it waits for the
// reading in all, whatever the disk and the workers are doing.
constexpr std::chrono::milliseconds kPatience(400);
constexpr std::chrono::milliseconds kMostWait(500);
constexpr std::chrono::milliseconds kLook(2);

using Clock = std::chrono::steady_clock;

// What the game's thread and the store's lane share. The lane posts how far its reading has gone
// and what there is to tell; the game posts that it has stopped waiting for the Secret Service,
// which cuts the reading's call short. Whichever claims the store first, the reading to set it
// aside or the game to leave it as the player is told it is, decides.
struct Shared {
  enum class Claimed { Nobody, SetAside, Left };

  std::atomic<bool> mayAskKeyring = true;
  // False where a store stays that nothing of this run may be written over.
  std::atomic<bool> mayWrite = true;
  // While the reading moves the store aside, which a game that finds it claimed waits for.
  std::atomic<bool> isSettingAside = false;
  std::atomic<Claimed> claimed = Claimed::Nobody;
  // What a game that stops waiting blames: the unread store, until the reading finds none or asks
  // the Secret Service, whose call has lasted since then (zero while none does; a write's does not
  // count).
  std::atomic<OutOfReach> blame = OutOfReach::Unread;
  std::atomic<Clock::rep> keyringCallSince = 0;
  std::stop_source giveUp;
  // The writes of what this run set that have not landed yet, queued or running: where the end
  // gives up on them, the log says so.
  std::atomic<int> changesUnwritten = 0;
  const Background::AtStake stake{[this] {
    return changesUnwritten > 0 ? std::string("the saved login's last change was not saved") : "";
  }};

  mutable std::mutex mutex;
  // Under `mutex`.
  std::string wayOutSuffix;
  std::optional<Word> news;

  template <class Doing>
  auto Locked(const Doing& doing) const {
    const std::scoped_lock lock(mutex);
    return doing();
  }
  bool Claim(Claimed by) {
    Claimed before = Claimed::Nobody;
    return claimed.compare_exchange_strong(before, by) || before == by;
  }
  bool HasKeyringCallLasted(Clock::time_point now) const {
    const Clock::rep since = keyringCallSince;
    return since != 0 && now - Clock::time_point(Clock::duration(since)) > kPatience;
  }
  // Why the store is out of reach where the game stops waiting at `now`: the Secret Service is
  // blamed only where the reading's own call has lasted the patience, and a reading that the disk
  // or the workers held up is said to be that, whatever step it had reached.
  OutOfReach WhyWhenGivenUp(Clock::time_point now) const {
    const OutOfReach why = blame;
    return why == OutOfReach::No || HasKeyringCallLasted(now) ? why : OutOfReach::Unread;
  }
  // Stops asking the Secret Service. False where the reading has claimed the store first, to set
  // it aside; otherwise it stays as it is.
  bool GiveUpOnKeyring() {
    giveUp.request_stop();
    mayAskKeyring = false;
    return Claim(Claimed::Left);
  }
  // Where the store stays, or its key file could not follow it, nothing of this run may be
  // written over it. The way out that renamed the store has nothing to tell.
  void PostMoved(const std::optional<Moved>& moved, bool byReading, Cause cause) {
    if (!moved) {
      return;
    }
    mayWrite = mayWrite && !moved->name.empty() && moved->isKeyWithIt;
    using Kind = Word::Kind;
    if (byReading || moved->name.empty()) {
      const Kind kind = !byReading            ? Kind::NotKeptAside
                        : moved->name.empty() ? Kind::NotSetAside
                                              : Kind::SetAside;
      Locked([&] { news = Word{kind, moved->name, cause}; });
    }
  }
  // What there is to tell once; with `onlySetAside`, only a store set aside under a new name.
  std::optional<Word> TakeNews(bool onlySetAside) {
    return Locked([&]() -> std::optional<Word> {
      if (!news || (onlySetAside && news->kind != Word::Kind::SetAside)) {
        return std::nullopt;
      }
      return std::exchange(news, std::nullopt);
    });
  }
};

// What reading a folder's store found.
struct Reading {
  Values values;
  std::shared_ptr<Key> key;
  OutOfReach outOfReach = OutOfReach::No;
  // The store does not say where its key is now: the next write says it.
  bool isRecordBehind = false;
  // The file that the system would not let the game read.
  std::string refused;
};

// Nothing happens where the game has stopped waiting for the reading and told the player that the
// store stays.
Reading SetAside(const fs::path& folder, Cause cause, std::string_view why, Shared& shared) {
  if (shared.Claim(Shared::Claimed::SetAside)) {
    shared.isSettingAside = true;
    shared.PostMoved(MoveAside(folder, kDamaged, "", why, cause), true, cause);
    shared.isSettingAside = false;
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
    return SetAside(folder, Cause::Damaged, "do not hold what the game wrote", shared);
  }
  // One found by the folder's path names its key once the key is kept with its fingerprint.
  const bool isRecordBehind = record != RecordOf(key) || key.place == Key::Place::ByFolder;
  return {std::move(*values), std::make_shared<Key>(std::move(key)), OutOfReach::No,
          isRecordBehind};
}

// Whether the system refuses this process the right to read `file`, rather than failing to.
bool IsRefused(const fs::path& file) {
  return access(file.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

// A store or key that the system would not read now is left as it is.
Reading Unread(const fs::path& file) {
  const std::string name = file.filename().string();
  const bool isRefused = IsRefused(file);
  Console::Warning(fmt::format(
      "the stored credentials cannot be read{} {}; this run leaves them as they are",
      isRefused ? ": the system does not let the game read" : " now: the system fails to read",
      name));
  return isRefused ? Reading{.outOfReach = OutOfReach::Refused, .refused = name}
                   : Reading{.outOfReach = OutOfReach::Unread};
}

// The reading's one call to the Secret Service, for the key that the store names, or, for an
// older store, for the keys kept for the folder at its path: the first whose secret opens it.
Reading AskKeyring(const fs::path& folder, const Sealed& sealed, bool hasKeyBeside, Shared& shared,
                   const std::stop_token& stop) {
  const bool isNamed = !sealed.record.keyName.empty();
  std::optional<std::string> plain;
  const Keyring::Opens opens = [&](const std::string& secret) {
    plain = Unseal(FromHex(secret), sealed);
    return plain.has_value();
  };
  shared.keyringCallSince = Clock::now().time_since_epoch().count();
  const Keyring::Lookup lookup = isNamed ? Keyring::FindNamed(sealed.record.keyName, opens, stop)
                                         : Keyring::FindForFolder(folder, opens, stop);
  shared.keyringCallSince = 0;
  if (lookup.secret) {
    return Opened(folder, *plain,
                  {FromHex(*lookup.secret), isNamed ? Key::Place::Named : Key::Place::ByFolder},
                  sealed.record, shared);
  }
  if (!lookup.isAnswered) {
    shared.mayAskKeyring = false;
    const bool isOlder = sealed.record.keptAt == KeptAt::Untold;
    return {.outOfReach = isOlder ? OutOfReach::UnknownKey : OutOfReach::Keyring};
  }
  if (isNamed) {
    return lookup.hasItems
               ? SetAside(folder, Cause::Damaged,
                          "are damaged: their key, which the Secret Service keeps, does not open "
                          "them",
                          shared)
               : SetAside(folder, Cause::KeyLost,
                          "have lost their key: the Secret Service keeps none of its fingerprint",
                          shared);
  }
  return SetAside(folder, Cause::Unknown,
                  hasKeyBeside ? "open neither with the key beside them nor with any of the "
                                 "Secret Service's"
                               : "open with none of the Secret Service's keys",
                  shared);
}

// On the lane: the Secret Service may keep it waiting until `stop` is requested. What is set
// aside, and when the Secret Service is asked, is told in the header (`Get`); where it does not
// answer, the store is out of reach and left.
Reading Read(const fs::path& folder, Shared& shared, const std::stop_token& stop) {
  // A store set aside at a start that ended before the login screen told it.
  if (const auto untold = UntoldSetAside(folder)) {
    shared.Locked([&] { shared.news = Word{Word::Kind::SetAside, untold->name, untold->cause}; });
  }
  std::error_code error;
  if (fs::symlink_status(folder / kStoreFile, error).type() == fs::file_type::directory) {
    Console::Warning(fmt::format(
        "a folder lies in the place of the stored credentials, {}: nothing of this run is kept",
        kStoreFile));
    return {.outOfReach = OutOfReach::NoPlace};
  }
  const FileRead store = ReadFileWithin(folder / kStoreFile, kMostStoreBytes);
  if (store.status == ReadStatus::Missing) {
    shared.blame = OutOfReach::No;
    return {};
  }
  if (store.status == ReadStatus::TooLarge) {
    return SetAside(folder, Cause::Damaged, "are far larger than any that the game writes", shared);
  }
  if (store.status == ReadStatus::Failed) {
    return Unread(folder / kStoreFile);
  }
  const FileRead key = ReadFileWithin(folder / kKeyFile, kMostKeyBytes);
  if (key.status == ReadStatus::Failed) {
    return Unread(folder / kKeyFile);
  }
  if (store.bytes.empty()) {
    return SetAside(folder, Cause::Empty, "are an empty file: what they held is gone", shared);
  }
  const Sealed sealed = TakeApart(store.bytes);
  if (sealed.rest.size() < kLeastSealedBytes) {
    return SetAside(folder, Cause::Damaged, "are damaged: cut short of what any key opens", shared);
  }
  // A key file too large to be a key is none.
  const bool hasKeyBeside = key.status == ReadStatus::Read;
  if (const auto plain = hasKeyBeside ? Unseal(key.bytes, sealed) : std::nullopt) {
    return Opened(folder, *plain, {key.bytes, Key::Place::File}, sealed.record, shared);
  }
  if (sealed.record.keptAt == KeptAt::Beside) {
    return hasKeyBeside
               ? SetAside(folder, Cause::Damaged,
                          "are damaged: the key beside them does not open them", shared)
               : SetAside(folder, Cause::KeyLost, "have lost the key that lay beside them", shared);
  }
  shared.Locked([&] { shared.wayOutSuffix = FreeSuffix(folder, kUnopened).value_or(""); });
  shared.blame =
      sealed.record.keptAt == KeptAt::Untold ? OutOfReach::UnknownKey : OutOfReach::Keyring;
  return AskKeyring(folder, sealed, hasKeyBeside, shared, stop);
}

// Whether a write is of what this run set, or only keeps the key where it belongs.
enum class Writing { Store, KeyOnly };

// On the store's lane. Keeps the key under its fingerprint where the Secret Service answers (never
// twice), then writes the store, saying where the key is. A key that moved there leaves its file
// once the store says so, so that a kill at any point leaves a store that opens; one that the
// Secret Service did not keep stays in the file, and that Secret Service is not asked again.
void Write(const fs::path& folder, Key& key, const std::string& plain, Writing writing,
           Shared& shared, const std::stop_token& stop) {
  if (!shared.mayWrite) {
    return;
  }
  const Key::Place was = key.place;
  if (key.place != Key::Place::Named) {
    if (shared.mayAskKeyring && Keyring::Keep(folder, Hex(key.bytes), stop)) {
      key.place = Key::Place::Named;
    } else {
      shared.mayAskKeyring = false;
    }
  }
  if (key.place == Key::Place::Nowhere) {
    WriteFileAtomically(folder / kKeyFile, key.bytes);
    key.place = Key::Place::File;
  }
  if (writing == Writing::KeyOnly && key.place == was) {
    return;
  }
  WriteFileAtomically(folder / kStoreFile, Seal(key.bytes, RecordOf(key), plain));
  if (was == Key::Place::File && key.place == Key::Place::Named) {
    std::error_code ignored;
    fs::remove(folder / kKeyFile, ignored);
  }
}

// The store of the writable folder, and the work that reads and writes it in order, off the game's
// thread. Its jobs hold copies of what they need, so they may outlive it.
//
// Where the store stands for this run is one value, and these are its only moves:
//   Unasked → Open, Late or Left at the first use (`FinishReading`);
//   Late → Open, Left, or Late again (read anew) once the reading ends or its call to the Secret
//     Service outlasts the patience (`TakeLateReading`, `ReadAgain`);
//   Left{Keyring or UnknownKey} → Open by the way out (`KeepAnew`).
struct Keeper {
  // The first use has not waited for the reading yet.
  struct Unasked {};
  // What this run sets is written, under a new key where there is none.
  struct Open {
    std::shared_ptr<Key> key;
  };
  // The first use stopped waiting for a reading that the disk or the workers held up.
  struct Late {
    bool hasSetMeanwhile = false;
  };
  // Out of reach for the rest of the run, or until the way out.
  struct Left {
    OutOfReach why;
  };
  using State = std::variant<Unasked, Late, Open, Left>;

  fs::path folder;
  Values values;
  State state;
  std::string refused;
  // Never on the game's thread: where no thread can be had, the store stays unread.
  Background::Lane lane{Background::Lane::WithoutThread::Wait};
  // Made again for each folder.
  std::shared_ptr<Shared> shared;
  Pending<Reading> reading;

  OutOfReach Why() const {
    if (const auto* left = std::get_if<Left>(&state)) {
      return left->why;
    }
    return std::holds_alternative<Late>(state) ? OutOfReach::Unread : OutOfReach::No;
  }

  void StartReading(const fs::path& newFolder) {
    folder = newFolder;
    values.clear();
    state = Unasked{};
    refused.clear();
    shared = std::make_shared<Shared>();
    QueueReading();
  }

  void QueueReading() {
    reading = lane.Run([folder = folder, shared = shared](const std::stop_token& stop) {
      const std::stop_callback forward(stop, [&shared] { shared->giveUp.request_stop(); });
      try {
        return Read(folder, *shared, shared->giveUp.get_token());
      } catch (const std::exception& error) {
        Console::Exception(error);
        shared->isSettingAside = false;
        // What could not be read is left as it is.
        const bool hasStore = shared->blame != OutOfReach::No;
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
    if (WaitForReading()) {
      Take(reading.Get());
    } else {
      GoOnWithout(shared->WhyWhenGivenUp(Clock::now()), false);
    }
  }

  void GoOnWithout(OutOfReach why, bool hasSetMeanwhile) {
    if (why == OutOfReach::Unread) {
      state = Late{hasSetMeanwhile};
      Console::Warning(
          "the stored credentials could not be read in time (the disk or the machine is slow); "
          "until they are, this run keeps what it sets in memory only");
      TakeWhenRead();
      return;
    }
    reading = {};
    if (why != OutOfReach::No && shared->GiveUpOnKeyring()) {
      state = Left{why};
      Console::Warning(
          "the Secret Service, which keeps the key of the stored credentials, does not answer in "
          "time; this run leaves them as they are");
      return;
    }
    // No store, or one that the reading claimed to set aside before this run's writes.
    state = Open{};
    if (hasSetMeanwhile) {
      Save();
    }
  }

  // Taken at the frame after it ends, if no use has taken it before.
  void TakeWhenRead() {
    WhenEnded(reading, Action([] { Global<Keeper>().TakeLateReading(); }));
  }

  // Runs `then` at the frame after `job` ends; each frame until then resumes the lane.
  template <class T>
  void WhenEnded(const Pending<T>& job, Action then) {
    Background::Detail::WhenReady(
        [lane = lane, job]() mutable {
          lane.Resume();
          return job.IsReady();
        },
        std::move(then));
  }

  // A reading that goes on after the first use stopped waiting, with the same patience for the
  // Secret Service. Once ended, it is taken where this run has set nothing; otherwise this run
  // keeps its own, written only where the reading found no store that it would replace.
  void TakeLateReading() {
    const auto* late = std::get_if<Late>(&state);
    if (!late || !reading.IsValid()) {
      return;
    }
    const bool hasSetMeanwhile = late->hasSetMeanwhile;
    if (!reading.IsReady()) {
      const Clock::time_point now = Clock::now();
      if (shared->HasKeyringCallLasted(now)) {
        GoOnWithout(shared->WhyWhenGivenUp(now), hasSetMeanwhile);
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
      state = Open{};
      Save();
    } else {
      state = Left{OutOfReach::Unread};
    }
  }

  // A store that could not be read is read again at a later use, which nothing waits for.
  void ReadAgain() {
    const auto* late = std::get_if<Late>(&state);
    if (late && !late->hasSetMeanwhile && !reading.IsValid()) {
      QueueReading();
      TakeWhenRead();
    }
  }

  void Take(Reading read) {
    reading = {};
    values = std::move(read.values);
    refused = std::move(read.refused);
    if (read.outOfReach == OutOfReach::Unread) {
      state = Late{};
    } else if (read.outOfReach != OutOfReach::No) {
      state = Left{read.outOfReach};
    } else {
      state = Open{read.key};
      if (read.key) {
        QueueWrite(read.isRecordBehind ? Writing::Store : Writing::KeyOnly);
      }
    }
  }

  void KeepAnew(Action then) {
    const Pending<void> moved =
        lane.Run([folder = folder, shared = shared](const std::stop_token&) {
          Guarded([&] {
            shared->PostMoved(
                MoveAside(folder, kUnopened, shared->Locked([&] { return shared->wayOutSuffix; }),
                          "could not be opened"),
                false, Cause::Damaged);
          });
        });
    if (then) {
      WhenEnded(moved, std::move(then));
    }
    state = Open{};
    Save();
  }

  // What this run sets, from now on, is its own: a late reading no longer replaces it.
  void Change() {
    if (auto* late = std::get_if<Late>(&state)) {
      late->hasSetMeanwhile = true;
    }
    Save();
  }

  void Save() {
    auto* open = std::get_if<Open>(&state);
    if (!open) {
      return;
    }
    if (!open->key) {
      open->key = std::make_shared<Key>(Key{RandomBytes(kKeyBytes)});
    }
    QueueWrite(Writing::Store);
  }

  void QueueWrite(Writing writing) {
    std::string plain;
    nlohmann::json::to_msgpack(values, plain);
    const int change = writing == Writing::Store ? 1 : 0;
    shared->changesUnwritten += change;
    lane.Run([folder = folder, key = std::get<Open>(state).key, plain = std::move(plain), writing,
              shared = shared, change](const std::stop_token& stop) {
      Guarded([&] { Write(folder, *key, plain, writing, *shared, stop); });
      shared->changesUnwritten -= change;
    });
  }

  // Told once: the mark of a store set aside goes once the player has been told of it.
  std::optional<Word> TakeNews(bool onlySetAside) {
    auto word = shared->TakeNews(onlySetAside);
    if (word && word->kind == Word::Kind::SetAside) {
      lane.Run([folder = folder, name = word->name](const std::stop_token&) {
        Guarded([&] { MarkTold(folder, name); });
      });
    }
    return word;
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
  if (std::holds_alternative<Keeper::Unasked>(keeper.state)) {
    keeper.FinishReading();
  } else if (keeper.reading.IsValid()) {
    keeper.TakeLateReading();
  } else {
    keeper.ReadAgain();
  }
  return keeper;
}

// Where the store is out of reach, the change holds in memory only.
template <class Changing>
void ChangeStore(const Changing& change) {
  Keeper& keeper = CurrentStore();
  if (change(keeper.values)) {
    keeper.Change();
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
  return CurrentStore().Why();
}

Word WhatToTell(bool beforeLogin) {
  if (!beforeLogin) {
    return KeeperOfThisFolder().TakeNews(true).value_or(Word{});
  }
  Keeper& keeper = CurrentStore();
  if (keeper.shared->isSettingAside) {
    return {Word::Kind::Pending};
  }
  if (auto word = keeper.TakeNews(false)) {
    return *word;
  }
  const OutOfReach why = keeper.Why();
  if (why == OutOfReach::No) {
    return {};
  }
  const std::string suffix = keeper.shared->Locked([&] { return keeper.shared->wayOutSuffix; });
  std::string name = why == OutOfReach::Refused ? keeper.refused : "";
  if (CanKeepAnew(why) && !suffix.empty()) {
    name = std::string(kStoreFile) + suffix;
  }
  return {.kind = Word::Kind::OutOfReach, .name = std::move(name), .why = why};
}

void KeepAnew(Action then) {
  Keeper& keeper = CurrentStore();
  if (CanKeepAnew(keeper.Why())) {
    keeper.KeepAnew(std::move(then));
  }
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
