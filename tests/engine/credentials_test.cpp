#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include "engine/background/background.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"
#include "engine/storage/sealed_store.h"
#include "support/engine_test.h"
#include "support/held_workers.h"
#include "support/secret_service_session.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class CredentialsTest : public Testing::EngineTest {
 protected:
  // Whether the reading may end before the next use: not where a silent Secret Service holds it.
  enum class Reading { Ended, Held };

  // The store is read anew whenever the folder changes, after what was written has landed. The
  // reading has ended before the next use, so that a loaded machine's sanitizers do not meet the
  // first use's bound, unless it is held.
  void ForgetWhatIsInMemory(const fs::path& writable, Reading reading = Reading::Ended) {
    ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
    Folders::SetWritable(writable / "elsewhere");
    Credentials::Get("");
    Folders::SetWritable(writable);
    Credentials::StartReading();
    if (reading == Reading::Ended) {
      ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
    }
  }
  void ForgetWhatIsInMemory(Reading reading = Reading::Ended) {
    ForgetWhatIsInMemory(folder, reading);
  }

  // A guest stored where a Secret Service answers, so that its key is there and not beside the
  // store; `sealed` is what the store holds then.
  void StoreTheOldGuestWithItsKeyInTheKeyring(std::string& sealed) {
    Credentials::Set("DeviceId", "the old guest");
    ForgetWhatIsInMemory();
    ASSERT_EQ(Credentials::Get("DeviceId"), "the old guest");
    ASSERT_FALSE(fs::exists(folder / "credentials.key"));
    sealed = ReadFile(store).value();
  }

  const fs::path folder = Folders::Writable();
  const fs::path store = folder / "credentials.bin";
};

// The tests' session bus, if there is one, is out of sight while it lives. The environment is
// changed only between the store's jobs, which read it.
class HiddenBus {
 public:
  HiddenBus() {
    Credentials::WaitForWrites(std::chrono::seconds(10));
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      address = bus;
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  HiddenBus(const HiddenBus&) = delete;
  HiddenBus& operator=(const HiddenBus&) = delete;
  ~HiddenBus() {
    Credentials::WaitForWrites(std::chrono::seconds(10));
    if (address) {
      setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
  }

 private:
  std::optional<std::string> address;
};

// `plain` sealed under `key` as the store is: the record (vouched for, not encrypted), the nonce,
// the tag, and the encrypted bytes.
std::string SealedAsTheStoreIs(const std::string& key, const std::string& plain,
                               const std::string& record = "") {
  const std::string nonce = "twelve bytes";
  std::string data(plain.size(), '\0');
  std::string tag(16, '\0');
  const auto bytes = [](const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  int length = 0;
  EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce));
  if (!record.empty()) {
    EVP_EncryptUpdate(cipher, nullptr, &length, bytes(record), static_cast<int>(record.size()));
  }
  EVP_EncryptUpdate(cipher, reinterpret_cast<unsigned char*>(data.data()), &length, bytes(plain),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(cipher, nullptr, &length);
  EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data());
  EVP_CIPHER_CTX_free(cipher);
  return record + nonce + tag + data;
}

bool HasLogged(const std::vector<Testing::LogEntry>& log, std::string_view text) {
  return std::ranges::any_of(
      log, [&](const auto& entry) { return entry.text.find(text) != std::string::npos; });
}

// Without a Secret Service the key lies beside the store, and the two files are their owner's
// alone.
TEST_F(CredentialsTest, OutliveTheProcessInFilesThatGiveNothingAway) {
  const std::string token = "13800138000|code\xFF";
  Credentials::Set("Voucher", token);
  Credentials::Set("Gone", "soon");
  Credentials::Delete("Gone");
  ForgetWhatIsInMemory();

  EXPECT_EQ(Credentials::Get("Voucher"), token);
  EXPECT_EQ(Credentials::Get("Gone"), "");
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(ReadFile(file).value(), testing::Not(testing::HasSubstr("13800138000")));
  }
}

// Where the store says that its key lies beside it (none of the Secret Service's answered when it
// was written), a key beside it that does not open it means a damaged store or a lost key, with a
// bus or without: the store is set aside at once, nothing is asked, and the next login is kept.
TEST_F(CredentialsTest, ADamagedStoreWhoseKeyLayBesideItIsSetAsideWithoutAsking) {
  using Damage = void (*)(std::string&);
  struct Case {
    const char* name;
    const char* file;
    Damage damage;
  };
  const Case cases[] = {
      {"a flipped byte of the store", "credentials.bin",
       [](std::string& bytes) { bytes.back() ^= 1; }},
      {"a cut store", "credentials.bin", [](std::string& bytes) { bytes.resize(20); }},
      {"another key", "credentials.key", [](std::string& bytes) { bytes = std::string(32, 'k'); }},
      {"a cut key", "credentials.key", [](std::string& bytes) { bytes.resize(5); }},
  };
  const HiddenBus noSecretService;
  int count = 0;
  for (const Case& each : cases) {
    const fs::path own = folder / std::to_string(++count);
    Folders::SetWritable(own);
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory(own);
    ASSERT_EQ(Credentials::Get("Token"), "secret") << each.name;
    std::string bytes = ReadFile(own / each.file).value();
    each.damage(bytes);
    WriteFileAtomically(own / each.file, bytes);
    const std::string sealed = ReadFile(own / "credentials.bin").value();
    log.clear();

    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::Get("Token"), "") << each.name;
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::No) << each.name;
    EXPECT_EQ(ReadFile(own / "credentials.bin.damaged"), sealed) << each.name;
    EXPECT_TRUE(HasLogged(log, "set aside as credentials.bin.damaged")) << each.name;
    Credentials::Set("Token", "again");
    for (int start = 0; start < 3; ++start) {
      ForgetWhatIsInMemory(own);
      EXPECT_EQ(Credentials::Get("Token"), "again") << each.name << ", start " << start;
      EXPECT_FALSE(Credentials::IsOutOfReach()) << each.name << ", start " << start;
    }
  }
  Folders::SetWritable(folder);
}

