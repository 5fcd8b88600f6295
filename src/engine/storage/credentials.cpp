#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"

namespace Engine::Credentials {
namespace {

constexpr std::string_view kKeyFile = "credentials.key";
// The nonce, the tag, and then the encrypted map.
constexpr std::string_view kStoreFile = "credentials.bin";
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kSecretBytes = 16;
// Far more than the game ever writes: its store takes a few hundred bytes, its key 32.
constexpr size_t kMostStoreBytes = 64 * 1024;
constexpr size_t kMostKeyBytes = 1024;

using Values = std::map<std::string, std::string, std::less<>>;

unsigned char* BytesOf(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

void Check(int result) {
  if (result != 1) {
    throw std::runtime_error("the credential cipher failed");
  }
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  Check(RAND_bytes(BytesOf(bytes), static_cast<int>(count)));
  return bytes;
}

enum class Direction { Decrypt, Encrypt };

// Works in place, vouching for `record` too. Encrypting fills `tag`; decrypting is false when
// `tag` does not fit.
bool RunCipher(Direction direction, std::string key, std::string nonce, std::string record,
               std::string& tag, std::string& data) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  Check(cipher != nullptr);
  const bool encrypts = direction == Direction::Encrypt;
  int length = 0;
  Check(EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, BytesOf(key), BytesOf(nonce),
                          encrypts));
  if (!record.empty()) {
    Check(EVP_CipherUpdate(cipher.get(), nullptr, &length, BytesOf(record),
                           static_cast<int>(record.size())));
  }
  Check(EVP_CipherUpdate(cipher.get(), BytesOf(data), &length, BytesOf(data),
                         static_cast<int>(data.size())));
  if (!encrypts) {
    Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()));
  }
  if (EVP_CipherFinal_ex(cipher.get(), BytesOf(data) + length, &length) != 1) {
    return false;
  }
  return !encrypts ||
         EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
}

// Where a store says that its key is kept. A store of this version opens with that record, which
// the cipher vouches for too, so the reading knows whether a key beside it that does not open it
// means a damaged store, without asking the Secret Service. Older versions began with the nonce.
enum class KeptAt : char { Untold = 0, Beside = 'f', Keyring = 'k' };
constexpr std::string_view kRecordMark = "TVCS";
constexpr size_t kRecordBytes = kRecordMark.size() + 1;

// A store's bytes, taken apart.
struct Sealed {
  KeptAt keptAt = KeptAt::Untold;
  std::string record;
  std::string rest;
};

Sealed TakeApart(const std::string& bytes) {
  if (bytes.size() > kRecordBytes && bytes.starts_with(kRecordMark)) {
    const auto keptAt = static_cast<KeptAt>(bytes[kRecordMark.size()]);
    if (keptAt == KeptAt::Beside || keptAt == KeptAt::Keyring) {
      return {keptAt, bytes.substr(0, kRecordBytes), bytes.substr(kRecordBytes)};
    }
  }
  return {.rest = bytes};
}

std::string Seal(const std::string& key, KeptAt keptAt, std::string plain) {
  const std::string record = std::string(kRecordMark) + static_cast<char>(keptAt);
  const std::string nonce = RandomBytes(kNonceBytes);
  std::string tag(kTagBytes, '\0');
  Check(RunCipher(Direction::Encrypt, key, nonce, record, tag, plain));
  return record + nonce + tag + plain;
}

std::optional<std::string> Unseal(const std::string& key, const Sealed& sealed) {
  if (key.size() != kKeyBytes || sealed.rest.size() < kNonceBytes + kTagBytes) {
    return std::nullopt;
  }
  std::string tag = sealed.rest.substr(kNonceBytes, kTagBytes);
  std::string data = sealed.rest.substr(kNonceBytes + kTagBytes);
  if (!RunCipher(Direction::Decrypt, key, sealed.rest.substr(0, kNonceBytes), sealed.record, tag,
                 data)) {
    return std::nullopt;
  }
  return data;
}

