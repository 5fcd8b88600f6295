#include "engine/storage/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

MappedFile::MappedFile(const std::filesystem::path& file) {
  // A FIFO in the file's place would keep the opening waiting for a writer.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return;
  }
  struct stat status{};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* const mapping =
        mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapping != MAP_FAILED) {
      start = static_cast<const char*>(mapping);
      size = static_cast<size_t>(status.st_size);
    }
  }
  // The mapping keeps the file.
  close(descriptor);
}

void MappedFile::LetPagesGo() const {
  if (start) {
    // Nothing here was ever written, so the pages can go and be read again from the file.
    madvise(const_cast<char*>(start), size, MADV_DONTNEED);
  }
}

MappedFile::~MappedFile() {
  if (start) {
    munmap(const_cast<char*>(start), size);
  }
}

}  // namespace Engine