// Every store set aside is kept beside the others under the first free name, and with it the key
// that lay beside it. Where no name is free, nothing of this run is written over the store, and
// the login screen learns what became of it.
TEST_F(CredentialsTest, EveryStoreSetAsideIsKeptUnderAFreeNameOrNothingIsWrittenOverIt) {
  const HiddenBus noSecretService;
  const auto damageTheStore = [&] {
    std::string bytes = ReadFile(store).value();
    bytes.back() ^= 1;
    WriteFileAtomically(store, bytes);
    return bytes;
  };
  Credentials::Set("Token", "first");
  ForgetWhatIsInMemory();
  ASSERT_EQ(Credentials::WhatToTell(true).kind, Credentials::Word::Kind::None);

  // A folder where the first name would be, and then twenty in a row.
  fs::create_directory(folder / "credentials.bin.damaged");
  std::vector<std::pair<std::string, std::string>> keptAside;
  for (int number = 2; number <= 21; ++number) {
    const std::string sealed = damageTheStore();
    const std::string key = ReadFile(folder / "credentials.key").value();
    ForgetWhatIsInMemory();
    EXPECT_EQ(Credentials::Get("Token"), "") << number;
    const std::string name = "credentials.bin.damaged-" + std::to_string(number);
    const Credentials::Word aside = Credentials::WhatToTell(true);
    ASSERT_EQ(aside.kind, Credentials::Word::Kind::SetAside) << number;
    EXPECT_EQ(aside.name, name);
    EXPECT_EQ(aside.cause, Credentials::Cause::Damaged);
    EXPECT_EQ(Credentials::WhatToTell(true).kind, Credentials::Word::Kind::None) << "told once";
    EXPECT_EQ(ReadFile(folder / ("credentials.key.damaged-" + std::to_string(number))), key);
    keptAside.emplace_back(name, sealed);
    Credentials::Set("Token", "again " + std::to_string(number));
    ForgetWhatIsInMemory();
    EXPECT_EQ(Credentials::Get("Token"), "again " + std::to_string(number));
  }
  for (const auto& [name, sealed] : keptAside) {
    EXPECT_EQ(ReadFile(folder / name), sealed) << name;
  }

  // No name left: the store stays, and this run's login holds in memory only.
  for (int number = 22; number <= 1000; ++number) {
    WriteFileAtomically(folder / ("credentials.bin.damaged-" + std::to_string(number)), "");
  }
  const std::string sealed = damageTheStore();
  log.clear();
  ForgetWhatIsInMemory();
  const Credentials::Word aside = Credentials::WhatToTell(true);
  EXPECT_EQ(aside.kind, Credentials::Word::Kind::NotSetAside);
  EXPECT_EQ(aside.name, "");
  EXPECT_TRUE(HasLogged(log, "nothing of this run is written over them"));
  Credentials::Set("Token", "in memory");
  EXPECT_EQ(Credentials::Get("Token"), "in memory");
  ForgetWhatIsInMemory();
  EXPECT_EQ(ReadFile(store), sealed);
}

// `values` (short texts) as an older version sealed them: the nonce first, and no word of where
// the key is.
std::string SealedByAnOlderVersion(const std::string& key,
                                   const std::map<std::string, std::string>& values) {
  std::string map(1, static_cast<char>(0x80 | values.size()));
  for (const auto& [name, value] : values) {
    for (const std::string& text : {name, value}) {
      map += static_cast<char>(0xa0 | text.size());
      map += text;
    }
  }
  return SealedAsTheStoreIs(key, map);
}

// A store or a key far larger than memory (a sparse file) is never read whole: the store is taken
// for a damaged one.
TEST_F(CredentialsTest, AStoreOrKeyLargerThanMemoryIsSetAsideAndTheLoginIsKept) {
  constexpr uintmax_t kTerabyte = uintmax_t{1} << 40;
  const HiddenBus noSecretService;
  int count = 0;
  for (const char* file : {"credentials.bin", "credentials.key"}) {
    const fs::path own = folder / ("large" + std::to_string(++count));
    Folders::SetWritable(own);
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory(own);
    std::error_code error;
    fs::resize_file(own / file, kTerabyte, error);
    if (error) {
      GTEST_SKIP() << "this filesystem keeps no sparse file: " << error.message();
    }
    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::Get("Token"), "") << file;
    EXPECT_FALSE(Credentials::IsOutOfReach()) << file;
    EXPECT_TRUE(fs::exists(own / "credentials.bin.damaged")) << file;
    Credentials::Set("Token", "again");
    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::Get("Token"), "again") << file;
    fs::remove(own / "credentials.bin.damaged");
  }
  Folders::SetWritable(folder);
}

// A store of an older version that no key beside it opens may have its key in a Secret Service
// that does not answer now: it is left, and the player may keep this run's login instead, which
// keeps the old store under another name. Where the Secret Service answers and has no key for it,
// it is set aside as before.
TEST_F(CredentialsTest, AnOlderStoreOutOfReachIsLeftAndCanBeKeptAside) {
  const std::string sealed = SealedByAnOlderVersion(std::string(32, 'o'), {{"Token", "old"}});
  {
    const HiddenBus noSecretService;
    WriteFileAtomically(store, sealed);
    WriteFileAtomically(folder / "credentials.key", std::string(32, 's'));
    ForgetWhatIsInMemory();
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::UnknownKey);
    EXPECT_EQ(Credentials::Get("Token"), "");
    Credentials::Set("Token", "in memory");
    ForgetWhatIsInMemory();
    EXPECT_EQ(ReadFile(store), sealed);
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::UnknownKey);

    log.clear();
    Credentials::KeepAnew();
    EXPECT_FALSE(Credentials::IsOutOfReach());
    Credentials::Set("Token", "kept");
    for (int start = 0; start < 2; ++start) {
      ForgetWhatIsInMemory();
      EXPECT_EQ(Credentials::Get("Token"), "kept") << "start " << start;
    }
    EXPECT_EQ(ReadFile(folder / "credentials.bin.unopened"), sealed);
    EXPECT_EQ(ReadFile(folder / "credentials.key.unopened"), std::string(32, 's'));
    EXPECT_TRUE(HasLogged(log, "kept as credentials.bin.unopened"));

    // A second way out keeps the first one's store too.
    WriteFileAtomically(store, sealed);
    ForgetWhatIsInMemory();
    Credentials::KeepAnew();
    ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
    EXPECT_EQ(ReadFile(folder / "credentials.bin.unopened-2"), sealed);
    EXPECT_EQ(ReadFile(folder / "credentials.bin.unopened"), sealed);
  }
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  WriteFileAtomically(store, sealed);
  ForgetWhatIsInMemory();
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(ReadFile(folder / "credentials.bin.damaged"), sealed);
}

