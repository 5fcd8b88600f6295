#include "engine/storage/credentials.h"

#include "engine/storage/files.h"
#include "support/engine_test.h"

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

}  // namespace
}  // namespace Engine
