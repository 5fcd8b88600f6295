// signal-mask-probe [ANYTHING...]: writes the line of /proc/self/status that names the signals it
// was started with blocked to the file that TAVREL_SIGNAL_MASK_FILE names, as a stand-in for a
// program that the game starts (the system's opener of an address).
#include <cstdlib>
#include <fstream>
#include <string>

int main() {
  const char* file = std::getenv("TAVREL_SIGNAL_MASK_FILE");
  if (!file) {
    return 2;
  }
  std::ifstream status("/proc/self/status");
  std::ofstream out(file);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigBlk:")) {
      out << line << '\n';
    }
  }
  return 0;
}