// A store that its key opens but that holds something else than the game's map of texts.
TEST_F(CredentialsTest, AStoreThatHoldsSomethingElseIsSetAsideAndTheLoginWorks) {
  const HiddenBus keyBesideTheStore;
  const std::string notTexts =
      "\x81\xa1"
      "a\x05";  // {"a": 5}
  const std::string notMessagePack = "\xc1 is no MessagePack";
  // The second is kept beside the first.
  const std::pair<std::string, const char*> cases[] = {
      {notTexts, "credentials.bin.damaged"}, {notMessagePack, "credentials.bin.damaged-2"}};
  for (const auto& [plain, keptAs] : cases) {
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory();
    const std::string sealed =
        SealedAsTheStoreIs(ReadFile(folder / "credentials.key").value(), plain);
    WriteFileAtomically(store, sealed);
    log.clear();
    ForgetWhatIsInMemory();

    EXPECT_EQ(Credentials::Get("Token"), "");
    EXPECT_FALSE(Credentials::IsOutOfReach());
    EXPECT_EQ(ReadFile(folder / keptAs), sealed);
    EXPECT_TRUE(HasLogged(log, std::string("set aside as ") + keptAs));
    Credentials::Set("Token", "again");
    ForgetWhatIsInMemory();
    EXPECT_EQ(Credentials::Get("Token"), "again");
  }
}

// No session bus, as over ssh, after the key has gone into the Secret Service.
TEST_F(CredentialsTest, WithoutTheBusAStoreWhoseKeyIsInTheSecretServiceWaitsForALaterRun) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  {
    const HiddenBus hidden;
    log.clear();
    ForgetWhatIsInMemory();
    EXPECT_TRUE(Credentials::IsOutOfReach());
    EXPECT_TRUE(HasLogged(log, "without a session bus")) << "the log names why";
    EXPECT_EQ(Credentials::Get("DeviceId"), "");
    Credentials::Set("DeviceId", "a new guest");
    Credentials::Set("LoginVoucher", "voucher");
    Credentials::Delete("LoginVoucher");
    EXPECT_EQ(Credentials::Get("DeviceId"), "a new guest");
    ForgetWhatIsInMemory();
    EXPECT_EQ(ReadFile(store), sealed);
    EXPECT_FALSE(fs::exists(folder / "credentials.key"));
  }
  ForgetWhatIsInMemory();
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");

  // A stray key file that does not open the store leaves it to the Secret Service's key.
  WriteFileAtomically(folder / "credentials.key", std::string(32, 'k'));
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
  EXPECT_FALSE(fs::exists(folder / "credentials.bin.damaged"));
}

// A keyring that the desktop has locked, whose prompt to unlock it nobody answers (as over ssh,
// or when the player declines): the key is out of reach, not gone.
TEST_F(CredentialsTest, ALockedKeyringThatStaysLockedCostsNoStore) {
  if (!Testing::StartSecretService(Testing::DefaultKeyring::WithPassword)) {
    GTEST_SKIP() << "no Secret Service with a password can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));

  ASSERT_TRUE(Testing::LockDefaultKeyring());
  ForgetWhatIsInMemory();
  EXPECT_TRUE(Credentials::IsOutOfReach());
  EXPECT_EQ(Credentials::Get("DeviceId"), "");
  Credentials::Set("DeviceId", "a new guest");
  ForgetWhatIsInMemory();
  EXPECT_EQ(ReadFile(store), sealed);
  EXPECT_FALSE(fs::exists(folder / "credentials.bin.damaged"));
  EXPECT_FALSE(fs::exists(folder / "credentials.key"));

  // Nor does a key file beside it that does not open it.
  WriteFileAtomically(folder / "credentials.key", std::string(32, 'k'));
  ForgetWhatIsInMemory();
  EXPECT_TRUE(Credentials::IsOutOfReach());
  EXPECT_EQ(ReadFile(store), sealed);
  EXPECT_FALSE(fs::exists(folder / "credentials.bin.damaged"));
}

// A Secret Service that has its name on the bus and never answers. The first use waits for it no
// longer than for a reading that no worker can begin, timed in the same run, and nothing after
// that waits; nor does the end wait longer than that for a first save held by it.
TEST_F(CredentialsTest, ASilentSecretServiceHoldsUpNoCallAndCostsNoStore) {
  using namespace std::chrono_literals;
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  // Far less than the bus's own timeout for a call that is never answered, 25 s.
  constexpr auto kTolerance = 500ms;
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  Folders::SetWritable(folder / "other");
  Credentials::Get("");
  std::chrono::steady_clock::duration mostAFirstUseWaits{};
  {
    const Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    Folders::SetWritable(folder);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Unread);
    mostAFirstUseWaits = std::chrono::steady_clock::now() - start;
  }
  // The reading goes on once the workers are free, and ends while the Secret Service answers.
  ASSERT_TRUE(Credentials::WaitForWrites(10s));
  {
    const Testing::SilencedSecretService silenced;
    ASSERT_TRUE(silenced.IsSilent());
    ForgetWhatIsInMemory(Reading::Held);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Credentials::Get("DeviceId"), "");
    Credentials::Set("DeviceId", "a new guest");
    EXPECT_EQ(Credentials::Get("DeviceId"), "a new guest");
    EXPECT_TRUE(Credentials::IsOutOfReach());
    EXPECT_LT(std::chrono::steady_clock::now() - start, mostAFirstUseWaits + kTolerance);
    EXPECT_EQ(ReadFile(store), sealed);

    // A first save whose key would wait for the Secret Service is not held up by it at the end
    // of the run, which waits for its jobs as long as a first use waits. A slow disk may take
    // longer than the end waits; its write still lands.
    Folders::SetWritable(folder / "new");
    Credentials::Set("Voucher", "kept at the end");
    const auto end = std::chrono::steady_clock::now();
    Teardown();
    EXPECT_LT(std::chrono::steady_clock::now() - end, mostAFirstUseWaits + kTolerance);
    for (int tries = 0; tries < 1000 && !fs::exists(folder / "new" / "credentials.bin"); ++tries) {
      std::this_thread::sleep_for(10ms);
    }
    Folders::SetWritable(folder / "new");
    EXPECT_EQ(Credentials::Get("Voucher"), "kept at the end");
    Folders::SetWritable(folder);
  }
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
  EXPECT_FALSE(Credentials::IsOutOfReach());
}

