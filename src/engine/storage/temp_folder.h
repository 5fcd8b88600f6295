// A new folder that is removed with everything in it.
#pragma once

#include <filesystem>

namespace Engine {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace Engine
