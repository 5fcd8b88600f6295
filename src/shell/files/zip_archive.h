// Zip archives, which are made in memory and read from memory or from their file, and never
// unpacked onto the disk.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct zip;

namespace KwFramework {

// Everything here throws std::runtime_error when the archive is damaged.
class ZipArchive {
 public:
  // The bytes of an archive of `entries` (name to content). Equal entries give equal bytes.
  static std::string Make(const std::map<std::string, std::string>& entries);

  explicit ZipArchive(std::string archiveBytes);
  // Reads each entry from the file when it is asked for, and holds none of the rest. The file
  // stays open, so the archive reads what it opened even where another file takes its name.
  explicit ZipArchive(const std::filesystem::path& file);
  ZipArchive(const ZipArchive&) = delete;

  const std::vector<std::string>& Names() const { return names; }
  // Safe on any thread.
  std::string Read(const std::string& name) const;

 private:
  void ListEntries();
  std::string ReadEntry(const std::string& name) const;

  // Empty when read from a file.
  std::string bytes;
  std::unique_ptr<zip, void (*)(zip*)> handle;
  // An archive reads one entry at a time.
  mutable std::mutex reading;
  std::vector<std::string> names;
};

}  // namespace KwFramework
