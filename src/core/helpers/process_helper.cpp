#include "core/helpers/process_helper.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/host/spawn.h"

namespace ZoModel::ProcessHelper {
namespace {

// A file and not a pipe, so that the program never blocks on output that nobody reads yet.
class CapturedOutput {
 public:
  CapturedOutput() {
    if (!file) {
      throw std::system_error(errno, std::generic_category());
    }
  }

  int Descriptor() const { return fileno(file.get()); }

  std::string Text() const {
    std::string text;
    std::rewind(file.get());
    for (int next = std::fgetc(file.get()); next != EOF; next = std::fgetc(file.get())) {
      text += static_cast<char>(next);
    }
    return text;
  }

 private:
  std::unique_ptr<FILE, decltype(&std::fclose)> file{std::tmpfile(), &std::fclose};
};

pid_t Start(std::vector<std::string> command, const std::filesystem::path& folder,
            const CapturedOutput& output, const CapturedOutput& errors) {
  return Engine::Spawn(
      std::move(command),
      {.folder = folder, .output = output.Descriptor(), .errors = errors.Descriptor()});
}

}  // namespace

void Run(const std::string& exe, const std::vector<std::string>& arguments,
         const std::filesystem::path& workingDirectory, bool waitExit) {
  std::vector<std::string> command = arguments;
  command.insert(command.begin(), exe);
  try {
    const CapturedOutput output;
    const CapturedOutput errors;
    const pid_t process = Start(command, workingDirectory, output, errors);
    if (!waitExit) {
      Engine::ReapWhenEnded(process);
    } else if (!Engine::EndsWell(process)) {
      throw std::runtime_error(output.Text() + " " + errors.Text());
    }
  } catch (const std::exception&) {
    std::string text =
        "dir: " + std::filesystem::absolute(workingDirectory).string() + ", command:";
    for (const std::string& word : command) {
      text += " " + word;
    }
    std::throw_with_nested(std::runtime_error(text));
  }
}

}  // namespace ZoModel::ProcessHelper
