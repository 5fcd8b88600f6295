// Makes text from the wire valid UTF-8: one bad byte in a nickname must not cost the whole message.
// The client reads code points with engine/utf8.h. This stays apart from it because a server links
// the messages without the engine, and because it works on whole texts, nearly all of them ASCII.
#pragma once

#include <string>
#include <string_view>

namespace Proto {

// Each stray byte, and each sequence that breaks off, becomes one U+FFFD.
void AssignRepairedUtf8(std::string& text, std::string_view bytes);

}  // namespace Proto
