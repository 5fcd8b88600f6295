// A content provider hands a buffer to the HTTP library's send while another thread writes the
// same buffer, with nothing to order the two. ThreadSanitizer must report it: scripts/tsan runs
// this and fails where the suppressions hide it.

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Large enough that the send and the writes overlap for as long as the answer takes.
constexpr size_t kBytes = 1 << 20;
char racedBuffer[kBytes];

// Relaxed, so that ThreadSanitizer sees no order between the writer and the provider.
std::atomic<bool> isWritten{false};
std::atomic<bool> isDone{false};

void WriteUntilDone() {
  char round = 0;
  while (!isDone.load(std::memory_order_relaxed)) {
    for (char& byte : racedBuffer) {
      byte = round;
    }
    ++round;
    isWritten.store(true, std::memory_order_relaxed);
  }
}

void SendTheBuffer(const httplib::Request&, httplib::Response& out) {
  out.set_content_provider(kBytes, "application/octet-stream",
                           [](size_t, size_t, httplib::DataSink& sink) {
                             while (!isWritten.load(std::memory_order_relaxed)) {
                               std::this_thread::yield();
                             }
                             return sink.write(racedBuffer, kBytes);
                           });
}

}  // namespace

int main() {
  std::thread writer(WriteUntilDone);
  httplib::Server server;
  server.Get("/", SendTheBuffer);
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) {
    std::this_thread::yield();
  }

  httplib::Client client("127.0.0.1", port);
  const httplib::Result answer = client.Get("/");
  isDone.store(true, std::memory_order_relaxed);
  writer.join();
  server.stop();
  serving.join();
  if (!answer || answer->body.size() != kBytes) {
    std::fputs("racy-send: the answer did not arrive whole\n", stderr);
    return 1;
  }
  return 0;
}