// A key file that does not open the store, beside a store whose key the Secret Service keeps (a
// folder restored from a machine without a keyring, a key copied from another folder), in a run
// where the Secret Service gives no key: the store waits for a run that reaches it.
TEST_F(CredentialsTest, AStrayKeyBesideTheStoreCostsItOnlyWhereTheSecretServiceAnswers) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  WriteFileAtomically(folder / "credentials.key", std::string(32, 'k'));

  const auto staysAsItIs = [&](std::string_view why, Reading reading) {
    ForgetWhatIsInMemory(reading);
    EXPECT_TRUE(Credentials::IsOutOfReach()) << why;
    EXPECT_EQ(Credentials::Get("DeviceId"), "") << why;
    Credentials::Set("DeviceId", "a new guest");
    ForgetWhatIsInMemory(reading);
    EXPECT_EQ(ReadFile(store), sealed) << why;
    EXPECT_FALSE(fs::exists(folder / "credentials.bin.damaged")) << why;
  };
  {
    const HiddenBus hidden;
    staysAsItIs("without a bus", Reading::Ended);
  }
  {
    const Testing::SilencedSecretService silenced;
    ASSERT_TRUE(silenced.IsSilent());
    staysAsItIs("with a Secret Service that does not answer", Reading::Held);
  }
  ForgetWhatIsInMemory();
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
}

// Something else than a file in the place of the store or of its key: nothing waits for it, and
// what the folder holds decides. Each scene begins with a store whose key lies beside it.
TEST_F(CredentialsTest, AFifoOrALinkLoopInPlaceOfTheStoreOrItsKeyIsNeverWaitedFor) {
  using Prepare = void (*)(const fs::path& folder);
  struct Scene {
    const char* name;
    Prepare prepare;
    Credentials::OutOfReach why;
    // Where the store is set aside, under which name.
    const char* keptAs;
    // What the start after a new login reads.
    const char* tokenAfterANewLogin;
  };
  static const auto fifo = [](const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  };
  // A store or a key that the system will not read now (no right to read it, or a failing disk,
  // alike) is there: nothing is set aside or written over it.
  static const auto loop = [](const fs::path& file) {
    fs::rename(file, file.parent_path() / ("aside-" + file.filename().string()));
    fs::create_symlink(file.filename(), file);
  };
  const Scene scenes[] = {
      {"a FIFO as the key of a store that says it lies beside it: the key is lost",
       [](const fs::path& folder) { fifo(folder / "credentials.key"); },
       Credentials::OutOfReach::No, "credentials.bin.damaged", "again"},
      {"a FIFO as the key of an older store, which does not say where its key is",
       [](const fs::path& folder) {
         WriteFileAtomically(folder / "credentials.bin",
                             SealedByAnOlderVersion(std::string(32, 'o'), {{"Token", "old"}}));
         fifo(folder / "credentials.key");
       },
       Credentials::OutOfReach::UnknownKey, nullptr, ""},
      {"a link loop as the store", [](const fs::path& folder) { loop(folder / "credentials.bin"); },
       Credentials::OutOfReach::Unread, nullptr, ""},
      {"a link loop as the key", [](const fs::path& folder) { loop(folder / "credentials.key"); },
       Credentials::OutOfReach::Unread, nullptr, ""},
      {"a FIFO as the store: there is none, and the next one takes its place",
       [](const fs::path& folder) {
         fs::remove(folder / "credentials.key");
         fifo(folder / "credentials.bin");
       },
       Credentials::OutOfReach::No, nullptr, "again"},
  };
  const HiddenBus keyBesideTheStore;
  int count = 0;
  for (const Scene& scene : scenes) {
    const fs::path own = folder / std::to_string(++count);
    Folders::SetWritable(own);
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory(own);
    const std::string sealed = ReadFile(own / "credentials.bin").value();
    const std::string key = ReadFile(own / "credentials.key").value();
    scene.prepare(own);
    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::WhyOutOfReach(), scene.why) << scene.name;
    EXPECT_EQ(Credentials::Get("Token"), "") << scene.name;
    if (scene.keptAs) {
      EXPECT_EQ(ReadFile(own / scene.keptAs), sealed) << scene.name;
    } else {
      EXPECT_FALSE(fs::exists(own / "credentials.bin.damaged")) << scene.name;
    }
    Credentials::Set("Token", "again");
    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::Get("Token"), scene.tokenAfterANewLogin) << scene.name;
    for (const auto& [name, bytes] :
         {std::pair("credentials.bin", sealed), {"credentials.key", key}}) {
      if (fs::exists(own / ("aside-" + std::string(name)))) {
        EXPECT_EQ(ReadFile(own / ("aside-" + std::string(name))), bytes) << scene.name;
      }
    }
  }
  Folders::SetWritable(folder);
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += fmt::format("{:02x}", byte);
  }
  return hex;
}

