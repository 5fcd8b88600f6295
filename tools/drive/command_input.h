// The driver's standard input, read a command at a time, which a signal that asks the program to
// end cuts short as the end of the input does.
#pragma once

#include <optional>
#include <string>

namespace Drive {

class CommandInput {
 public:
  // Reads `input`; `asked` (or -1) becomes readable once the program is asked to end.
  CommandInput(int input, int asked) : input(input), asked(asked) {}

  // The next line, without its newline (a last line without one too); nothing at the end of the
  // input, at a failure to read it, and once the program is asked to end.
  std::optional<std::string> Next();

 private:
  bool IsAsked() const;
  bool Fill();

  int input;
  int asked;
  std::string buffer;
  bool isOver = false;
};

}  // namespace Drive
