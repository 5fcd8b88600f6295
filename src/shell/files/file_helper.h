// Whole files, written so that a crash leaves the old content or the new and never half of it.
// Whatever cannot be read or written throws.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace KwFramework::FileHelper {

// Creates the folders above `path`.
void CheckDirectory(const std::filesystem::path& path);

void WriteAllBytes(const std::filesystem::path& path, std::string_view bytes);
void WriteAllText(const std::filesystem::path& path, std::string_view contents);
void WriteAllLines(const std::filesystem::path& path, std::span<const std::string> lines);

std::string ReadAllBytes(const std::filesystem::path& path);
// Whether a plain file lies there. Never throws.
bool Exists(const std::filesystem::path& path);

// SHA-1 in lower-case hexadecimal digits.
std::string GetHash(std::string_view bytes);
// "null" when there is no such file.
std::string GetHashFromFile(const std::filesystem::path& fileName);

}  // namespace KwFramework::FileHelper