TEST_F(CredentialsTest, WithASecretServiceTheKeyLeavesTheFolderAndAStoreBesideItsKeyStillOpens) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  const std::string token = "13800138000|code";
  std::string oldKey;
  {
    const HiddenBus keyBesideTheStore;
    Credentials::Set("Voucher", token);
    ForgetWhatIsInMemory();
    oldKey = ReadFile(folder / "credentials.key").value();
  }

  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  EXPECT_EQ(Credentials::Get("Token"), "secret");
  EXPECT_THAT(Testing::SecretsKeptFor(folder), testing::ElementsAre(Hex(oldKey)));
  EXPECT_FALSE(fs::exists(folder / "credentials.key"));
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = ReadFile(file).value();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(oldKey))) << file.path();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(Hex(oldKey)))) << file.path();
  }

  // A key that the desktop has lost takes the store with it, and a new one starts.
  const std::string sealed = ReadFile(folder / "credentials.bin").value();
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  ASSERT_TRUE(Testing::ForgetEveryKey());
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), "");
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(ReadFile(folder / "credentials.bin.damaged"), sealed);
  EXPECT_TRUE(std::ranges::any_of(
      log, [](const auto& entry) { return entry.text.find("log in again") != std::string::npos; }));
  Credentials::Set("Token", "again");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "again");
  const std::vector<std::string> secrets = Testing::SecretsKeptFor(folder);
  EXPECT_EQ(secrets.size(), 1);
  EXPECT_THAT(secrets, testing::Not(testing::Contains(Hex(oldKey))));
}

// The store names its key in the Secret Service, so a folder renamed or copied on the same machine
// (or `--data` pointed at its new place) opens with it; an older store, which names none, is found
// by its folder as before, and names its key once it is written again.
TEST_F(CredentialsTest, AStoreOpensWithItsKeyWhereverItsFolderHasGone) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  const fs::path renamed = folder / "renamed";
  const fs::path copied = folder / "copied";
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  fs::create_directory(renamed);
  fs::rename(store, renamed / "credentials.bin");
  fs::copy(renamed, copied);
  for (const fs::path& moved : {renamed, copied}) {
    ForgetWhatIsInMemory(moved);
    EXPECT_FALSE(Credentials::IsOutOfReach()) << moved;
    EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest") << moved;
    EXPECT_FALSE(fs::exists(moved / "credentials.bin.damaged")) << moved;
  }

  // The version before kept its key with its fingerprint and the folder's identity, the one
  // before without the identity; the two before them named no key in the store; those before
  // them kept the key under the folder's path alone. A key of its own for each. Each key ends in
  // one item of its fingerprint: the older item where it has one, or one kept beside the item
  // without, which nothing forgets.
  char keyByte = 'o';
  for (const auto& [record, item] :
       {std::pair<std::string, Testing::OlderItem>{"TVCSK", Testing::OlderItem::WithIdentity},
        {"TVCSK", Testing::OlderItem::WithFingerprint},
        {"TVCSk", Testing::OlderItem::WithFingerprint},
        {"", Testing::OlderItem::WithFingerprint},
        {"", Testing::OlderItem::ByPathAlone}}) {
    const bool isByPath = item == Testing::OlderItem::ByPathAlone;
    const std::string name = record + "-" + std::to_string(static_cast<int>(item));
    const std::string key(32, keyByte++);
    const fs::path older = folder / ("older" + name);
    const std::string olderStore =
        SealedAsTheStoreIs(key, std::string("\x81\xa5Token\xa3old", 11),
                           record == "TVCSK" ? record + Keyring::Fingerprint(Hex(key)) : record);
    WriteFileAtomically(older / "credentials.bin", olderStore);
    ASSERT_TRUE(Testing::KeepAsAnOlderVersionDid(older, Hex(key), item, "2049:131073"));
    ForgetWhatIsInMemory(older);
    EXPECT_EQ(Credentials::Get("Token"), "old") << name;
    ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
    EXPECT_THAT(ReadFile(older / "credentials.bin").value(), testing::StartsWith("TVCSK")) << name;
    EXPECT_EQ(Testing::ItemsOfFingerprint(Keyring::Fingerprint(Hex(key))).size(), 1) << name;
    EXPECT_EQ(Testing::SecretsKeptFor(older).size(), isByPath ? 2 : 1) << name;
    ForgetWhatIsInMemory(older);
    EXPECT_EQ(Credentials::Get("Token"), "old") << name << ", at the start after";
    EXPECT_FALSE(fs::exists(older / "credentials.bin.damaged")) << name;
  }
  Folders::SetWritable(folder);
}

