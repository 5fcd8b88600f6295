// Folders, files and where the resources lie. Failures throw std::filesystem::filesystem_error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/namespaces.h"

namespace ZoModel::FileHelper {

// Appends the folder's own files, and then those of each sub-folder.
void GetAllFiles(std::vector<std::string>& files, const std::filesystem::path& dir);

// Empties the folder and keeps it.
void CleanDirectory(const std::filesystem::path& dir);

// Overwrites. Does nothing when the source is missing; throws InvalidOperationError when the target
// lies within it.
void CopyDirectory(const std::filesystem::path& srcDir, const std::filesystem::path& tgtDir);

}  // namespace ZoModel::FileHelper

namespace ZoModel::MD5Helper {

// 32 lower-case hexadecimal digits.
std::string TextMD5(std::string_view text);
std::string FileMD5(const std::filesystem::path& filePath);

}  // namespace ZoModel::MD5Helper

namespace ZoModel::PathHelper {

// Where updated resources lie, with a "/" at its end. This client updates itself as a phone does,
// so it is the game's own folder within the writable one.
std::string AppHotfixResPath();

// Both are the packaged folder.
std::string AppResPath();
std::string AppResPath4Web();

}  // namespace ZoModel::PathHelper
