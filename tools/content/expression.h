// The `{...}` expressions of templates and pictures. Every value is a text, read as a number or a
// colour where one is needed. Faults are thrown as std::invalid_argument.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Content {

using Variables = std::map<std::string, std::string, std::less<>>;

// Replaces each `{expression}` with its value, and `{{` with a brace.
std::string Substitute(std::string_view text, const Variables& variables);

// All but "", "0" and "false".
bool IsTrue(std::string_view value);
double ToNumber(std::string_view value);

}  // namespace Content
