// How the saved login's store is sealed: a record of where its key is kept, which AES-GCM vouches
// for without hiding it, then the nonce, the tag and the encrypted map.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Credentials {

// AES-256's.
inline constexpr size_t kKeyBytes = 32;

// Where a store says that its key is kept, vouched for by the cipher: so the reading knows, without
// asking the Secret Service, that a key beside it that does not open it means a damaged store, and
// which key to ask for wherever the folder has gone. Older versions began with the nonce, or named
// no key (`Keyring`); one of those takes a record that names its key for none and opens nothing.
enum class KeptAt : char { Untold = 0, Beside = 'f', Keyring = 'k', NamedInKeyring = 'K' };
inline constexpr std::string_view kRecordMark = "TVCS";
// The key's fingerprint in the Secret Service.
inline constexpr size_t kNameBytes = 32;

struct Record {
  KeptAt keptAt = KeptAt::Untold;
  std::string keyName;

  std::string Text() const {
    return keptAt == KeptAt::Untold
               ? ""
               : std::string(kRecordMark) + static_cast<char>(keptAt) + keyName;
  }
  bool operator==(const Record&) const = default;
};

// A store's bytes, taken apart.
struct Sealed {
  Record record;
  std::string rest;
};

// The record, where the bytes begin with one; all of them as the rest otherwise.
Sealed TakeApart(const std::string& bytes);
std::string Seal(const std::string& key, const Record& record, std::string plain);
// None where `key` does not open it.
std::optional<std::string> Unseal(const std::string& key, const Sealed& sealed);

// From the system's source of chance; throws where it fails.
std::string RandomBytes(size_t count);
std::string Hex(std::string bytes);
// Empty where `hex` holds anything else than pairs of hexadecimal digits.
std::string FromHex(std::string_view hex);

}  // namespace Engine::Credentials
