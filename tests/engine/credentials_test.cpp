#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"
#include "support/engine_test.h"
#include "support/secret_service_session.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class CredentialsTest : public Testing::EngineTest {
 protected:
  // The store is read anew whenever the folder changes.
  void ForgetWhatIsInMemory(const fs::path& writable) {
    Folders::SetWritable(writable / "elsewhere");
    Credentials::Get("");
    Folders::SetWritable(writable);
  }
  void ForgetWhatIsInMemory() { ForgetWhatIsInMemory(folder); }

  const fs::path folder = Folders::Writable();
  const fs::path store = folder / "credentials.bin";
};

// The tests' session bus, if there is one, is out of sight while it lives.
class HiddenBus {
 public:
  HiddenBus() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      address = bus;
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  HiddenBus(const HiddenBus&) = delete;
  HiddenBus& operator=(const HiddenBus&) = delete;
  ~HiddenBus() {
    if (address) {
      setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
  }

 private:
  std::optional<std::string> address;
};

// `plain` sealed under `key` as the store is: the nonce, the tag, and the encrypted bytes.
std::string SealedAsTheStoreIs(const std::string& key, const std::string& plain) {
  const std::string nonce = "twelve bytes";
  std::string data(plain.size(), '\0');
  std::string tag(16, '\0');
  const auto bytes = [](const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  int length = 0;
  EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce));
  EVP_EncryptUpdate(cipher, reinterpret_cast<unsigned char*>(data.data()), &length, bytes(plain),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(cipher, nullptr, &length);
  EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data());
  EVP_CIPHER_CTX_free(cipher);
  return nonce + tag + data;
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

// A store or key that has been damaged opens with no key. Where the Secret Service answers that it
// keeps none either, the store is set aside and a new one works; where nothing answers, the key
// may lie there, so the store stays as it is.
TEST_F(CredentialsTest, ADamagedStoreIsSetAsideOnlyWhereTheSecretServiceAnswers) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  using Damage = void (*)(std::string&);
  const Damage flip = [](std::string& bytes) { bytes.back() ^= 1; };
  const Damage cut = [](std::string& bytes) { bytes.resize(5); };
  int count = 0;
  for (const char* name : {"credentials.bin", "credentials.key"}) {
    for (const Damage damage : {flip, cut}) {
      const fs::path own = folder / std::to_string(++count);
      Folders::SetWritable(own);
      std::string sealed;
      {
        const HiddenBus keyBesideTheStore;
        Credentials::Set("Token", "secret");
        ForgetWhatIsInMemory(own);
        ASSERT_EQ(Credentials::Get("Token"), "secret") << name;
        std::string bytes = ReadFile(own / name).value();
        damage(bytes);
        WriteFileAtomically(own / name, bytes);
        sealed = ReadFile(own / "credentials.bin").value();

        ForgetWhatIsInMemory(own);
        EXPECT_EQ(Credentials::Get("Token"), "") << name;
        EXPECT_TRUE(Credentials::IsOutOfReach()) << name;
        EXPECT_EQ(ReadFile(own / "credentials.bin"), sealed) << name;
      }
      ForgetWhatIsInMemory(own);
      EXPECT_EQ(Credentials::Get("Token"), "") << name;
      EXPECT_FALSE(Credentials::IsOutOfReach()) << name;
      EXPECT_EQ(ReadFile(own / "credentials.bin.damaged"), sealed) << name;
      Credentials::Set("Token", "again");
      ForgetWhatIsInMemory(own);
      EXPECT_EQ(Credentials::Get("Token"), "again") << name;
    }
  }
  Folders::SetWritable(folder);
}

