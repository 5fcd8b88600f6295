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

// Works in place. Encrypting fills `tag`; decrypting is false when `tag` does not fit.
bool RunCipher(Direction direction, std::string key, std::string nonce, std::string& tag,
               std::string& data) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  Check(cipher != nullptr);
  const bool encrypts = direction == Direction::Encrypt;
  int length = 0;
  Check(EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, BytesOf(key), BytesOf(nonce),
                          encrypts));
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

std::string Seal(const std::string& key, std::string plain) {
  const std::string nonce = RandomBytes(kNonceBytes);
  std::string tag(kTagBytes, '\0');
  Check(RunCipher(Direction::Encrypt, key, nonce, tag, plain));
  return nonce + tag + plain;
}

std::optional<std::string> Unseal(const std::string& key, const std::string& sealed) {
  if (key.size() != kKeyBytes || sealed.size() < kNonceBytes + kTagBytes) {
    return std::nullopt;
  }
  std::string tag = sealed.substr(kNonceBytes, kTagBytes);
  std::string data = sealed.substr(kNonceBytes + kTagBytes);
  if (!RunCipher(Direction::Decrypt, key, sealed.substr(0, kNonceBytes), tag, data)) {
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
  bool isOutOfReach = false;
  // This run asks the Secret Service no more.
  bool isKeyringSilent = false;
};

constexpr std::string_view kSetAsideFile = "credentials.bin.damaged";
// How long the first look at the store waits for a call to the Secret Service before this run goes
// on without it (asking one that is there takes a few milliseconds), and how long it waits for the
// reading in all, whatever the folder holds. Only a change of folder, which tests make, puts writes
// of the folder before ahead of a reading: they end with the disk's flush, and are given longer.
constexpr std::chrono::milliseconds kPatience(400);
constexpr std::chrono::milliseconds kMostWait(500);
constexpr std::chrono::milliseconds kMostWaitBehindWrites(3000);
constexpr std::chrono::milliseconds kLook(2);

using Clock = std::chrono::steady_clock;

// When the call to the Secret Service that a job of the lane is in began, or zero between calls;
// also when a reading began, or zero before.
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
               Key::Place place, Verdict& verdict) {
  Reading reading;
  if (auto values = Decoded(plain)) {
    reading.values = std::move(*values);
    reading.key = std::make_shared<Key>(std::move(key), place);
  } else {
    SetAside(folder, "do not hold what the game wrote", verdict);
  }
  return reading;
}

// On a worker: the Secret Service may keep the caller waiting until `stop` is requested. A store
// that no key at hand opens is set aside only where the Secret Service answered and had no key
// that opens it. Where it did not answer (no bus, a refusal, a locked keyring, no answer in time),
// it may hold the key, so the store is left as it is, even beside a key file that does not open
// it (a folder restored from a machine without a keyring, a key copied from another folder): a
// later run that reaches the key opens it.
Reading Read(const std::filesystem::path& folder, CallSince& since, const std::stop_token& stop,
             Verdict& verdict) {
  const std::optional<std::string> sealed = ReadFile(folder / kStoreFile);
  if (!sealed) {
    return {};
  }
  const std::optional<std::string> beside = ReadFile(folder / kKeyFile);
  if (beside) {
    if (const auto plain = Unseal(*beside, *sealed)) {
      return Opened(folder, *plain, *beside, Key::Place::File, verdict);
    }
  }
  const Keyring::Lookup lookup = [&] {
    const KeyringCall call(since);
    return Keyring::Find(folder, stop);
  }();
  if (lookup.secret) {
    const std::string key = FromHex(*lookup.secret);
    if (const auto plain = Unseal(key, *sealed)) {
      return Opened(folder, *plain, key, Key::Place::Keyring, verdict);
    }
  }
  if (!lookup.isAnswered) {
    return {.isOutOfReach = true, .isKeyringSilent = true};
  }
  SetAside(folder,
           beside ? "open neither with the key beside them nor with the Secret Service's"
                  : "have lost their key",
           verdict);
  return {};
}

// On the store's lane. A key that cannot be kept by the Secret Service stays in the file, which
// only its owner can read, and a Secret Service that did not keep it is not asked again in this
// run. Throws where the key can be kept nowhere.
void KeepKey(const std::filesystem::path& folder, Key& key, std::atomic<bool>& mayAskKeyring,
             CallSince& since, const std::stop_token& stop) {
  if (key.place == Key::Place::Keyring) {
    return;
  }
  const auto keep = [&] {
    const KeyringCall call(since);
    return Keyring::Keep(folder, Hex(key.bytes), stop);
  };
  if (mayAskKeyring && keep()) {
    key.place = Key::Place::Keyring;
    std::error_code ignored;
    std::filesystem::remove(folder / kKeyFile, ignored);
    return;
  }
  mayAskKeyring = false;
  if (key.place == Key::Place::Nowhere) {
    WriteFileAtomically(folder / kKeyFile, key.bytes);
    key.place = Key::Place::File;
  }
}

struct Store {
  std::filesystem::path folder;
  Values values;
  std::shared_ptr<Key> key;
  // A store lies there whose key cannot be reached now: nothing of this run is written over it.
  bool isOutOfReach = false;
};

