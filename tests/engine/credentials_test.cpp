#include "engine/storage/credentials.h"

#include <fmt/format.h>

#include <cstdlib>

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
  void ForgetWhatIsInMemory() {
    Folders::SetWritable(folder / "elsewhere");
    Credentials::Get("");
    Folders::SetWritable(folder);
  }

  const fs::path folder = Folders::Writable();
};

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

TEST_F(CredentialsTest, ADamagedStoreReadsAsEmptyAndWorksAgain) {
  using Damage = void (*)(std::string&);
  const Damage flip = [](std::string& bytes) { bytes.back() ^= 1; };
  const Damage cut = [](std::string& bytes) { bytes.resize(5); };
  for (const char* name : {"credentials.bin", "credentials.key"}) {
    for (const Damage damage : {flip, cut}) {
      Credentials::Set("Token", "secret");
      ForgetWhatIsInMemory();
      ASSERT_EQ(Credentials::Get("Token"), "secret") << name;

      std::string bytes = ReadFile(folder / name).value();
      damage(bytes);
      WriteFileAtomically(folder / name, bytes);
      ForgetWhatIsInMemory();
      EXPECT_EQ(Credentials::Get("Token"), "") << name;
    }
  }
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
  const std::string oldKey = ReadFile(folder / "credentials.key").value();
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);

  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  Credentials::Set("Token", "secret");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), token);
  EXPECT_EQ(Credentials::Get("Token"), "secret");
  EXPECT_EQ(Keyring::Find(folder), Hex(oldKey));
  EXPECT_FALSE(fs::exists(folder / "credentials.key"));
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = ReadFile(file).value();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(oldKey))) << file.path();
    EXPECT_THAT(bytes, testing::Not(testing::HasSubstr(Hex(oldKey)))) << file.path();
  }

  // A key that the desktop has lost takes the store with it, and a new one starts.
  Keyring::Forget(folder);
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Voucher"), "");
  EXPECT_TRUE(std::ranges::any_of(
      log, [](const auto& entry) { return entry.text.find("log in again") != std::string::npos; }));
  Credentials::Set("Token", "again");
  ForgetWhatIsInMemory();
  EXPECT_EQ(Credentials::Get("Token"), "again");
  EXPECT_NE(Keyring::Find(folder).value_or(Hex(oldKey)), Hex(oldKey));
}

}  // namespace
}  // namespace Engine