// A store that its key opens but that holds something else than the game's map of texts.
TEST_F(CredentialsTest, AStoreThatHoldsSomethingElseIsSetAsideAndTheLoginWorks) {
  const HiddenBus keyBesideTheStore;
  const std::string notTexts =
      "\x81\xa1"
      "a\x05";  // {"a": 5}
  const std::string notMessagePack = "\xc1 is no MessagePack";
  for (const std::string& plain : {notTexts, notMessagePack}) {
    Credentials::Set("Token", "secret");
    ForgetWhatIsInMemory();
    const std::string sealed =
        SealedAsTheStoreIs(ReadFile(folder / "credentials.key").value(), plain);
    WriteFileAtomically(store, sealed);
    log.clear();
    ForgetWhatIsInMemory();

    EXPECT_EQ(Credentials::Get("Token"), "");
    EXPECT_FALSE(Credentials::IsOutOfReach());
    EXPECT_EQ(ReadFile(folder / "credentials.bin.damaged"), sealed);
    EXPECT_TRUE(HasLogged(log, "set aside"));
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
  Credentials::Set("DeviceId", "the old guest");
  ForgetWhatIsInMemory();
  ASSERT_EQ(Credentials::Get("DeviceId"), "the old guest");
  ASSERT_FALSE(fs::exists(folder / "credentials.key"));
  const std::string sealed = ReadFile(store).value();
  {
    const HiddenBus hidden;
    ForgetWhatIsInMemory();
    EXPECT_TRUE(Credentials::IsOutOfReach());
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
  Credentials::Set("DeviceId", "the old guest");
  ForgetWhatIsInMemory();
  ASSERT_EQ(Credentials::Get("DeviceId"), "the old guest");
  ASSERT_FALSE(fs::exists(folder / "credentials.key"));
  const std::string sealed = ReadFile(store).value();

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

// A Secret Service that has its name on the bus and never answers.
TEST_F(CredentialsTest, ASilentSecretServiceHoldsUpNoCallAndCostsNoStore) {
  using namespace std::chrono_literals;
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  Credentials::Set("DeviceId", "the old guest");
  ForgetWhatIsInMemory();
  ASSERT_EQ(Credentials::Get("DeviceId"), "the old guest");
  const std::string sealed = ReadFile(store).value();
  {
    const Testing::SilencedSecretService silenced;
    ASSERT_TRUE(silenced.IsSilent());
    const auto start = std::chrono::steady_clock::now();
    ForgetWhatIsInMemory();
    EXPECT_EQ(Credentials::Get("DeviceId"), "");
    Credentials::Set("DeviceId", "a new guest");
    EXPECT_EQ(Credentials::Get("DeviceId"), "a new guest");
    EXPECT_TRUE(Credentials::IsOutOfReach());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(ReadFile(store), sealed);

    // A first save whose key waits for the Secret Service is not lost at the end of the run.
    Folders::SetWritable(folder / "new");
    Credentials::Set("Voucher", "kept at the end");
    const auto end = std::chrono::steady_clock::now();
    Teardown();
    EXPECT_LT(std::chrono::steady_clock::now() - end, 1s);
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
  Credentials::Set("DeviceId", "the old guest");
  ForgetWhatIsInMemory();
  ASSERT_FALSE(fs::exists(folder / "credentials.key"));
  const std::string sealed = ReadFile(store).value();
  WriteFileAtomically(folder / "credentials.key", std::string(32, 'k'));

  const auto staysAsItIs = [&](std::string_view why) {
    ForgetWhatIsInMemory();
    EXPECT_TRUE(Credentials::IsOutOfReach()) << why;
    EXPECT_EQ(Credentials::Get("DeviceId"), "") << why;
    Credentials::Set("DeviceId", "a new guest");
    ForgetWhatIsInMemory();
    EXPECT_EQ(ReadFile(store), sealed) << why;
    EXPECT_FALSE(fs::exists(folder / "credentials.bin.damaged")) << why;
  };
  {
    const HiddenBus hidden;
    staysAsItIs("without a bus");
  }
  {
    const Testing::SilencedSecretService silenced;
    ASSERT_TRUE(silenced.IsSilent());
    staysAsItIs("with a Secret Service that does not answer");
  }
  ForgetWhatIsInMemory();
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(Credentials::Get("DeviceId"), "the old guest");
}

// Something else than a file in the place of the store or of its key: nothing waits for it.
TEST_F(CredentialsTest, AFifoInPlaceOfTheStoreOrItsKeyIsNeverWaitedFor) {
  const HiddenBus keyBesideTheStore;
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  const std::string sealed = ReadFile(store).value();

  // The key: the store cannot be opened now, and stays.
  fs::remove(folder / "credentials.key");
  ASSERT_EQ(mkfifo((folder / "credentials.key").c_str(), 0600), 0);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "");
  EXPECT_TRUE(Credentials::IsOutOfReach());
  EXPECT_EQ(ReadFile(store), sealed);

  // The store: there is none, and the next one takes its place.
  fs::remove(folder / "credentials.key");
  fs::remove(store);
  ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "");
  EXPECT_FALSE(Credentials::IsOutOfReach());
  Credentials::Set("Token", "again");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "again");
  EXPECT_TRUE(fs::is_regular_file(store));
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
  const std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string token = "13800138000|code";
  Credentials::Set("Voucher", token);
  ForgetWhatIsInMemory();
  const std::string oldKey = ReadFile(folder / "credentials.key").value();
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);

  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  EXPECT_EQ(Credentials::Get("Token"), "secret");
  EXPECT_EQ(Keyring::Find(folder).secret, Hex(oldKey));
  EXPECT_FALSE(fs::exists(folder / "credentials.key"));
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = ReadFile(file).value();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(oldKey))) << file.path();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(Hex(oldKey)))) << file.path();
  }

  // A key that the desktop has lost takes the store with it, and a new one starts.
  const std::string sealed = ReadFile(folder / "credentials.bin").value();
  Keyring::Forget(folder);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), "");
  EXPECT_FALSE(Credentials::IsOutOfReach());
  EXPECT_EQ(ReadFile(folder / "credentials.bin.damaged"), sealed);
  EXPECT_TRUE(std::ranges::any_of(
      log, [](const auto& entry) { return entry.text.find("log in again") != std::string::npos; }));
  Credentials::Set("Token", "again");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "again");
  EXPECT_NE(Keyring::Find(folder).secret.value_or(Hex(oldKey)), Hex(oldKey));
}

}  // namespace
}  // namespace Engine
