// Ed25519 signatures of code files. Keys and signatures are written in hexadecimal digits, and a
// file's signature lies beside it.
#pragma once

#include <string>
#include <string_view>

namespace KwFramework::CodeSignature {

inline constexpr const char* kSuffix = ".sig";

std::string NewPrivateKey();
// Both throw for a malformed key.
std::string PublicKeyOf(std::string_view privateKey);
std::string Sign(std::string_view bytes, std::string_view privateKey);

// False for a malformed key or signature too.
bool Verify(std::string_view bytes, std::string_view signature, std::string_view publicKey);

// The file's bytes, if the key in the local settings has signed them. Otherwise it throws, with a
// reason for the player. The caller runs these bytes, and never reads the file again.
std::string ReadSigned(const std::string& file);

}  // namespace KwFramework::CodeSignature
