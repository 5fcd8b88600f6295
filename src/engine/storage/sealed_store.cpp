/*
 * Seals a text with AES-256-GCM and opens it again, and turns bytes to and from hex. Seal writes
 * the record's text, a new nonce, the tag and the ciphertext in that order; TakeApart splits off
 * the record, and Unseal cuts the rest at the same fixed offsets. The record is authenticated but
 * not encrypted, so it has to read back to the exact bytes it was sealed with. A tag that does not
 * fit gives an empty result, while a failing cipher library throws.
 */
#include "engine/storage/sealed_store.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <span>
#include <stdexcept>

namespace Engine::Credentials {
namespace {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

unsigned char* BytesOf(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

void Check(int result) {
  if (result != 1) {
    throw std::runtime_error("the credential cipher failed");
  }
}

enum class Direction { Decrypt, Encrypt };

// Works in place, vouching for `record` too. Encrypting fills `tag`; decrypting is false when
// `tag` does not fit.
bool RunCipher(Direction direction, std::string key, std::string nonce, std::string record,
               std::string& tag, std::string& data) {
  // The context takes its default nonce length for GCM, 12 bytes, which `kNonceBytes` has to
  // match. It reads 32 bytes of key without looking at the string's size.
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  Check(cipher != nullptr);
  const bool encrypts = direction == Direction::Encrypt;
  int length = 0;
  Check(EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, BytesOf(key), BytesOf(nonce),
                          encrypts));
  // A null output makes the record authenticated data only; GCM takes it before any of the text.
  if (!record.empty()) {
    Check(EVP_CipherUpdate(cipher.get(), nullptr, &length, BytesOf(record),
                           static_cast<int>(record.size())));
  }
  Check(EVP_CipherUpdate(cipher.get(), BytesOf(data), &length, BytesOf(data),
                         static_cast<int>(data.size())));
  // The expected tag has to be set before the final call, which compares it. By then `data`
  // already holds unverified plaintext, so a false result means it must be dropped.
  if (!encrypts) {
    Check(EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()));
  }
  if (EVP_CipherFinal_ex(cipher.get(), BytesOf(data) + length, &length) != 1) {
    return false;
  }
  return !encrypts ||
         EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
}

bool IsKeyName(std::string_view text) {
  return text.size() == kNameBytes && std::ranges::all_of(text, [](char digit) {
           return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
         });
}

}  // namespace

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  Check(RAND_bytes(BytesOf(bytes), static_cast<int>(count)));
  return bytes;
}

Sealed TakeApart(const std::string& bytes) {
  const size_t restAt = kRecordMark.size() + 1;
  if (bytes.size() > restAt && bytes.starts_with(kRecordMark)) {
    const auto keptAt = static_cast<KeptAt>(bytes[kRecordMark.size()]);
    if (keptAt == KeptAt::Beside || keptAt == KeptAt::Keyring) {
      return {{keptAt}, bytes.substr(restAt)};
    }
    // With a 4-byte mark and one byte for the place, the name covers bytes 5 to 36 and the rest
    // begins at 37. A malformed name leaves all the bytes as the rest.
    const std::string name = bytes.substr(restAt, kNameBytes);
    if (keptAt == KeptAt::NamedInKeyring && IsKeyName(name)) {
      return {{keptAt, name}, bytes.substr(restAt + kNameBytes)};
    }
  }
  return {.rest = bytes};
}

std::string Seal(const std::string& key, const Record& record, std::string plain) {
  // A new nonce for each sealing, since GCM loses its protection when one repeats under the same
  // key.
  const std::string nonce = RandomBytes(kNonceBytes);
  std::string tag(kTagBytes, '\0');
  Check(RunCipher(Direction::Encrypt, key, nonce, record.Text(), tag, plain));
  return record.Text() + nonce + tag + plain;
}

std::optional<std::string> Unseal(const std::string& key, const Sealed& sealed) {
  // At least 28 bytes are needed for nonce and tag; exactly 28 is a sealed empty text.
  if (key.size() != kKeyBytes || sealed.rest.size() < kNonceBytes + kTagBytes) {
    return std::nullopt;
  }
  std::string tag = sealed.rest.substr(kNonceBytes, kTagBytes);
  std::string data = sealed.rest.substr(kNonceBytes + kTagBytes);
  if (!RunCipher(Direction::Decrypt, key, sealed.rest.substr(0, kNonceBytes), sealed.record.Text(),
                 tag, data)) {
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
    // "4g" parses as 4 without an error but stops a digit early, so the end is checked too.
    if (error != std::errc() || end != hex.data() + at + 2) {
      return "";
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace Engine::Credentials