std::string Hex(std::string bytes) {
  return fmt::format("{:02x}", fmt::join(std::span(BytesOf(bytes), bytes.size()), ""));
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2) {
    unsigned char byte = 0;
    const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, byte, 16);
    if (error != std::errc() || end != hex.data() + at + 2) {
      return "";
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The key waits in the desktop's Secret Service where one answers, and in a file beside the store
// where none does; a key found in that file moves to the Secret Service once it answers. Jobs on
// the store's lane share it, and only they change where it lies.
struct Key {
  enum class Place { Nowhere, File, Keyring };

  Key(std::string bytes, Place place) : bytes(std::move(bytes)), place(place) {}

  const std::string bytes;
  std::atomic<Place> place;
};

// What reading a folder's store found.
struct Reading {
  Values values;
  std::shared_ptr<Key> key;
  OutOfReach outOfReach = OutOfReach::No;
  // This run asks the Secret Service no more.
  bool isKeyringSilent = false;
  // The store does not say where its key is now: the next write says it.
  bool isRecordBehind = false;
};

constexpr std::string_view kSetAsideFile = "credentials.bin.damaged";
constexpr std::string_view kUnopenedSuffix = ".unopened";
// How long the first use of the store waits for a call to the Secret Service before this run goes
// on without it (asking one that is there takes a few milliseconds), and how long it waits for the
// reading in all, whatever the disk and the workers are doing.
constexpr std::chrono::milliseconds kPatience(400);
constexpr std::chrono::milliseconds kMostWait(500);
constexpr std::chrono::milliseconds kLook(2);

using Clock = std::chrono::steady_clock;

// When the reading's call to the Secret Service began, or zero outside it.
using CallSince = std::atomic<Clock::rep>;

Clock::rep Now() {
  return std::max<Clock::rep>(Clock::now().time_since_epoch().count(), 1);
}

// Whether what began at `since` (zero: nothing has) has lasted longer than `patience` by `now`.
bool HasLasted(Clock::rep since, Clock::duration patience, Clock::time_point now) {
  return since != 0 && now - Clock::time_point(Clock::duration(since)) > patience;
}

// Marks the lane as waiting for the Secret Service while it lives.
class KeyringCall {
 public:
  explicit KeyringCall(CallSince& since) : since(since) { since = Now(); }
  KeyringCall(const KeyringCall&) = delete;
  KeyringCall& operator=(const KeyringCall&) = delete;
  ~KeyringCall() { since = 0; }

 private:
  CallSince& since;
};

// How far a reading has gone: the game decides by it when it stops waiting, with no file call of
// its own (the disk that holds up the reading would hold it up too).
struct Progress {
  enum class Step { Queued, ReadingFiles, NoStore, AskingKeyring };

  // Why the store is out of reach where the game stops waiting at `now`: the Secret Service is
  // blamed only where its call has lasted the patience, and a reading that the disk or the workers
  // held up is said to be that, whatever step it had reached.
  OutOfReach WhyWhenGivenUp(Clock::time_point now) const {
    switch (step.load()) {
      case Step::NoStore:
        return OutOfReach::No;
      case Step::AskingKeyring:
        if (HasLasted(keyringCallSince.load(), kPatience, now)) {
          return keptAt == KeptAt::Keyring ? OutOfReach::Keyring : OutOfReach::UnknownKey;
        }
        return OutOfReach::Unread;
      default:
        return OutOfReach::Unread;
    }
  }

  std::atomic<Step> step = Step::Queued;
  std::atomic<KeptAt> keptAt = KeptAt::Untold;
  // Only the reading's own call counts: one of a write before it is no sign of a silent keyring.
  CallSince keyringCallSince = 0;
};

// Who decides what becomes of a store that the reading cannot open: the reading, which sets it
// aside, or the game, which stops waiting and tells the player that it stays as it is. The first
// to claim it decides, so what the player is told is what happens.
class Verdict {
 public:
  bool ClaimForSettingAside() { return Claim(State::SetAside); }
  bool ClaimForLeaving() { return Claim(State::Left); }

 private:
  enum class State { Open, SetAside, Left };

  bool Claim(State claimed) {
    State open = State::Open;
    return state.compare_exchange_strong(open, claimed) || open == claimed;
  }

  std::atomic<State> state = State::Open;
};

// Renamed, not removed: the player or a later version may still make something of it. Nothing
// happens where the game has stopped waiting for the reading.
void SetAside(const std::filesystem::path& folder, std::string_view why, Verdict& verdict) {
  if (!verdict.ClaimForSettingAside()) {
    return;
  }
  std::error_code error;
  std::filesystem::rename(folder / kStoreFile, folder / kSetAsideFile, error);
  const std::string failure = error ? " (which failed: " + error.message() + ")" : "";
  Console::Warning(fmt::format(
      "the stored credentials {}, so they are set aside as {}{}; the player has to log in again",
      why, kSetAsideFile, failure));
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

Reading Opened(const std::filesystem::path& folder, const std::string& plain, std::string key,
               Key::Place place, KeptAt keptAt, Verdict& verdict) {
  Reading reading;
  if (auto values = Decoded(plain)) {
    reading.values = std::move(*values);
    reading.key = std::make_shared<Key>(std::move(key), place);
    reading.isRecordBehind =
        keptAt != (place == Key::Place::File ? KeptAt::Beside : KeptAt::Keyring);
  } else {
    SetAside(folder, "do not hold what the game wrote", verdict);
  }
  return reading;
}

// On a worker: the Secret Service may keep the caller waiting until `stop` is requested. A store
// that says its key lies beside it, and that the key beside it does not open, is damaged or has
// lost its key: it is set aside, with no call to the Secret Service. One that says the Secret
// Service keeps its key, or that does not say (an older version wrote it), is set aside only
// where the Secret Service answered and had no key that opens it. Where it did not answer (no bus,
// a refusal, a locked keyring, no answer in time), it may hold the key, so the store is left as
// it is, even beside a key file that does not open it (a folder restored from a machine without a
// keyring, a key copied from another folder): a later run that reaches the key opens it.
Reading Read(const std::filesystem::path& folder, Progress& progress, const std::stop_token& stop,
             Verdict& verdict) {
  progress.step = Progress::Step::ReadingFiles;
  const FileRead store = ReadFileWithin(folder / kStoreFile, kMostStoreBytes);
  if (store.status == ReadStatus::Missing) {
    progress.step = Progress::Step::NoStore;
    return {};
  }
  if (store.status == ReadStatus::TooLarge) {
    SetAside(folder, "are far larger than any that the game writes", verdict);
    return {};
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
  progress.keptAt = sealed.keptAt;
  // A key file too large to be a key is none.
  const std::optional<std::string> beside =
      key.status == ReadStatus::Read ? std::optional(key.bytes) : std::nullopt;
  if (beside) {
    if (const auto plain = Unseal(*beside, sealed)) {
      return Opened(folder, *plain, *beside, Key::Place::File, sealed.keptAt, verdict);
    }
  }
  if (sealed.keptAt == KeptAt::Beside) {
    SetAside(folder,
             beside ? "do not open with the key beside them" : "have lost the key beside them",
             verdict);
    return {};
  }
  progress.step = Progress::Step::AskingKeyring;
  const Keyring::Lookup lookup = [&] {
    const KeyringCall call(progress.keyringCallSince);
    return Keyring::Find(folder, stop);
  }();
  for (const std::string& secret : lookup.secrets) {
    const std::string key = FromHex(secret);
    if (const auto plain = Unseal(key, sealed)) {
      return Opened(folder, *plain, key, Key::Place::Keyring, sealed.keptAt, verdict);
    }
  }
  if (!lookup.isAnswered) {
    return {.outOfReach =
                sealed.keptAt == KeptAt::Keyring ? OutOfReach::Keyring : OutOfReach::UnknownKey,
            .isKeyringSilent = true};
  }
  SetAside(folder,
           beside ? "open neither with the key beside them nor with the Secret Service's"
                  : "have lost their key",
           verdict);
  return {};
}

// On the store's lane. A key that cannot be kept by the Secret Service stays in the file, which
// only its owner can read, and a Secret Service that did not keep it is not asked again in this
// run. True where the key has just moved from the file to the Secret Service: the file goes once
// the store says so. Throws where the key can be kept nowhere.
bool KeepKey(const std::filesystem::path& folder, Key& key, std::atomic<bool>& mayAskKeyring,
             const std::stop_token& stop) {
  if (key.place == Key::Place::Keyring) {
    return false;
  }
  if (mayAskKeyring && Keyring::Keep(folder, Hex(key.bytes), stop)) {
    const bool hasMoved = key.place == Key::Place::File;
    key.place = Key::Place::Keyring;
    return hasMoved;
  }
  mayAskKeyring = false;
  if (key.place == Key::Place::Nowhere) {
    WriteFileAtomically(folder / kKeyFile, key.bytes);
    key.place = Key::Place::File;
  }
  return false;
}

// The first of ".unopened", ".unopened-2"… that neither the store nor its key has in `folder`.
std::string FreeUnopenedSuffix(const std::filesystem::path& folder) {
  const auto isFree = [&](const std::string& name) {
    std::error_code error;
    return std::filesystem::symlink_status(folder / name, error).type() ==
           std::filesystem::file_type::not_found;
  };
  // Bounded all the same, should the folder answer nothing but errors.
  constexpr int kMostNumbers = 1000;
  for (int number = 1; number < kMostNumbers; ++number) {
    std::string suffix(kUnopenedSuffix);
    if (number > 1) {
      suffix += "-" + std::to_string(number);
    }
    if (isFree(std::string(kStoreFile) + suffix) && isFree(std::string(kKeyFile) + suffix)) {
      return suffix;
    }
  }
  return std::string(kUnopenedSuffix) + "-" + NewSecret();
}

// On the store's lane: the store that could not be opened, and a key file beside it, are kept
// under names that nothing of the game's replaces, numbered alike. False where the store is still
// in its place, so nothing may be written over it.
bool SetUnopenedAside(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(folder / kStoreFile, error))) {
    return true;
  }
  const std::string suffix = FreeUnopenedSuffix(folder);
  const std::string store = std::string(kStoreFile) + suffix;
  const std::string key = std::string(kKeyFile) + suffix;
  const auto cannotKeep = [&](std::string_view what, std::string_view name) {
    Console::Warning(fmt::format("{} cannot be kept as {} ({}), so this run's login is not kept",
                                 what, name, error.message()));
    return false;
  };
  fs::rename(folder / kStoreFile, folder / store, error);
  if (error) {
    return cannotKeep("the stored credentials that could not be opened", store);
  }
  // The new key would take the place of the old one.
  const bool hasKey = fs::exists(fs::symlink_status(folder / kKeyFile, error));
  if (hasKey) {
    fs::rename(folder / kKeyFile, folder / key, error);
    if (error) {
      return cannotKeep("the key file that lay beside them", key);
    }
  }
  Console::Warning(fmt::format(
      "the stored credentials that could not be opened are kept as {}{}; the login of this run "
      "is kept from now on",
      store, hasKey ? fmt::format(", and the key file that lay beside them as {}", key) : ""));
  return true;
}

struct Store {
  std::filesystem::path folder;
  Values values;
  std::shared_ptr<Key> key;
  // A store lies there that cannot be opened now: nothing of this run is written over it.
  OutOfReach outOfReach = OutOfReach::No;
  // False once a store that could not be opened could not be set aside either.
  std::shared_ptr<std::atomic<bool>> mayWrite = std::make_shared<std::atomic<bool>>(true);
};

// The store of the writable folder, and the work that reads and writes it in order, off the game's
// thread. Its jobs hold copies of what they need, so they may outlive it.
struct Keeper {
  Store store;
  Background::Lane lane;
  // Made again for each folder; false once the Secret Service has been silent or has refused.
  std::shared_ptr<std::atomic<bool>> mayAskKeyring;
  Pending<Reading> reading;
  // Whether the first use has waited for the reading: after that, nothing waits for it.
  bool hasWaited = false;
  // Whether this run has set something while the reading had not ended.
  bool hasSetMeanwhile = false;
  std::shared_ptr<Progress> progress;
  std::stop_source giveUp;
  std::shared_ptr<Verdict> verdict;

  void StartReading(const std::filesystem::path& folder) {
    store = Store{.folder = folder};
    mayAskKeyring = std::make_shared<std::atomic<bool>>(true);
    giveUp = std::stop_source();
    verdict = std::make_shared<Verdict>();
    hasWaited = false;
    hasSetMeanwhile = false;
    QueueReading();
  }

  void QueueReading() {
    progress = std::make_shared<Progress>();
    reading = lane.Run([folder = store.folder, giveUp = giveUp, progress = progress,
                        verdict = verdict](const std::stop_token& stop) mutable {
      const std::stop_callback forward(stop, [&giveUp] { giveUp.request_stop(); });
      try {
        return Read(folder, *progress, giveUp.get_token(), *verdict);
      } catch (const std::exception& error) {
        Console::Exception(error);
        // What could not be read is left as it is.
        const bool hasStore = progress->step != Progress::Step::NoStore;
        return Reading{.outOfReach = hasStore ? OutOfReach::Unread : OutOfReach::No};
      }
    });
  }

  // False once a call to the Secret Service has kept the lane for longer than the patience, or the
  // wait has lasted the most that a frame may wait.
  bool WaitForReading() const {
    const Clock::time_point end = Clock::now() + kMostWait;
    while (!reading.WaitFor(kLook)) {
      const Clock::time_point now = Clock::now();
      if (now >= end || HasLasted(progress->keyringCallSince.load(), kPatience, now)) {
        return false;
      }
    }
    return true;
  }

  // The first use waits for the reading, the most that a frame may. Where it has not ended then,
  // this run goes on without it, deciding by how far it has gone.
  void FinishReading() {
    hasWaited = true;
    if (WaitForReading()) {
      Take(reading.Get());
      return;
    }
    const OutOfReach why = progress->WhyWhenGivenUp(Clock::now());
    switch (why) {
      case OutOfReach::No:
        // The reading found no store and is ending: what this run sets is kept.
        reading = {};
        break;
      case OutOfReach::Unread:
        store.outOfReach = OutOfReach::Unread;
        Console::Warning(
            "the stored credentials could not be read in time (the disk or the machine is slow); "
            "until they are, this run keeps what it sets in memory only");
        TakeWhenRead();
        break;
      default:
        giveUp.request_stop();
        *mayAskKeyring = false;
        // Where the reading has claimed the store first, it sets it aside, and what this run
        // keeps is written after that, on the same lane.
        if (verdict->ClaimForLeaving()) {
          store.outOfReach = why;
          Console::Warning(
              "the Secret Service, which keeps the key of the stored credentials, does not answer "
              "in time; this run leaves them as they are");
        }
        reading = {};
    }
  }

  // Taken at the frame after it ends, if no use has taken it before.
  void TakeWhenRead() {
    reading.Then(Action([] { Global<Keeper>().TakeLateReading(); }));
  }

  // A store that could not be read is read again at a later use, which nothing waits for.
  void ReadAgain() {
    if (store.outOfReach == OutOfReach::Unread && !hasSetMeanwhile) {
      QueueReading();
      TakeWhenRead();
    }
  }

  // A reading that ended after the first use had stopped waiting. Where this run has set nothing
  // meanwhile, it takes what the reading found; where it has, it keeps its own, and writes it only
  // where the reading found no store that it would replace.
  void TakeLateReading() {
    if (store.outOfReach != OutOfReach::Unread || !reading.IsReady()) {
      return;
    }
    Reading read = reading.Get();
    if (!hasSetMeanwhile) {
      Take(std::move(read));
      return;
    }
    reading = {};
    if (read.values.empty() && !read.key && read.outOfReach == OutOfReach::No) {
      store.outOfReach = OutOfReach::No;
      Save();
    }
  }

  void Take(Reading read) {
    reading = {};
    store.values = std::move(read.values);
    store.key = std::move(read.key);
    store.outOfReach = read.outOfReach;
    *mayAskKeyring = *mayAskKeyring && !read.isKeyringSilent;
    if (read.isRecordBehind) {
      QueueWrite(Writing::Store);
    } else if (store.key && store.key->place == Key::Place::File && *mayAskKeyring) {
      QueueWrite(Writing::KeyOnly);
    }
  }

  // What this run sets, from now on, is its own: a late reading no longer replaces it.
  void KeepWhatThisRunSets() {
    hasSetMeanwhile = hasSetMeanwhile || store.outOfReach == OutOfReach::Unread;
  }

  // Whether a write is of what this run set, or only keeps the key where it belongs.
  enum class Writing { Store, KeyOnly };

  // Keeps the key, then writes the store sealed, saying where the key is; a key that has moved to
  // the Secret Service leaves its file once the store says so.
  void QueueWrite(Writing writing) {
    std::string plain;
    nlohmann::json::to_msgpack(store.values, plain);
    lane.Run([folder = store.folder, key = store.key, plain = std::move(plain), writing,
              mayWrite = store.mayWrite, mayAsk = mayAskKeyring](const std::stop_token& stop) {
      if (!*mayWrite) {
        return;
      }
      Guarded([&] {
        const bool hasMoved = KeepKey(folder, *key, *mayAsk, stop);
        if (writing == Writing::KeyOnly && !hasMoved) {
          return;
        }
        const KeptAt keptAt = key->place == Key::Place::File ? KeptAt::Beside : KeptAt::Keyring;
        WriteFileAtomically(folder / kStoreFile, Seal(key->bytes, keptAt, plain));
        if (hasMoved) {
          std::error_code ignored;
          std::filesystem::remove(folder / kKeyFile, ignored);
        }
      });
    });
  }

  void SetUnopenedAsideAndStartAnew() {
    lane.Run([folder = store.folder, mayWrite = store.mayWrite](const std::stop_token&) {
      Guarded([&] { *mayWrite = SetUnopenedAside(folder); });
    });
    store.outOfReach = OutOfReach::No;
    store.key = nullptr;
    Save();
  }

  void Save() {
    if (store.outOfReach != OutOfReach::No) {
      return;
    }
    if (!store.key) {
      store.key = std::make_shared<Key>(RandomBytes(kKeyBytes), Key::Place::Nowhere);
    }
    QueueWrite(Writing::Store);
  }
};

Keeper& KeeperOfThisFolder() {
  Keeper& keeper = Global<Keeper>();
  if (const auto folder = Folders::Writable(); folder != keeper.store.folder) {
    keeper.StartReading(folder);
  }
  return keeper;
}

Store& CurrentStore() {
  Keeper& keeper = KeeperOfThisFolder();
  if (!keeper.hasWaited) {
    keeper.FinishReading();
  } else if (keeper.reading.IsValid()) {
    keeper.TakeLateReading();
  } else {
    keeper.ReadAgain();
  }
  return keeper.store;
}

// Where the store is out of reach, the change holds in memory only.
template <class Change>
void ChangeStore(const Change& change) {
  Store& store = CurrentStore();
  Keeper& keeper = Global<Keeper>();
  if (change(store.values)) {
    keeper.KeepWhatThisRunSets();
    keeper.Save();
  }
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

void KeepAnew() {
  const OutOfReach why = CurrentStore().outOfReach;
  if (why == OutOfReach::Keyring || why == OutOfReach::UnknownKey) {
    Global<Keeper>().SetUnopenedAsideAndStartAnew();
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
