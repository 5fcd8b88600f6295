/*
 * Checks and splits path texts without touching the disk.
 */
#include "shell/files/path.h"

#include <stdexcept>

namespace KwFramework::IPath {

bool IsSafe(std::string_view path) {
  const auto holds = [path](auto piece) { return path.find(piece) != std::string_view::npos; };
  // The test for ".." looks at the text and not at whole pieces, so "a..b" is refused too.
  return !path.empty() && !path.starts_with('/') && !holds("..") && !holds('\\') && !holds('\0');
}

void RequireSafe(std::string_view path) {
  if (!IsSafe(path)) {
    Refuse(path);
  }
}

void Refuse(std::string_view path) {
  throw std::invalid_argument("路径不合法: " + std::string(path));
}

std::string_view FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  // A path that ends in "/" gives an empty name.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ToLower(std::string_view path) {
  std::string lower(path);
  for (char& letter : lower) {
    // Only ASCII letters change, so the bytes of other UTF-8 characters stay intact, whatever the
    // locale.
    if (letter >= 'A' && letter <= 'Z') {
      letter = static_cast<char>(letter - 'A' + 'a');
    }
  }
  return lower;
}

}  // namespace KwFramework::IPath
