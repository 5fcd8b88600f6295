// Paths and addresses as texts with "/" between their pieces.
#pragma once

#include <string>
#include <string_view>

namespace KwFramework::IPath {

// Nothing is trimmed or collapsed: "a", "b/" and "c" give "a/b//c".
std::string Combine(std::string_view first, const auto&... rest) {
  std::string path(first);
  (path.append("/").append(std::string_view(rest)), ...);
  return path;
}

// Whether a path that came from outside stays below the folder that it is joined to.
bool IsSafe(std::string_view path);
// Throws std::invalid_argument for one that does not.
void RequireSafe(std::string_view path);
// Throws the same for a path that would lead out of its folder in some other way, through a link.
[[noreturn]] void Refuse(std::string_view path);

// What follows the last "/".
std::string_view FileName(std::string_view path);

std::string ToLower(std::string_view path);

}  // namespace KwFramework::IPath
