#include <iconv.h>

#include <algorithm>

#include "engine/web/web.h"

namespace Engine {
namespace {

constexpr size_t kLongestUtf8Sequence = 4;

std::string CharsetOf(std::string contentType) {
  constexpr std::string_view kParameter = "charset=";
  std::ranges::transform(contentType, contentType.begin(),
                         [](unsigned char c) { return std::tolower(c); });
  std::erase(contentType, '"');
  const size_t found = contentType.find(kParameter);
  if (found == std::string::npos) {
    return {};
  }
  const std::string rest = contentType.substr(found + kParameter.size());
  return rest.substr(0, rest.find_first_of("; "));
}

}  // namespace

std::string WebResponse::Text() const {
  const std::string charset = CharsetOf(contentType);
  if (charset.empty()) {
    return body;
  }
  iconv_t converter = iconv_open("UTF-8", charset.c_str());
  if (reinterpret_cast<intptr_t>(converter) == -1) {
    return body;
  }
  std::string source = body;
  std::string text(body.size() * kLongestUtf8Sequence, '\0');
  char* in = source.data();
  char* out = text.data();
  size_t unread = source.size();
  size_t room = text.size();
  iconv(converter, &in, &unread, &out, &room);
  iconv_close(converter);
  text.resize(text.size() - room);
  return unread == 0 ? text : body;
}

}  // namespace Engine
