/*
 * Reads, writes and hashes whole files on top of the engine's storage calls. The writers all end
 * in WriteAllBytes, and so share its atomic replacement, while the reader turns each unsuccessful
 * status into an exception.
 */
#include "shell/files/file_helper.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <array>

#include "engine/background/awaited_disk.h"
#include "engine/console.h"
#include "engine/storage/files.h"

namespace KwFramework::FileHelper {

namespace fs = std::filesystem;

void CheckDirectory(const fs::path& path) {
  // A bare name such as "a.txt" has no folder to create; "a/b/c.txt" creates "a/b".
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
    // The last line gets its line break too, and no lines at all give an empty file.
    text += line + '\n';
  }
  WriteAllBytes(path, text);
}

std::string ReadAllBytes(const fs::path& path, size_t mostBytes) {
  Engine::FileRead read = Engine::ReadFileWithin(path, mostBytes);
  if (read.status == Engine::ReadStatus::TooLarge) {
    throw std::runtime_error("too large to be read: " + path.string());
  }
  if (read.status != Engine::ReadStatus::Read) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return std::move(read.bytes);
}

bool Exists(const fs::path& path) {
  // The status follows links, so a link to a regular file counts as one. An error yields a status
  // that is not a regular file, and the answer is false.
  const fs::file_status status = Engine::Awaited([&] {
    std::error_code ignored;
    return fs::status(path, ignored);
  });
  // Whoever asks reads or replaces the file next, as where it is missing.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    Engine::Console::Warning(path.string() +
                             " is not a regular file, so it is read as a missing one");
  }
  return fs::is_regular_file(status);
}

std::string GetHash(std::string_view bytes) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  // The width applies to each byte, so 10 becomes "0a" and the 20 bytes always give 40 digits.
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string GetHashFromFile(const fs::path& fileName) {
  return Exists(fileName) ? GetHash(ReadAllBytes(fileName)) : "null";
}

}  // namespace KwFramework::FileHelper
