// What the desktop program checks before it starts: that the folders it writes can be written,
// and, where one cannot, why, in words for the player.
#pragma once

#include <filesystem>
#include <string>

namespace App {

// Makes the folder if it is missing. Throws std::filesystem::filesystem_error, naming the folder,
// unless the game may write there.
void RequireWritableFolder(const std::filesystem::path& folder);

// The place that cannot be written, why, and what the player can do about it.
std::string DescribeUnwritable(const std::filesystem::filesystem_error& error);

}  // namespace App