// The store of the writable folder, and the work that reads and writes it in order, off the game's
// thread. Its jobs hold copies of what they need, so they may outlive it.
struct Keeper {
  Store store;
  Background::Lane lane;
  std::shared_ptr<CallSince> keyringCallSince = std::make_shared<CallSince>(0);
  // Made again for each folder; false once the Secret Service has been silent or has refused.
  std::shared_ptr<std::atomic<bool>> mayAskKeyring;
  Pending<Reading> reading;
  std::shared_ptr<CallSince> readingSince;
  std::stop_source giveUp;
  std::shared_ptr<Verdict> verdict;

  void StartReading(const std::filesystem::path& folder) {
    store = Store{.folder = folder};
    mayAskKeyring = std::make_shared<std::atomic<bool>>(true);
    giveUp = std::stop_source();
    verdict = std::make_shared<Verdict>();
    readingSince = std::make_shared<CallSince>(0);
    reading = lane.Run([folder, giveUp = giveUp, since = keyringCallSince, began = readingSince,
                        verdict = verdict](const std::stop_token& stop) mutable {
      *began = Now();
      const std::stop_callback forward(stop, [&giveUp] { giveUp.request_stop(); });
      return Read(folder, *since, giveUp.get_token(), *verdict);
    });
  }

  // False once a call to the Secret Service has kept the lane for longer than the patience, or the
  // wait for the reading has lasted the most that a frame may wait.
  bool WaitForReading() const {
    const Clock::rep start = Now();
    while (!reading.WaitFor(kLook)) {
      const Clock::time_point now = Clock::now();
      const Clock::rep began = readingSince->load();
      const bool hasLasted = began == 0 ? HasLasted(start, kMostWaitBehindWrites, now)
                                        : HasLasted(std::max(start, began), kMostWait, now);
      if (hasLasted || HasLasted(keyringCallSince->load(), kPatience, now)) {
        return false;
      }
    }
    return true;
  }

  // After the patience this run goes on without the Secret Service, and a store that is there
  // stays as it is, unless the reading has already set it aside.
  void FinishReading() {
    if (!WaitForReading()) {
      giveUp.request_stop();
      *mayAskKeyring = false;
      // Where the reading has claimed the store first, it sets it aside, and what this run keeps
      // is written after that, on the same lane.
      if (verdict->ClaimForLeaving()) {
        store.isOutOfReach = std::filesystem::is_regular_file(store.folder / kStoreFile);
        Console::Warning(
            "the stored credentials could not be read in time (the Secret Service does not "
            "answer); this run leaves them as they are");
      }
    } else {
      Reading read;
      try {
        read = reading.Get();
      } catch (const std::exception& error) {
        Console::Exception(error);
        read.isOutOfReach = std::filesystem::exists(store.folder / kStoreFile);
      }
      store.values = std::move(read.values);
      store.key = std::move(read.key);
      store.isOutOfReach = read.isOutOfReach;
      *mayAskKeyring = !read.isKeyringSilent;
      if (store.key && store.key->place == Key::Place::File && *mayAskKeyring) {
        QueueWrite(std::nullopt);
      }
    }
    reading = {};
  }

  // Keeps the key, then writes `plain` sealed, where there is one.
  void QueueWrite(std::optional<std::string> plain) {
    lane.Run([folder = store.folder, key = store.key, plain = std::move(plain),
              mayAsk = mayAskKeyring, since = keyringCallSince](const std::stop_token& stop) {
      Guarded([&] {
        KeepKey(folder, *key, *mayAsk, *since, stop);
        if (plain) {
          WriteFileAtomically(folder / kStoreFile, Seal(key->bytes, *plain));
        }
      });
    });
  }
};

Store& CurrentStore() {
  Keeper& keeper = Global<Keeper>();
  if (const auto folder = Folders::Writable(); folder != keeper.store.folder) {
    keeper.StartReading(folder);
  }
  if (keeper.reading.IsValid()) {
    keeper.FinishReading();
  }
  return keeper.store;
}

void Save(Store& store) {
  if (store.isOutOfReach) {
    return;
  }
  if (!store.key) {
    store.key = std::make_shared<Key>(RandomBytes(kKeyBytes), Key::Place::Nowhere);
  }
  std::string plain;
  nlohmann::json::to_msgpack(store.values, plain);
  Global<Keeper>().QueueWrite(std::move(plain));
}

}  // namespace

std::string Get(std::string_view key) {
  const Values& values = CurrentStore().values;
  const auto found = values.find(key);
  return found == values.end() ? "" : found->second;
}

void StartReading() {
  Keeper& keeper = Global<Keeper>();
  if (const auto folder = Folders::Writable(); folder != keeper.store.folder) {
    keeper.StartReading(folder);
  }
}

bool IsOutOfReach() {
  return CurrentStore().isOutOfReach;
}

void Set(std::string_view key, std::string_view value) {
  Store& store = CurrentStore();
  if (std::exchange(store.values[std::string(key)], value) != value) {
    Save(store);
  }
}

void Delete(std::string_view key) {
  Store& store = CurrentStore();
  if (store.values.erase(std::string(key)) > 0) {
    Save(store);
  }
}

std::string NewSecret() {
  return Hex(RandomBytes(kSecretBytes));
}

}  // namespace Engine::Credentials
