// Whole files, written so that a crash leaves the old content or the new and never half of it.
// Whatever cannot be read or written throws.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/files.h"

namespace KwFramework::FileHelper {

// Creates the folders above `path`.
void CheckDirectory(const std::filesystem::path& path);

void WriteAllBytes(const std::filesystem::path& path, std::string_view bytes);
void WriteAllText(const std::filesystem::path& path, std::string_view contents);
void WriteAllLines(const std::filesystem::path& path, std::span<const std::string> lines);

// A file of more than `mostBytes` is not read and throws, as a missing one does.
std::string ReadAllBytes(const std::filesystem::path& path,
                         size_t mostBytes = Engine::kMostFileBytes);
// Whether a plain file lies there. Something else in its place (a FIFO, a socket, a device, a
// folder) is logged. Never throws.
bool Exists(const std::filesystem::path& path);

// SHA-1 in lower-case hexadecimal digits.
std::string GetHash(std::string_view bytes);
// "null" when there is no such file.
std::string GetHashFromFile(const std::filesystem::path& fileName);

}  // namespace KwFramework::FileHelper
