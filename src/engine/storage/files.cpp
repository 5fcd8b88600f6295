#include "engine/storage/files.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/kit/global.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ChosenFolders {
  std::optional<fs::path> packaged;
  std::optional<fs::path> writable;
};

fs::path PathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

fs::path DefaultWritable() {
  // The XDG convention has a relative path ignored.
  const fs::path data = PathFromEnvironment("XDG_DATA_HOME");
  return (data.is_absolute() ? data : PathFromEnvironment("HOME") / ".local/share") / "tavrel";
}

fs::path DefaultPackaged() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "packaged";
}

bool WriteToDisk(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno != EINTR) {
      return false;
    }
  }
  return fsync(descriptor) == 0;
}

fs::filesystem_error CannotWrite(const fs::path& file, int error) {
  return {"cannot write", file, std::error_code(error, std::generic_category())};
}

}  // namespace

fs::path Folders::Packaged() {
  const auto& chosen = Global<ChosenFolders>().packaged;
  return chosen ? *chosen : DefaultPackaged();
}

void Folders::SetPackaged(fs::path folder) {
  Global<ChosenFolders>().packaged = std::move(folder);
}

fs::path Folders::Writable() {
  const auto& chosen = Global<ChosenFolders>().writable;
  return chosen ? *chosen : DefaultWritable();
}

void Folders::SetWritable(fs::path folder) {
  Global<ChosenFolders>().writable = std::move(folder);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes;
  std::array<char, 16 * 1024> block;
  while (stream) {
    stream.read(block.data(), block.size());
    bytes.append(block.data(), static_cast<size_t>(stream.gcount()));
  }
  return stream.eof() && !stream.bad() ? std::optional(std::move(bytes)) : std::nullopt;
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path());
  }
  std::string draft = file.parent_path() / ".draft-XXXXXX";
  const int descriptor = mkstemp(draft.data());
  if (descriptor < 0) {
    throw CannotWrite(file, errno);
  }
  const bool replaced =
      WriteToDisk(descriptor, bytes) && std::rename(draft.c_str(), file.c_str()) == 0;
  const int error = errno;
  close(descriptor);
  if (!replaced) {
    unlink(draft.c_str());
    throw CannotWrite(file, error);
  }
}

}  // namespace Engine
