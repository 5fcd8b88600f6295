#include "engine/storage/temp_folder.h"

#include <cstdlib>

namespace Engine {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tavrel-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make " + pattern);
  }
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Engine
