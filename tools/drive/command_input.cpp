#include "drive/command_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace Drive {

std::optional<std::string> CommandInput::Next() {
  if (IsAsked()) {
    isOver = true;
    buffer.clear();
  }
  while (true) {
    if (const size_t end = buffer.find('\n'); end != std::string::npos) {
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      return line;
    }
    if (isOver || !Fill()) {
      isOver = true;
      if (buffer.empty()) {
        return std::nullopt;
      }
      return std::exchange(buffer, {});
    }
  }
}

// Lines read already but not yet run are dropped too.
bool CommandInput::IsAsked() const {
  pollfd waited{.fd = asked, .events = POLLIN};
  return asked >= 0 && poll(&waited, 1, 0) == 1;
}

// False at the end of the input, at a failure, and once the program is asked to end.
bool CommandInput::Fill() {
  std::array<pollfd, 2> waited{pollfd{.fd = input, .events = POLLIN},
                               pollfd{.fd = asked, .events = POLLIN}};
  while (poll(waited.data(), waited.size(), -1) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  if (waited[1].revents != 0) {
    buffer.clear();
    return false;
  }
  std::array<char, 4096> bytes{};
  ssize_t read = 0;
  while ((read = ::read(input, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
  }
  if (read <= 0) {
    return false;
  }
  buffer.append(bytes.data(), static_cast<size_t>(read));
  return true;
}

}  // namespace Drive
