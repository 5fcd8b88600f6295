// Where the game's files are, and how to read and replace one whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

namespace Folders {

// What came with the program; read-only. By default "packaged", beside the program's folder.
std::filesystem::path Packaged();
void SetPackaged(std::filesystem::path folder);

// Downloads, preferences and logs. By default "tavrel" in the user's XDG data folder.
std::filesystem::path Writable();
void SetWritable(std::filesystem::path folder);

}  // namespace Folders

// None when the file is missing or cannot be read to its end.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Leaves the old content or the new, whenever the process or the power stops. Makes missing
// folders. Only its owner can read the file. Throws std::filesystem::filesystem_error.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace Engine
