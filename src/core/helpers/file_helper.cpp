/*
 * Walks, empties and copies folders, computes MD5 digests as text, and builds the resource paths.
 * Walking and emptying both work from a sorted list of a folder's entries that is read in full
 * beforehand. FileMD5 loads the whole file into memory and passes it to TextMD5.
 */
#include "core/helpers/file_helper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/helpers/byte_helper.h"
#include "engine/storage/files.h"

namespace ZoModel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProductName = "Tavrel";
constexpr size_t kMd5Bytes = 16;

std::vector<fs::directory_entry> EntriesOf(const fs::path& dir) {
  std::vector<fs::directory_entry> entries(fs::directory_iterator(dir), {});
  // A directory iterator promises no order, so sorting by path makes the results repeatable.
  std::ranges::sort(entries);
  return entries;
}

// It ends with a separator, so that "art2" does not pass for a part of "art".
std::string ComparableFolder(const fs::path& dir) {
  std::string text = fs::weakly_canonical(fs::absolute(dir)) / "";
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void FileHelper::GetAllFiles(std::vector<std::string>& files, const fs::path& dir) {
  const std::vector<fs::directory_entry> entries = EntriesOf(dir);
  for (const fs::directory_entry& entry : entries) {
    if (!entry.is_directory()) {
      files.push_back(entry.path());
    }
  }
  // Sub-folders wait for a second pass: with "a/x" and "b", the result is "b" and then "a/x".
  for (const fs::directory_entry& entry : entries) {
    if (entry.is_directory()) {
      GetAllFiles(files, entry.path());
    }
  }
}

void FileHelper::CleanDirectory(const fs::path& dir) {
  for (const fs::directory_entry& entry : EntriesOf(dir)) {
    fs::remove_all(entry.path());
  }
}

void FileHelper::CopyDirectory(const fs::path& srcDir, const fs::path& tgtDir) {
  // For a source "art", the targets "art/new", "Art/new" and "art" itself are refused, while
  // "art2" passes. This comes before the check for existence, so such a target throws even when
  // the source is missing.
  if (ComparableFolder(tgtDir).starts_with(ComparableFolder(srcDir))) {
    throw InvalidOperationError("父目录不能拷贝到子目录！");
  }
  if (fs::exists(srcDir)) {
    fs::create_directories(tgtDir);
    fs::copy(srcDir, tgtDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

std::string MD5Helper::FileMD5(const fs::path& filePath) {
  const std::optional<std::string> content = ReadFile(filePath);
  if (!content) {
    throw fs::filesystem_error("cannot read", filePath, make_error_code(std::errc::io_error));
  }
  return TextMD5(*content);
}

std::string MD5Helper::TextMD5(std::string_view text) {
  std::array<uint8_t, kMd5Bytes> digest{};
  // The null after the digest means that its length is not asked for, as MD5 always fills 16
  // bytes.
  if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
    throw NotSupportedError("MD5 is not available");
  }
  return ByteHelper::ToHex(digest, "x2");
}

std::string PathHelper::AppHotfixResPath() {
  return Folders::Writable() / kProductName / "";
}

std::string PathHelper::AppResPath() {
  return Folders::Packaged();
}

std::string PathHelper::AppResPath4Web() {
  return AppResPath();
}

}  // namespace ZoModel
