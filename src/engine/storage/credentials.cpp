#include "engine/storage/credentials.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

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

struct Store {
  std::filesystem::path folder;
  Values values;
  // The key that the store was read or last written with; empty before either.
  std::string key;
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
// where none does; a key found in that file moves to the Secret Service once it answers.
struct KnownKey {
  std::string bytes;
  bool isInKeyring;
};

std::vector<KnownKey> KnownKeys(const std::filesystem::path& folder) {
  std::vector<KnownKey> keys;
  if (const auto kept = Keyring::Find(folder)) {
    keys.push_back({FromHex(*kept), true});
  }
  if (auto beside = ReadFile(folder / kKeyFile)) {
    keys.push_back({std::move(*beside), false});
  }
  return keys;
}

// A key that cannot be kept by the Secret Service stays in the file, which only its owner can read.
void KeepKey(Store& store, std::string key) {
  if (Keyring::IsAvailable() && Keyring::Keep(store.folder, Hex(key))) {
    std::error_code ignored;
    std::filesystem::remove(store.folder / kKeyFile, ignored);
  } else if (ReadFile(store.folder / kKeyFile) != key) {
    WriteFileAtomically(store.folder / kKeyFile, key);
  }
  store.key = std::move(key);
}

Store Load(const std::filesystem::path& folder) {
  Store store{.folder = folder};
  const std::optional<std::string> sealed = ReadFile(folder / kStoreFile);
  if (!sealed) {
    return store;
  }
  for (const KnownKey& key : KnownKeys(folder)) {
    if (const auto plain = Unseal(key.bytes, *sealed)) {
      // Unlike JSON text, this form keeps bytes that are not UTF-8.
      store.values = nlohmann::json::from_msgpack(*plain).get<Values>();
      if (key.isInKeyring) {
        std::error_code ignored;
        std::filesystem::remove(folder / kKeyFile, ignored);
        store.key = key.bytes;
      } else {
        Guarded([&] { KeepKey(store, key.bytes); });
      }
      return store;
    }
  }
  Console::Warning("the stored credentials cannot be read; the player has to log in again");
  return store;
}

Store& CurrentStore() {
  Store& store = Global<Store>();
  if (const auto folder = Folders::Writable(); folder != store.folder) {
    store = Load(folder);
  }
  return store;
}

void Save(Store& store) {
  Guarded([&] {
    if (store.key.size() != kKeyBytes) {
      KeepKey(store, RandomBytes(kKeyBytes));
    }
    std::string plain;
    nlohmann::json::to_msgpack(store.values, plain);
    WriteFileAtomically(store.folder / kStoreFile, Seal(store.key, std::move(plain)));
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
  return Hex(RandomBytes(kSecretBytes));
}

}  // namespace Engine::Credentials
