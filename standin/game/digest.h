// MD5, for the product list's signature and for names that must be the same in every run.
#pragma once

#include <string>
#include <string_view>

namespace Server {

// 32 lower-case hexadecimal digits.
std::string Digest(std::string_view text);

}  // namespace Server
