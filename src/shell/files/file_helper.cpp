#include "shell/files/file_helper.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

#include "engine/storage/files.h"

namespace KwFramework::FileHelper {

namespace fs = std::filesystem;

void CheckDirectory(const fs::path& path) {
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path());
  }
}

void WriteAllBytes(const fs::path& path, std::string_view bytes) {
  Engine::WriteFileAtomically(path, bytes);
}

void WriteAllText(const fs::path& path, std::string_view contents) {
  WriteAllBytes(path, contents);
}

void WriteAllLines(const fs::path& path, std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + '\n';
  }
  WriteAllBytes(path, text);
}

std::string ReadAllBytes(const fs::path& path) {
  std::optional<std::string> bytes = Engine::ReadFile(path);
  if (!bytes) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return std::move(*bytes);
}

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::string GetHash(std::string_view bytes) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string GetHashFromFile(const fs::path& fileName) {
  return Exists(fileName) ? GetHash(ReadAllBytes(fileName)) : "null";
}

}  // namespace KwFramework::FileHelper
