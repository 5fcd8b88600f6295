// A file read in place: its pages come from the disk as they are read and can be dropped again,
// so a large file that is read here and there takes little memory.
#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class MappedFile {
 public:
  // Empty when the file is missing, empty or cannot be mapped.
  explicit MappedFile(const std::filesystem::path& file);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  // As the file was when it was mapped, for as long as this lives, even where another file
  // takes its name.
  std::string_view Bytes() const { return {start, size}; }

  // Hands the pages read so far back to the system. The bytes stay as they were: a page read
  // again comes back from the system's cache of the file.
  void LetPagesGo() const;

 private:
  const char* start = nullptr;
  size_t size = 0;
};

}  // namespace Engine