// Nothing that the player or the system does to the folder costs a store its key: the game never
// forgets one, and no folder's path, device or inode decides anything. A folder renamed, a folder
// backed up (`cp -a`) and removed, whose fresh successor at the old path may well get its inode
// back, and a store moved out of its folder and back after new keys were kept there (the way back
// that the login screen's 保存 tells of): each is followed by fresh starts at the old path, each
// with a new guest, and then the old store opens with its guest. So for a key that this version
// kept, and for one that the version before kept with the folder's identity.
TEST_F(CredentialsTest, NoKeyIsForgottenWhateverBecameOfItsFolder) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  using Keeping = void (*)(const fs::path& folder);
  const std::pair<const char*, Keeping> keepings[] = {
      {"kept by this version",
       [](const fs::path& folder) {
         Folders::SetWritable(folder);
         Credentials::Set("DeviceId", "the old guest");
       }},
      {"kept by the version before, with the folder's identity",
       [](const fs::path& folder) {
         const std::string key = Hex(std::string(32, 'b'));
         struct stat status{};
         fs::create_directories(folder);
         ASSERT_EQ(stat(folder.c_str(), &status), 0);
         WriteFileAtomically(folder / "credentials.bin",
                             SealedAsTheStoreIs(std::string(32, 'b'),
                                                "\x81\xa8"
                                                "DeviceId\xadthe old guest",
                                                "TVCSK" + Keyring::Fingerprint(key)));
         ASSERT_TRUE(
             Testing::KeepAsAnOlderVersionDid(folder, key, Testing::OlderItem::WithIdentity,
                                              fmt::format("{}:{}", status.st_dev, status.st_ino)));
       }},
  };
  // Where the old store lies once its folder `at` has been dealt with; `aside` is the player's.
  using Moving = fs::path (*)(const fs::path& at, const fs::path& aside);
  const std::pair<const char*, Moving> movings[] = {
      {"renamed",
       [](const fs::path& at, const fs::path& aside) {
         fs::rename(at, aside);
         return aside;
       }},
      {"backed up and removed",
       [](const fs::path& at, const fs::path& aside) {
         fs::copy(at, aside, fs::copy_options::recursive);
         fs::remove_all(at);
         return aside;
       }},
      {"its store moved out of the folder",
       [](const fs::path& at, const fs::path& aside) {
         fs::create_directories(aside);
         for (const auto& entry : fs::directory_iterator(at)) {
           fs::rename(entry.path(), aside / entry.path().filename());
         }
         return at;
       }},
  };
  int count = 0;
  for (const auto& [keepingName, keep] : keepings) {
    for (const auto& [movingName, move] : movings) {
      SCOPED_TRACE(fmt::format("{}, {}", keepingName, movingName));
      const fs::path at = folder / fmt::format("at-{}", ++count);
      const fs::path aside = folder / fmt::format("aside-{}", count);
      keep(at);
      ForgetWhatIsInMemory(at);
      ASSERT_EQ(Credentials::Get("DeviceId"), "the old guest");
      ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
      const fs::path oldPlace = move(at, aside);
      // Fresh folders at the old path, each of which keeps a new key, and then the player puts
      // the old store back where it was taken from.
      for (int start = 0; start < 3; ++start) {
        if (oldPlace != at) {
          fs::remove_all(at);
        } else if (start > 0) {
          fs::rename(at / "credentials.bin", aside / fmt::format("guest-{}.bin", start - 1));
        }
        ForgetWhatIsInMemory(at);
        ASSERT_EQ(Credentials::Get("DeviceId"), "") << start;
        Credentials::Set("DeviceId", fmt::format("guest {}", start));
        ForgetWhatIsInMemory(at);
        ASSERT_EQ(Credentials::Get("DeviceId"), fmt::format("guest {}", start));
      }
      if (oldPlace == at) {
        fs::rename(at / "credentials.bin", at / "credentials.bin.of-guest-2");
        fs::rename(aside / "credentials.bin", at / "credentials.bin");
      }
      ForgetWhatIsInMemory(oldPlace);
      EXPECT_FALSE(Credentials::IsOutOfReach());
      EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
      EXPECT_FALSE(fs::exists(oldPlace / "credentials.bin.damaged"));
      if (oldPlace == at) {
        fs::rename(at / "credentials.bin.of-guest-2", at / "credentials.bin");
        ForgetWhatIsInMemory(at);
        EXPECT_EQ(Credentials::Get("DeviceId"), "guest 2") << "the newer login, put back too";
      }
    }
  }
  Folders::SetWritable(folder);
}

// One item a key, whatever the starts, folders and copies that open it, and the item says what it
// is in the desktop's keyring manager: the game's saved login, and where and when it was first
// kept.
TEST_F(CredentialsTest, AKeyIsKeptOnceUnderALabelThatSaysWhatItIs) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  const fs::path renamed = folder / "renamed";
  fs::create_directory(renamed);
  fs::copy_file(store, renamed / "credentials.bin");
  for (int start = 0; start < 3; ++start) {
    for (const fs::path& each : {folder, renamed}) {
      ForgetWhatIsInMemory(each);
      Credentials::Set("Voucher", fmt::format("start {}", start));
    }
  }
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  const Credentials::Record record = Credentials::TakeApart(ReadFile(store).value()).record;
  const std::vector<Testing::KeptItem> items = Testing::ItemsOfFingerprint(record.keyName);
  ASSERT_EQ(items.size(), 1);
  std::error_code ignored;
  EXPECT_THAT(items.front().label, testing::HasSubstr("星穹猎手"));
  EXPECT_THAT(items.front().label, testing::HasSubstr("已保存的登录"));
  EXPECT_THAT(items.front().label,
              testing::HasSubstr(fs::weakly_canonical(folder, ignored).string()));
  EXPECT_THAT(items.front().label, testing::ContainsRegex("20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]"));
  Folders::SetWritable(folder);
}

// Versions before kept a new item for one key each time the folder's device number changed (a
// medium mounted anew): hundreds of one key. The reading loads one secret, the first, which opens
// the store, and keeps no further item of it.
TEST_F(CredentialsTest, HundredsOfItemsOfOneKeyCostTheReadingOneSecret) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  constexpr int kItems = 300;
  const std::string key(32, 'h');
  const std::string fingerprint = Keyring::Fingerprint(Hex(key));
  WriteFileAtomically(store, SealedAsTheStoreIs(key,
                                                "\x81\xa8"
                                                "DeviceId\xadthe old guest",
                                                "TVCSK" + fingerprint));
  for (int item = 0; item < kItems; ++item) {
    ASSERT_TRUE(Testing::KeepAsAnOlderVersionDid(folder, Hex(key), Testing::OlderItem::WithIdentity,
                                                 fmt::format("{}:2", item)));
  }
  const size_t loadedBefore = Keyring::SecretsLoaded();
  ForgetWhatIsInMemory();
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
  EXPECT_EQ(Keyring::SecretsLoaded() - loadedBefore, 1);
  Credentials::Set("Voucher", "kept");
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  EXPECT_EQ(Testing::ItemsOfFingerprint(fingerprint).size(), kItems);
}

