// Zip archives, which are read and made in memory and never unpacked onto the disk.
#pragma once

#include <map>
#include <memory>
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
  ZipArchive(const ZipArchive&) = delete;

  const std::vector<std::string>& Names() const { return names; }
  std::string Read(const std::string& name) const;

 private:
  std::string bytes;
  std::unique_ptr<zip, void (*)(zip*)> handle;
  std::vector<std::string> names;
};

}  // namespace KwFramework
