#include "shell/code/code_signature.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <optional>

#include "core/helpers/byte_helper.h"
#include "core/text/format.h"
#include "engine/storage/files.h"
#include "shell/settings/local_settings.h"

namespace KwFramework::CodeSignature {

namespace {

using KeyBytes = std::array<uint8_t, 32>;
using SignatureBytes = std::array<uint8_t, 64>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

template <class Bytes>
std::optional<Bytes> FromHex(std::string_view text) {
  Bytes bytes{};
  size_t count = 0;
  const bool isRead = OPENSSL_hexstr2buf_ex(bytes.data(), bytes.size(), &count,
                                            std::string(Trim(text)).c_str(), '\0') == 1;
  return isRead && count == bytes.size() ? std::optional(bytes) : std::nullopt;
}

const uint8_t* Data(std::string_view bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

void Check(int result) {
  if (result != 1) {
    throw std::runtime_error("OpenSSL could not complete an Ed25519 operation");
  }
}

Key ReadPrivateKey(std::string_view text) {
  const auto bytes = FromHex<KeyBytes>(text);
  if (!bytes) {
    throw std::invalid_argument("a private key is 64 hexadecimal digits");
  }
  return {EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes->data(), bytes->size()),
          &EVP_PKEY_free};
}

}  // namespace

std::string NewPrivateKey() {
  KeyBytes bytes{};
  Check(RAND_priv_bytes(bytes.data(), bytes.size()));
  return ByteHelper::ToHex(bytes, "x2");
}

std::string PublicKeyOf(std::string_view privateKey) {
  KeyBytes bytes{};
  size_t size = bytes.size();
  Check(EVP_PKEY_get_raw_public_key(ReadPrivateKey(privateKey).get(), bytes.data(), &size));
  return ByteHelper::ToHex(bytes, "x2");
}

std::string Sign(std::string_view bytes, std::string_view privateKey) {
  const Key key = ReadPrivateKey(privateKey);
  const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  SignatureBytes signature{};
  size_t size = signature.size();
  Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()));
  Check(EVP_DigestSign(context.get(), signature.data(), &size, Data(bytes), bytes.size()));
  return ByteHelper::ToHex(signature, "x2");
}

bool Verify(std::string_view bytes, std::string_view signature, std::string_view publicKey) {
  const auto keyBytes = FromHex<KeyBytes>(publicKey);
  const auto claimed = FromHex<SignatureBytes>(signature);
  if (!keyBytes || !claimed) {
    return false;
  }
  const Key key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, keyBytes->data(), keyBytes->size()),
      &EVP_PKEY_free);
  const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), claimed->data(), claimed->size(), Data(bytes),
                          bytes.size()) == 1;
}

std::string ReadSigned(const std::string& file) {
  std::optional<std::string> bytes = ReadFile(file);
  const std::optional<std::string> signature = ReadFile(file + kSuffix);
  const std::string& publicKey = LocalSettings::Get().CodePublicKey;
  if (!bytes) {
    throw std::runtime_error("找不到代码文件");
  }
  if (publicKey.empty()) {
    throw std::runtime_error("未设置 CodePublicKey，不能运行代码文件");
  }
  if (!signature) {
    throw std::runtime_error("代码文件没有签名，已拒绝运行");
  }
  if (!Verify(*bytes, *signature, publicKey)) {
    throw std::runtime_error("代码文件签名无效，已拒绝运行");
  }
  return std::move(*bytes);
}

}  // namespace KwFramework::CodeSignature
