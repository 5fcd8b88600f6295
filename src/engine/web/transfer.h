// One request on its way through libcurl. Only the web service includes this.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <optional>

#include "engine/kit/signal.h"
#include "engine/web/web.h"

namespace Engine {

// Two threads share it, each with its own half. The web service's mover makes the libcurl handle,
// moves the bytes and writes the answer, and it alone calls libcurl; once the flight has ended it
// lets go of the answer (`hasLanded`). The game's thread takes the answer then, delivers it and
// keeps the time-out; while the request is in flight it reads only the counters.
class WebTransfer {
 public:
  // A request with a body is a POST.
  WebTransfer(std::string url, std::optional<std::string> body, WebOptions options);
  WebTransfer(const WebTransfer&) = delete;
  ~WebTransfer() { Close(); }

  // The mover's.
  static WebTransfer& Of(CURL* easy);
  void Begin(CURLM* multi);
  // The three ways in which the flight ends.
  void Finish(CURLcode result);
  void Fail(std::string error);
  void Close();
  void CountUpload();

  // Both threads'.
  bool IsInFlight() const { return !hasLanded.load(std::memory_order_acquire); }
  float Progress() const;
  size_t BytesReceived() const;

  // The game's. `TakeAnswer` once the flight has ended; `GiveUp` leaves the mover's half behind
  // with `error` as the answer.
  void TakeAnswer();
  void GiveUp(std::string error);
  // Whether no byte has moved for the request's time-out, on the engine's clock.
  bool HasFallenSilent();

  WebResponse response;
  Signal<const WebResponse&> OnDone;
  bool delivered = false;
  bool outlastedPatience = false;
  bool isAbandoned = false;

 private:
  static size_t Receive(const char* bytes, size_t size, size_t count, void* transfer);

  void SetAddress();
  bool SetHeaders();
  curl_off_t Count(CURLINFO what) const;

  // What the mover needs to begin.
  const std::string url;
  const std::optional<std::string> body;
  const WebOptions options;

  // The mover's.
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  WebResponse incoming;

  std::atomic<bool> hasLanded = false;
  std::atomic<size_t> received = 0;
  std::atomic<curl_off_t> uploaded = 0;
  // -1 until the answer's headers tell it, or where they do not.
  std::atomic<curl_off_t> expected = -1;

  // The game's.
  curl_off_t bytesMoved = 0;
  double lastMovedAt;
};

}  // namespace Engine
