#include "engine/storage/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include "engine/storage/files.h"

namespace Engine {

MappedFile::MappedFile(const std::filesystem::path& file) {
  // The mapping keeps the file once the descriptor is closed.
  const Descriptor descriptor = OpenRegularFile(file);
  struct stat status{};
  if (descriptor.Get() < 0 || fstat(descriptor.Get(), &status) != 0 || status.st_size <= 0) {
    return;
  }
  void* const mapping = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE,
                             descriptor.Get(), 0);
  if (mapping != MAP_FAILED) {
    start = static_cast<const char*>(mapping);
    size = static_cast<size_t>(status.st_size);
  }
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
