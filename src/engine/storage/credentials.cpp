#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"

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

struct Store {
  std::filesystem::path folder;
  Values values;
};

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

Values Load(const std::filesystem::path& folder) {
  const std::optional<std::string> sealed = ReadFile(folder / kStoreFile);
  if (!sealed) {
    return {};
  }
  const auto plain = Unseal(ReadFile(folder / kKeyFile).value_or(""), *sealed);
  if (!plain) {
    Console::Warning("the stored credentials cannot be read; starting without them");
    return {};
  }
  // Unlike JSON text, this form keeps bytes that are not UTF-8.
  return nlohmann::json::from_msgpack(*plain).get<Values>();
}

Store& CurrentStore() {
  Store& store = Global<Store>();
  if (const auto folder = Folders::Writable(); folder != store.folder) {
    store = {folder, Load(folder)};
  }
  return store;
}

std::string ReadOrMakeKey(const std::filesystem::path& file) {
  std::string key = ReadFile(file).value_or("");
  if (key.size() != kKeyBytes) {
    key = RandomBytes(kKeyBytes);
    WriteFileAtomically(file, key);
  }
  return key;
}

void Save(const Store& store) {
  Guarded([&] {
    std::string plain;
    nlohmann::json::to_msgpack(store.values, plain);
    WriteFileAtomically(store.folder / kStoreFile,
                        Seal(ReadOrMakeKey(store.folder / kKeyFile), std::move(plain)));
  });
}

}  // namespace

std::string Get(std::string_view key) {
  const Values& values = CurrentStore().values;
  const auto found = values.find(key);
  return found == values.end() ? "" : found->second;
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
  std::string bytes = RandomBytes(kSecretBytes);
  return fmt::format("{:02x}", fmt::join(std::span(BytesOf(bytes), bytes.size()), ""));
}

}  // namespace Engine::Credentials
