// The errors that the runtime raises, beside those of the standard library and the engine.
#pragma once

#include <stdexcept>

namespace ZoModel {

// The object is in no state to do what was asked.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A text or a document does not have the form that it should.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ZoModel