// What the login screen is told of a store that does not open is what the reading found, and the
// log names the same cause. Each case begins with a store written in a folder of its own, its key
// beside it, or (`inKeyring`) in the Secret Service.
TEST_F(CredentialsTest, WhatThePlayerIsToldIsWhatTheReadingFound) {
  using Kind = Credentials::Word::Kind;
  using Change = void (*)(const fs::path& folder);
  struct Case {
    const char* name;
    bool inKeyring;
    Change change;
    Kind kind;
    Credentials::Cause cause;
    Credentials::OutOfReach why;
    // The log's words, and the file that the login screen names.
    const char* logged;
    const char* named;
  };
  static const auto cutTo = [](const fs::path& file, size_t size) { fs::resize_file(file, size); };
  const Case cases[] = {
      {"an empty store beside its key", false,
       [](const fs::path& at) { cutTo(at / "credentials.bin", 0); }, Kind::SetAside,
       Credentials::Cause::Empty, Credentials::OutOfReach::No, "are an empty file",
       "credentials.bin.damaged"},
      {"a store whose key beside it is gone", false,
       [](const fs::path& at) { fs::remove(at / "credentials.key"); }, Kind::SetAside,
       Credentials::Cause::KeyLost, Credentials::OutOfReach::No,
       "have lost the key that lay beside them", "credentials.bin.damaged"},
      {"a damaged store beside its key", false,
       [](const fs::path& at) { cutTo(at / "credentials.bin", 40); }, Kind::SetAside,
       Credentials::Cause::Damaged, Credentials::OutOfReach::No,
       "the key beside them does not open them", "credentials.bin.damaged"},
      {"a damaged store whose key the Secret Service keeps", true,
       [](const fs::path& at) {
         std::string bytes = ReadFile(at / "credentials.bin").value();
         bytes.back() ^= 1;
         WriteFileAtomically(at / "credentials.bin", bytes);
       },
       Kind::SetAside, Credentials::Cause::Damaged, Credentials::OutOfReach::No,
       "their key, which the Secret Service keeps, does not open them", "credentials.bin.damaged"},
      {"a store whose key the Secret Service has lost", true,
       [](const fs::path&) { ASSERT_TRUE(Testing::ForgetEveryKey()); }, Kind::SetAside,
       Credentials::Cause::KeyLost, Credentials::OutOfReach::No,
       "the Secret Service keeps none of its fingerprint", "credentials.bin.damaged"},
      {"a folder in the store's place", true,
       [](const fs::path& at) {
         fs::remove(at / "credentials.bin");
         fs::create_directory(at / "credentials.bin");
       },
       Kind::OutOfReach, Credentials::Cause::Damaged, Credentials::OutOfReach::NoPlace,
       "a folder lies in the place of the stored credentials", ""},
  };
  const bool hasSecretService = Testing::StartSecretService();
  int count = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.inKeyring && !hasSecretService) {
      continue;
    }
    std::optional<HiddenBus> keyBeside;
    if (!each.inKeyring) {
      keyBeside.emplace();
    }
    const fs::path own = folder / fmt::format("told-{}", ++count);
    Folders::SetWritable(own);
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory(own);
    ASSERT_EQ(Credentials::Get("Token"), "secret");
    each.change(own);
    log.clear();
    ForgetWhatIsInMemory(own);
    EXPECT_EQ(Credentials::Get("Token"), "");
    EXPECT_EQ(Credentials::WhyOutOfReach(), each.why);
    const Credentials::Word word = Credentials::WhatToTell(true);
    EXPECT_EQ(word.kind, each.kind);
    EXPECT_EQ(word.name, each.named);
    if (each.kind == Kind::SetAside) {
      EXPECT_EQ(word.cause, each.cause);
    }
    EXPECT_TRUE(HasLogged(log, each.logged));
    if (each.why == Credentials::OutOfReach::NoPlace) {
      // Nothing is kept, in the folder or in the keyring, at this start or the next.
      const size_t itemsBefore = Testing::SecretsKeptFor(own).size();
      Credentials::Set("Token", "not kept");
      ForgetWhatIsInMemory(own);
      EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::NoPlace);
      Credentials::Set("Token", "not kept either");
      ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
      EXPECT_EQ(Testing::SecretsKeptFor(own).size(), itemsBefore) << "a keyring item was kept";
      EXPECT_FALSE(fs::exists(own / "credentials.key"));
    }
  }
  Folders::SetWritable(folder);
}

// A store that the system does not let the game read: the player is told that, with the file's
// name, and it is left as it is.
TEST_F(CredentialsTest, AStoreTheGameMayNotReadIsNamedAndLeft) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "the system lets root read a file that nobody may read";
  }
  const HiddenBus keyBeside;
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  const std::string sealed = ReadFile(store).value();
  fs::permissions(store, fs::perms::none);
  log.clear();
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Refused);
  const Credentials::Word word = Credentials::WhatToTell(true);
  EXPECT_EQ(word.kind, Credentials::Word::Kind::OutOfReach);
  EXPECT_EQ(word.name, "credentials.bin");
  EXPECT_TRUE(HasLogged(log, "the system does not let the game read credentials.bin"));
  Credentials::Set("Token", "in memory");
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(store), sealed);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "secret");
}

// A store set aside at a start that ended before the login screen told it (a quit, a kill at the
// loading screen) is told at the next start, once; the mark of it lives in the folder. A mark
// whose store has gone since tells nothing.
TEST_F(CredentialsTest, AStoreSetAsideIsToldAtTheNextStartWhereTheOneBeforeEndedFirst) {
  using Kind = Credentials::Word::Kind;
  const HiddenBus keyBeside;
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  fs::resize_file(store, 0);
  ForgetWhatIsInMemory();
  ASSERT_TRUE(fs::exists(folder / "credentials.bin.damaged"));
  for (int start = 0; start < 2; ++start) {
    ForgetWhatIsInMemory();
    const Credentials::Word word = Credentials::WhatToTell(false);
    EXPECT_EQ(word.kind, start == 0 ? Kind::SetAside : Kind::None) << start;
    if (start == 0) {
      EXPECT_EQ(word.name, "credentials.bin.damaged");
      EXPECT_EQ(word.cause, Credentials::Cause::Empty);
      EXPECT_EQ(Credentials::WhatToTell(true).kind, Kind::None) << "told twice";
    }
  }
  Credentials::Set("Token", "again");
  ForgetWhatIsInMemory();
  fs::resize_file(store, 0);
  ForgetWhatIsInMemory();
  ASSERT_TRUE(fs::exists(folder / "credentials.bin.damaged-2"));
  fs::remove(folder / "credentials.bin.damaged-2");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::WhatToTell(true).kind, Kind::None);
  EXPECT_FALSE(fs::exists(folder / "credentials.untold"));
}

