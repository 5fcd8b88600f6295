/*
 * Hashes text with MD5 through OpenSSL and writes each byte as two digits, so that 10 becomes
 * "0a".
 */
#include "standin/game/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <array>

namespace Server {

std::string Digest(std::string_view text) {
  std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
  EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace Server
