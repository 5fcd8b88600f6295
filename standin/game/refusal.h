// How a handler says no: it throws, and the server answers with the error and the text.
#pragma once

#include <stdexcept>
#include <string>

#include "proto/error_code.h"

namespace Server {

namespace ErrorCode = ZoModel::ErrorCode;

// For a refusal that has no code of its own. The client shows its text.
inline constexpr int32_t kRefused = 900000;

class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const std::string& text, int32_t error = kRefused)
      : std::runtime_error(text), error(error) {}

  template <class Message>
  void WriteTo(Message& answer) const {
    if constexpr (requires { answer.Error; }) {
      answer.Error = error;
    }
    if constexpr (requires { answer.Message; }) {
      answer.Message = what();
    }
  }

 private:
  int32_t error;
};

inline void Require(bool condition, const std::string& text, int32_t error = kRefused) {
  if (!condition) {
    throw Refusal(text, error);
  }
}

}  // namespace Server
