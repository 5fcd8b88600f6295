#include "shell/files/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "engine/background/awaited_disk.h"
#include "engine/storage/files.h"

namespace KwFramework {

namespace {

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;
using Handle = std::unique_ptr<zip_t, void (*)(zip_t*)>;

// A size is only a claim of the archive's directory, so it is bounded before memory is taken.
constexpr zip_uint64_t kLargestEntry = zip_uint64_t{256} << 20;
// 1980-01-01, the first day that the format can name.
constexpr zip_uint16_t kFirstDosDate = (1 << 5) | 1;

void Require(bool succeeded, std::string_view step) {
  if (!succeeded) {
    throw std::runtime_error("zip: cannot " + std::string(step));
  }
}

// The bytes must outlive the source.
Source SourceOver(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  Require(source != nullptr, "wrap the bytes");
  return source;
}

Handle Open(const Source& source, int flags) {
  Handle handle(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
  Require(handle != nullptr, "open the archive");
  // The archive has taken one reference; `source` still gives back its own.
  zip_source_keep(source.get());
  return handle;
}

void AddEntry(zip_t* archive, const std::string& name, std::string_view content) {
  const Source source = SourceOver(content);
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  Require(index >= 0, "add " + name);
  zip_source_keep(source.get());

  // Pictures and sounds hardly shrink, and load faster as they are.
  const bool isText = content.find('\0') == std::string_view::npos;
  zip_set_file_compression(archive, index, isText ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  zip_file_set_dostime(archive, index, 0, kFirstDosDate, 0);
}

// Only a regular file is opened: a FIFO in the archive's place would keep the opening waiting for
// a writer. None where it cannot be opened.
zip_t* OpenArchiveFile(const std::filesystem::path& file) {
  Engine::Descriptor descriptor = Engine::OpenRegularFile(file);
  int error = 0;
  zip_t* const archive =
      descriptor.Get() >= 0 ? zip_fdopen(descriptor.Get(), ZIP_RDONLY, &error) : nullptr;
  // Once open, the archive owns the descriptor.
  if (archive) {
    descriptor.Release();
  }
  return archive;
}

std::string ReadBack(const Source& source) {
  zip_stat_t status;
  Require(zip_source_stat(source.get(), &status) == 0 && zip_source_open(source.get()) == 0,
          "reopen the archive");
  std::string bytes(status.size, '\0');
  const zip_int64_t count = zip_source_read(source.get(), bytes.data(), bytes.size());
  zip_source_close(source.get());
  Require(count == std::ssize(bytes), "read the archive back");
  return bytes;
}

}  // namespace

std::string ZipArchive::Make(const std::map<std::string, std::string>& entries) {
  const Source target = SourceOver({});
  Handle archive = Open(target, ZIP_TRUNCATE);
  for (const auto& [name, content] : entries) {
    AddEntry(archive.get(), name, content);
  }
  Require(zip_close(archive.get()) == 0, "finish the archive");
  // Closing has freed it.
  std::ignore = archive.release();
  return ReadBack(target);
}

ZipArchive::ZipArchive(std::string archiveBytes)
    : bytes(std::move(archiveBytes)), handle(Open(SourceOver(bytes), ZIP_RDONLY)) {
  ListEntries();
}

// The opening reads the archive's directory from the file.
ZipArchive::ZipArchive(const std::filesystem::path& file)
    : handle(Engine::Awaited([&] { return OpenArchiveFile(file); }), zip_discard) {
  Require(handle != nullptr, "open " + file.string());
  ListEntries();
}

void ZipArchive::ListEntries() {
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  Require(count > 0, "find an entry");
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(handle.get(), index, 0);
    Require(name != nullptr, "list the entries");
    names.emplace_back(name);
  }
}

std::string ZipArchive::Read(const std::string& name) const {
  return bytes.empty() ? Engine::Awaited([&] { return ReadEntry(name); }) : ReadEntry(name);
}

std::string ZipArchive::ReadEntry(const std::string& name) const {
  const std::scoped_lock lock(reading);
  zip_stat_t status;
  Require(zip_stat(handle.get(), name.c_str(), 0, &status) == 0 && status.size <= kLargestEntry,
          "find " + name);
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
      zip_fopen_index(handle.get(), status.index, 0), zip_fclose);
  Require(entry != nullptr, "open " + name);

  std::string content(status.size, '\0');
  char beyond = 0;
  // The checksum is compared only when a read meets the end.
  Require(zip_fread(entry.get(), content.data(), content.size()) == std::ssize(content) &&
              zip_fread(entry.get(), &beyond, 1) == 0,
          "read " + name);
  return content;
}

}  // namespace KwFramework