// The way out of a store whose key the Secret Service keeps, where none answers now (a folder
// copied to a machine without one): this run's login is kept over the next starts, and the old
// store, kept aside, still opens once it is put back where the Secret Service answers.
TEST_F(CredentialsTest, TheWayOutOfAStoreWhoseKeyringIsSilentKeepsTheNewLoginAndLosesNothing) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  {
    const HiddenBus elsewhere;
    for (int start = 0; start < 2; ++start) {
      ForgetWhatIsInMemory();
      if (start == 0) {
        ASSERT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Keyring);
        Credentials::KeepAnew();
        Credentials::Set("DeviceId", "a new guest");
      }
      EXPECT_FALSE(Credentials::IsOutOfReach()) << "start " << start;
      EXPECT_EQ(Credentials::Get("DeviceId"), "a new guest") << "start " << start;
    }
    EXPECT_EQ(ReadFile(folder / "credentials.bin.unopened"), sealed);
  }
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("DeviceId"), "a new guest");
  ForgetWhatIsInMemory();
  EXPECT_FALSE(fs::exists(folder / "credentials.key")) << "the new key has moved";
  fs::rename(folder / "credentials.bin.unopened", store);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
}

// Every worker busy, as a stalled disk holds them: the first use waits no longer than a frame may,
// makes no call of its own on the store, and once the reading has ended, a use that follows takes
// what it found, unless this run has set something meanwhile.
TEST_F(CredentialsTest, AReadingHeldForSecondsHoldsTheFirstUseHalfASecondAtMost) {
  using namespace std::chrono_literals;
  const HiddenBus keyBesideTheStore;
  Credentials::Set("Token", "secret");
  for (const bool setsMeanwhile : {false, true}) {
    ASSERT_TRUE(Credentials::WaitForWrites(10s));
    Folders::SetWritable(folder / "other");
    Credentials::Get("");
    Folders::SetWritable(folder);
    Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    log.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Unread);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, 1s) << "it waited for the reading behind the workers";
    EXPECT_EQ(Credentials::Get("Token"), "");
    EXPECT_TRUE(HasLogged(log, "could not be read in time"));
    if (setsMeanwhile) {
      Credentials::Set("Token", "this run's");
    }
    held.Release();
    ASSERT_TRUE(Credentials::WaitForWrites(10s));
    EXPECT_EQ(Credentials::Get("Token"), setsMeanwhile ? "this run's" : "secret");
    EXPECT_EQ(Credentials::IsOutOfReach(), setsMeanwhile);
  }
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "secret") << "nothing of the unkept run was written";
}

// A change of the saved login whose write the end gives up on (every worker held, as by a stalled
// disk) is named in the log, not only counted as a job; one that has landed is not.
TEST_F(CredentialsTest, AChangeWhoseWriteTheEndGivesUpIsNamedInTheLog) {
  Credentials::Set("Token", "landed");
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  {
    Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    log.clear();
    EXPECT_TRUE(Engine::Background::AtStake::SayAll().empty()) << "what landed is named";
    Credentials::Set("Token", "held");
    Teardown();
    EXPECT_TRUE(HasLogged(log, "the saved login's last change was not saved"));
    held.Release();
  }
}

// Where no thread can be had, the store is left unread, never read on the game's thread, and read
// once a thread comes.
TEST_F(CredentialsTest, WithoutAThreadTheStoreIsLeftUnread) {
  const HiddenBus keyBesideTheStore;
  Credentials::Set("Token", "secret");
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  Folders::SetWritable(folder / "other");
  Credentials::Get("");
  ASSERT_TRUE(Credentials::WaitForWrites(std::chrono::seconds(10)));
  // So that the worker that ran the lane's last job has given the lane back, and the next job
  // needs a thread of its own.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Folders::SetWritable(folder);
  Background::Detail::RefuseThreads(true);
  EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Unread);
  EXPECT_EQ(Credentials::Get("Token"), "");
  Background::Detail::RefuseThreads(false);
  // Later uses alone, with nothing else queued on the lane, give it a thread.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Credentials::Get("Token") != "secret" && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Credentials::Get("Token"), "secret");
  EXPECT_FALSE(Credentials::IsOutOfReach());
}

// The way out taken while no thread can be had goes on once one can, frames alone giving the lane
// its chance: the store is kept aside, and what follows it runs.
TEST_F(CredentialsTest, TheWayOutTakenWithoutAThreadGoesOnOnceThreadsComeBack) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  const HiddenBus elsewhere;
  ForgetWhatIsInMemory();
  ASSERT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Keyring);
  // So that the worker that ran the lane's last job has given the lane back.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Background::Detail::RefuseThreads(true);
  bool hasGoneOn = false;
  Credentials::KeepAnew(Action([&hasGoneOn] { hasGoneOn = true; }));
  RunFrames(5);
  EXPECT_FALSE(hasGoneOn);
  Background::Detail::RefuseThreads(false);
  for (int frame = 0; frame < 1000 && !hasGoneOn; ++frame) {
    RunFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(hasGoneOn);
  EXPECT_EQ(ReadFile(folder / "credentials.bin.unopened"), sealed);
  EXPECT_EQ(Credentials::WhatToTell(true).kind, Credentials::Word::Kind::None)
      << "a way out that renamed the store has nothing to tell";
}

// A reading that the workers held past the first use, and that then meets a silent Secret
// Service: a later use gives up on it after the same patience, and nothing is written over it.
TEST_F(CredentialsTest, AKeyringCallAfterAReadingHeldUpKeepsItsPatience) {
  using namespace std::chrono_literals;
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::string sealed;
  ASSERT_NO_FATAL_FAILURE(StoreTheOldGuestWithItsKeyInTheKeyring(sealed));
  Folders::SetWritable(folder / "other");
  Credentials::Get("");
  {
    Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    Folders::SetWritable(folder);
    ASSERT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Unread);
    const Testing::SilencedSecretService silenced;
    ASSERT_TRUE(silenced.IsSilent());
    held.Release();
    const auto start = std::chrono::steady_clock::now();
    while (Credentials::WhyOutOfReach() == Credentials::OutOfReach::Unread &&
           std::chrono::steady_clock::now() - start < 5s) {
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(Credentials::WhyOutOfReach(), Credentials::OutOfReach::Keyring);
    Credentials::Set("DeviceId", "a new guest");
    ASSERT_TRUE(Credentials::WaitForWrites(10s));
    EXPECT_EQ(ReadFile(store), sealed);
  }
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
}

}  // namespace
}  // namespace Engine
