// Starts other programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/namespaces.h"

namespace ZoModel::ProcessHelper {

// No shell reads the arguments. Throws when the program cannot start, or is waited for and ends
// with a code other than 0; the error's nested cause then holds what the program wrote.
void Run(const std::string& exe, const std::vector<std::string>& arguments,
         const std::filesystem::path& workingDirectory = ".", bool waitExit = false);

}  // namespace ZoModel::ProcessHelper
