// One request on its way through libcurl. Only the web service includes this.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <optional>

#include "engine/kit/signal.h"
#include "engine/web/web.h"

namespace Engine {

// Its bytes move on the web service's thread, which holds the service's lock for every call into
// libcurl; the game's thread takes that lock for its own calls. What the game reads while the
// request is in flight (the bytes so far, whether it has landed) it reads without the lock.
class WebTransfer {
 public:
  // A request with a body is a POST. With the lock held.
  WebTransfer(CURLM* multi, const std::string& url, const std::optional<std::string>& body,
              const WebOptions& options);
  WebTransfer(const WebTransfer&) = delete;
  ~WebTransfer() { Close(); }

  static WebTransfer& Of(CURL* easy);

  bool IsInFlight() const { return !hasLanded.load(std::memory_order_acquire); }
  float Progress() const;
  size_t BytesReceived() const;

  // The three ways in which the flight ends, with the lock held. The response is the game's once
  // the flight has ended.
  void Finish(CURLcode result);
  void Fail(std::string error);
  void FailIfSilent();

  WebResponse response;
  // The game's alone.
  Signal<const WebResponse&> OnDone;
  bool delivered = false;
  bool outlastedPatience = false;

 private:
  static size_t Receive(const char* bytes, size_t size, size_t count, void* transfer);

  void SetAddress(const std::string& url);
  bool SetHeaders(const WebFields& fields);
  curl_off_t Count(CURLINFO what) const;
  void Close();

  CURLM* multi;
  CURL* easy;
  curl_slist* headers = nullptr;
  double timeoutSeconds;
  size_t maxBytes;
  std::atomic<bool> hasLanded = false;
  std::atomic<size_t> received = 0;
  // -1 until the answer's headers tell it, or where they do not.
  std::atomic<curl_off_t> expected = -1;
  curl_off_t bytesMoved = 0;
  double lastMovedAt;
};

}  // namespace Engine
