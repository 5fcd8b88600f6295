// The driver's command line: one command a line in, one line of JSON out.
#pragma once

#include <string>
#include <string_view>

#include "drive/driver.h"

namespace Drive {

// {"ok":true,...} or {"ok":false,"error":"..."}
std::string RunCommand(Driver& driver, std::string_view line);

// One line a command, for --help.
std::string DescribeCommands();

}  // namespace Drive
