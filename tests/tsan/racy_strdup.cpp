// GLib copies a buffer of ours while another thread writes the same buffer, with nothing to order
// the two: GLib's copy of a text that the keyring's calls are given. ThreadSanitizer must report
// it: scripts/tsan runs this and fails where the suppressions hide it.

#include <glib.h>

#include <atomic>
#include <thread>

namespace {

constexpr size_t kBytes = 1 << 16;
constexpr int kCopies = 20;
char racedText[kBytes];

// Relaxed, so that ThreadSanitizer sees no order between the writer and the copies.
std::atomic<bool> isWritten{false};
std::atomic<bool> isDone{false};

void WriteUntilDone() {
  char letter = 'a';
  while (!isDone.load(std::memory_order_relaxed)) {
    for (size_t i = 0; i + 1 < kBytes; ++i) {
      racedText[i] = letter;
    }
    letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
    isWritten.store(true, std::memory_order_relaxed);
  }
}

}  // namespace

int main() {
  std::thread writer(WriteUntilDone);
  while (!isWritten.load(std::memory_order_relaxed)) {
    std::this_thread::yield();
  }
  for (int copy = 0; copy < kCopies; ++copy) {
    g_free(g_strdup(racedText));
  }
  isDone.store(true, std::memory_order_relaxed);
  writer.join();
  return 0;
}
