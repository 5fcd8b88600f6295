// Makes text from the wire valid UTF-8: one bad byte in a nickname must not cost the whole message.
#pragma once

#include <string>
#include <string_view>

namespace Proto {

// Each stray byte, and each sequence that breaks off, becomes one U+FFFD.
void AssignRepairedUtf8(std::string& text, std::string_view bytes);

}  // namespace Proto
